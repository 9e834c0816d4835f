#pragma once
#include "ui/cuiCellHandler.h"
#include "ui/qt/cuiPopupService.h"

class QtImageList;
class cmcGTex;

// The Qt popup service with the editors: the popup selector of choice lists
// as cuiPopupService opens it, the text entry popup and the character editor.
// Installs itself as the global service for its lifetime.
class cuiEditorPopupService : public cuiPopupService {
 public:
  // fontSizePercentage as cuiPopupService takes it; tool_images: the
  // pictures of the character editor's tool bar.
  cuiEditorPopupService(cmcGTex& table, cuiCellHandler handler, const int32_t* fontSizePercentage,
                        const QtImageList& tool_images);

  bool OpenTextPopup(const cmcCellCapsule& opener, const std::vector<uint8_t>& text, bool selectAll,
                     int32_t maxLength, const uint8_t* userPatterns) override;
  bool OpenCharEditor(const cmcCellCapsule& opener, int32_t dotSize, int32_t columns, int32_t rows,
                      const std::vector<uint8_t>& dots) override;

 private:
  cmcGTex& table_;
  cuiCellHandler handler_;
  const QtImageList& tool_images_;
};
