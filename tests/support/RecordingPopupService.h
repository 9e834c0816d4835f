#pragma once
#include <string>
#include <vector>

#include "cells/cmcPopupService.h"

// Records every window a codec asks for and installs itself for its lifetime.
// With opens false it reports that no window could open.
class RecordingPopupService : public cmcPopupService {
 public:
  explicit RecordingPopupService(bool opens = true);
  ~RecordingPopupService() override;

  bool OpenChoiceList(const cmcCellCapsule& opener, const std::string& key, int32_t initialCellId,
                      int32_t initialRow) override;
  bool OpenTextPopup(const cmcCellCapsule& opener, const std::vector<uint8_t>& text, bool selectAll,
                     int32_t maxLength, const uint8_t* userPatterns) override;
  bool OpenCharEditor(const cmcCellCapsule& opener, int32_t dotSize, int32_t columns, int32_t rows,
                      const std::vector<uint8_t>& dots) override;
  int32_t FontSizePercentage() const override { return font_size_percentage_; }
  void SetFontSizePercentage(int32_t percentage) { font_size_percentage_ = percentage; }

  struct Call {
    std::string window;  // "ChoiceList", "TextPopup" or "CharEditor"
    std::string key;
    int32_t cellId = 0;
    int32_t row = 0;
    std::vector<uint8_t> bytes;  // the text or the dots
    bool selectAll = false;
    int32_t maxLength = 0;
    const uint8_t* userPatterns = nullptr;
    int32_t dotSize = 0;
    int32_t columns = 0;
    int32_t rows = 0;
  };
  const std::vector<Call>& Calls() const { return calls_; }

 private:
  bool opens_;
  int32_t font_size_percentage_ = 100;
  std::vector<Call> calls_;
};
