#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/TColor.h"
#include "platform/datFont.h"

// The style of a sheet, from line 0 of its "_Style" section: items in
// parentheses, recognised by their beginning; other items are ignored.
class cuiSheetStyle {
 public:
  static constexpr TColor kGrayText = 0x80000011u;

  void Apply(const std::string& line);

  std::string TitleString;  // empty: no title
  TColor TitleColor = kGrayText;
  std::optional<datFont> TitleFont;
  int32_t FixedCols = 0;
  int32_t FixedRows = 0;
  bool NoPrint = false;
  int32_t PrintFontRatio = 100;  // percent

 private:
  void ApplyItem(const std::string& item);
};
