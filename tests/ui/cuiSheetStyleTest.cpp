/*
 * Applies style text to a fresh cuiSheetStyle and checks which fields change. Items count only
 * inside parentheses, and an item that is unknown or malformed leaves its field at the default.
 */
#include <gtest/gtest.h>

#include "ui/cuiSheetStyle.h"

namespace {

TEST(SheetStyleTest, DefaultsWithoutItems) {
  cuiSheetStyle style;
  style.Apply("TitleString=outside parentheses (Unknown=1)");
  EXPECT_EQ(style.TitleString, "");
  EXPECT_EQ(style.TitleColor, cuiSheetStyle::kGrayText);
  EXPECT_FALSE(style.TitleFont.has_value());
  EXPECT_EQ(style.FixedCols, 0);
  EXPECT_EQ(style.FixedRows, 0);
  EXPECT_FALSE(style.NoPrint);
  EXPECT_EQ(style.PrintFontRatio, 100);
}

TEST(SheetStyleTest, AppliesEveryItem) {
  cuiSheetStyle style;
  style.Apply(
      "(TitleString=Channels 1-16)(TitleColor=clNavy) (TitleFont=,Serif,,,12)"
      "(FixedCols=2)(FixedRows=1)(NoPrint)(PrintFontRatio=80)");
  EXPECT_EQ(style.TitleString, "Channels 1-16");
  // Navy is a dark blue, so blue sits in the high byte and red in the low one.
  EXPECT_EQ(style.TitleColor, 0x800000u);
  ASSERT_TRUE(style.TitleFont.has_value());
  // Positions left empty between the commas of TitleFont must keep the defaults of datFont.
  datFont expected;
  expected.name = "Serif";
  expected.size = 12;
  EXPECT_EQ(*style.TitleFont, expected);
  EXPECT_EQ(style.FixedCols, 2);
  EXPECT_EQ(style.FixedRows, 1);
  EXPECT_TRUE(style.NoPrint);
  EXPECT_EQ(style.PrintFontRatio, 80);
}

TEST(SheetStyleTest, MalformedItemsChangeNothing) {
  cuiSheetStyle style;
  // Names are matched exactly, including case: a trailing blank or a longer name does not set
  // NoPrint. The last item lacks its closing parenthesis and is dropped.
  style.Apply("(TitleString=)(TitleColor=clnavy)(NoPrint )(NoPrinter)(fixedcols=3)(FixedCols=2");
  EXPECT_EQ(style.TitleString, "");
  EXPECT_EQ(style.TitleColor, cuiSheetStyle::kGrayText);
  EXPECT_FALSE(style.NoPrint);
  EXPECT_EQ(style.FixedCols, 0);
}

}  // namespace
