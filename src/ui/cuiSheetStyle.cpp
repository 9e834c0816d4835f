/*
 * Reads a sheet's style from a line of parenthesised items, each setting one field. Items are
 * applied from left to right, so a later one replaces an earlier one, and fields without an item
 * keep their value.
 */
#include "ui/cuiSheetStyle.h"

#include "overlay/AttributeNotation.h"
#include "overlay/Blanks.h"
#include "overlay/DecimalText.h"
#include "ui/OverlayItems.h"

namespace {
std::string AfterEquals(const std::string& item) {
  // Only the first equals sign divides the item, so the value may contain more.
  const size_t eq = item.find('=');
  return eq == std::string::npos ? std::string() : item.substr(eq + 1);
}
}  // namespace

void cuiSheetStyle::Apply(const std::string& line) {
  for (const std::string& item : ParenItems(line)) ApplyItem(item);
}

void cuiSheetStyle::ApplyItem(const std::string& item) {
  const std::string value = AfterEquals(item);
  if (StartsWith(item, "TitleString")) {
    if (!value.empty()) TitleString = value;
  } else if (StartsWith(item, "TitleColor")) {
    ColorByName(value, TitleColor);
  } else if (StartsWith(item, "TitleFont")) {
    // The spec is applied to a fresh font, so nothing of an earlier TitleFont remains.
    TitleFont = datFont();
    ApplyFontSpec(value, *TitleFont);
  } else if (StartsWith(item, "FixedCols")) {
    FixedCols = DecimalOf(SkipBlanks(value));
  } else if (StartsWith(item, "FixedRows")) {
    FixedRows = DecimalOf(SkipBlanks(value));
  } else if (item == "NoPrint") {
    NoPrint = true;
  } else if (StartsWith(item, "PrintFontRatio")) {
    PrintFontRatio = DecimalOf(SkipBlanks(value));
  }
}
