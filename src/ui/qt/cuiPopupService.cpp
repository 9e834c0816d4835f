/*
 * Opens a cell's choice list through cuiFlector and turns down the other two popup requests by
 * returning false. The constructor makes the object the global service and the destructor takes it
 * out again; a font size pointer that is not null must stay valid as long as the service.
 */
#include "ui/qt/cuiPopupService.h"

#include "ui/qt/cuiFlector.h"

cuiPopupService::cuiPopupService(cmcGTex& table, cuiCellHandler handler,
                                 const int32_t* fontSizePercentage)
    : table_(table), handler_(std::move(handler)), font_size_percentage_(fontSizePercentage) {
  SetGlobal(this);
}

cuiPopupService::~cuiPopupService() {
  // A service made later may have taken this one's place, and must then stay installed.
  if (Global() == this) SetGlobal(nullptr);
}

bool cuiPopupService::OpenChoiceList(const cmcCellCapsule& opener, const std::string& key,
                                     int32_t initialCellId, int32_t initialRow) {
  cuiFlector::Open(opener, handler_, initialCellId, initialRow, table_, key, FontSizePercentage());
  return true;
}

bool cuiPopupService::OpenTextPopup(const cmcCellCapsule&, const std::vector<uint8_t>&, bool,
                                    int32_t, const uint8_t*) {
  return false;
}

bool cuiPopupService::OpenCharEditor(const cmcCellCapsule&, int32_t, int32_t, int32_t,
                                     const std::vector<uint8_t>&) {
  return false;
}

int32_t cuiPopupService::FontSizePercentage() const {
  return font_size_percentage_ ? *font_size_percentage_ : 100;
}
