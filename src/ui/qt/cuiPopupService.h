#pragma once
#include "cells/cmcPopupService.h"
#include "ui/cuiCellHandler.h"

class cmcGTex;

// The windows the codecs open beside a cell, on Qt: the popup selector of a
// choice list. The text popup and the character editor live a layer above
// and open through cuiEditorPopupService; here their requests are cancelled.
// Installs itself as the global service for its lifetime.
class cuiPopupService : public cmcPopupService {
 public:
  // handler: the cell handler of the sheets whose cells open the windows;
  // fontSizePercentage: the user's font size, read at each opening; null: 100 %.
  cuiPopupService(cmcGTex& table, cuiCellHandler handler, const int32_t* fontSizePercentage);
  ~cuiPopupService() override;
  cuiPopupService(const cuiPopupService&) = delete;
  cuiPopupService& operator=(const cuiPopupService&) = delete;

  bool OpenChoiceList(const cmcCellCapsule& opener, const std::string& key, int32_t initialCellId,
                      int32_t initialRow) override;
  bool OpenTextPopup(const cmcCellCapsule& opener, const std::vector<uint8_t>& text, bool selectAll,
                     int32_t maxLength, const uint8_t* userPatterns) override;
  bool OpenCharEditor(const cmcCellCapsule& opener, int32_t dotSize, int32_t columns, int32_t rows,
                      const std::vector<uint8_t>& dots) override;
  int32_t FontSizePercentage() const override;

 private:
  cmcGTex& table_;
  cuiCellHandler handler_;
  const int32_t* font_size_percentage_;
};
