/*
 * Opens the text popup and the character editor beside a cell, giving each the shared table and a
 * copy of the handler.
 */
#include "editors/qt/cuiEditorPopupService.h"

#include "editors/qt/cuiCEdit.h"
#include "editors/qt/cuiFText.h"

// The base gets its copy of the handler before the member initialiser moves it. The table and
// pictures are held by reference and must outlive the service.
cuiEditorPopupService::cuiEditorPopupService(cmcGTex& table, cuiCellHandler handler,
                                             const int32_t* fontSizePercentage,
                                             const QtImageList& tool_images)
    : cuiPopupService(table, handler, fontSizePercentage),
      table_(table),
      handler_(std::move(handler)),
      tool_images_(tool_images) {}

bool cuiEditorPopupService::OpenTextPopup(const cmcCellCapsule& opener,
                                          const std::vector<uint8_t>& text, bool selectAll,
                                          int32_t maxLength, const uint8_t* userPatterns) {
  cuiFText::Open(opener, handler_, table_, text, selectAll, maxLength, userPatterns,
                 FontSizePercentage());
  // Does not wait for an answer: the popup is still open here and later deletes itself, so its
  // pointer is dropped.
  return true;
}

bool cuiEditorPopupService::OpenCharEditor(const cmcCellCapsule& opener, int32_t dotSize,
                                           int32_t columns, int32_t rows,
                                           const std::vector<uint8_t>& dots) {
  cuiCEdit::Open(opener, handler_, table_, tool_images_, dotSize, columns, rows, dots);
  return true;
}
