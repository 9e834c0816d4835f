/*
 * Checks the readers for the written forms of colours, charsets, styles, pitches and whole fonts.
 * The name lookups take a name and an output variable, and an unknown colour name leaves that
 * variable as it was. The font specs run as parameters of one test, which applies each spec to a
 * base font and compares the result field by field with the expected change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "overlay/AttributeNotation.h"

namespace {

TEST(AttributeNotationTest, ColorNames) {
  const struct {
    const char* name;
    TColor value;
  } known[] = {
      {"clAqua", 0xFFFF00},         {"clBlack", 0x000000},
      {"clMaroon", 0x000080},       {"clNavy", 0x800000},
      {"clRed", 0x0000FF},          {"clYellow", 0x00FFFF},
      {"clBackground", 0x80000001}, {"clWindow", 0x80000005},
      {"clHighlight", 0x8000000D},  {"clHightlightText", 0x8000000E},
      {"clBtnFace", 0x8000000F},    {"clBtnHighlight", 0x80000014},
  };
  for (const auto& k : known) {
    TColor color = 0x123456;
    EXPECT_TRUE(ColorByName(k.name, color)) << k.name;
    EXPECT_EQ(color, k.value) << k.name;
  }
  // Names must match exactly, in case and without blanks. "clHighlightText" is refused because the
  // known name is spelled "clHightlightText".
  for (const char* wrong : {"clred", " clRed", "clRed ", "clHighlightText", "", "RED"}) {
    TColor color = 0x123456;
    EXPECT_FALSE(ColorByName(wrong, color)) << wrong;
    EXPECT_EQ(color, 0x123456u) << wrong;
  }
}

TEST(AttributeNotationTest, CharsetStyleAndPitchNames) {
  int32_t charset = -1;
  EXPECT_TRUE(CharsetByName("SHIFTJIS_CHARSET", charset));
  EXPECT_EQ(charset, 128);
  EXPECT_TRUE(CharsetByName("OEM_CHARSET", charset));
  EXPECT_EQ(charset, 255);
  EXPECT_FALSE(CharsetByName("oem_charset", charset));
  uint8_t style = 0;
  EXPECT_TRUE(StyleByName("fsStrikeOut", style));
  EXPECT_EQ(style, datFont::fsStrikeOut);
  EXPECT_FALSE(StyleByName("fsbold", style));
  uint8_t pitch = 9;
  EXPECT_TRUE(PitchByName("fpVariable", pitch));
  EXPECT_EQ(pitch, datFont::fpVariable);
  EXPECT_FALSE(PitchByName("fpfixed", pitch));
}

// Sets the seven fields that a spec addresses, so a field the spec leaves empty has a definite
// value to keep.
datFont BaseFont() {
  datFont f;
  f.charset = 1;
  f.name = "Base";
  f.color = 0x80000008;
  f.height = -13;
  f.size = 10;
  f.styles = datFont::fsBold;
  f.pitch = datFont::fpDefault;
  return f;
}

struct SpecCase {
  // The fields stand in the order charset, name, colour, height, size, styles, pitch, divided by
  // commas. An empty or absent one keeps the font's value, and text after the seventh is ignored.
  const char* spec;
  int32_t height;  // of the font before the change
  // False does not promise an untouched font: "fsItalic+fsUnknown" is not recognised, yet fsItalic
  // has been set.
  bool recognised;
  std::function<void(datFont&)> change;
  // Googletest finds this by argument lookup and prints the spec; without it a failure would show
  // the object's raw bytes.
  friend void PrintTo(const SpecCase& c, std::ostream* os) { *os << c.spec; }
};

class FontSpecTest : public ::testing::TestWithParam<SpecCase> {};

TEST_P(FontSpecTest, ChangesOnlyTheFieldsGiven) {
  datFont font = BaseFont();
  font.height = GetParam().height;
  datFont expected = font;
  // An empty function stands for no change; calling it would throw.
  if (GetParam().change) GetParam().change(expected);
  EXPECT_EQ(ApplyFontSpec(GetParam().spec, font), GetParam().recognised);
  EXPECT_EQ(font.charset, expected.charset);
  EXPECT_EQ(font.name, expected.name);
  EXPECT_EQ(font.color, expected.color);
  EXPECT_EQ(font.height, expected.height);
  EXPECT_EQ(font.size, expected.size);
  EXPECT_EQ(font.styles, expected.styles);
  EXPECT_EQ(font.pitch, expected.pitch);
}

// A percentage scales the old value and drops the fraction: 120 % of -13 is -15.6 and gives -15,
// 50 % of -3 gives -1. 10 % of -3 would come to 0, and the height becomes 1 instead. A written
// height of 0 is refused. Blanks are skipped before a font name but kept after it, and a blank
// before a colour or pitch makes it unknown.
INSTANTIATE_TEST_SUITE_P(
    Specs, FontSpecTest,
    ::testing::Values(
        SpecCase{"SHIFTJIS_CHARSET,MS Gothic,clNavy,-12,,fsBold+fsItalic,", -13, true,
                 [](datFont& f) {
                   f.charset = 128;
                   f.name = "MS Gothic";
                   f.color = 0x800000;
                   f.height = -12;
                   f.styles = datFont::fsBold | datFont::fsItalic;
                 }},
        SpecCase{",,,%120", -13, true, [](datFont& f) { f.height = -15; }},
        SpecCase{",,,,9", -13, true, [](datFont& f) { f.size = 9; }},
        SpecCase{",,,,%150", -13, true, [](datFont& f) { f.size = 15; }},
        SpecCase{",,,,,fsUnderline", -13, true,
                 [](datFont& f) { f.styles = datFont::fsUnderline; }},
        SpecCase{",,clWhite", -13, true, [](datFont& f) { f.color = 0xFFFFFF; }},
        SpecCase{",,,%50", -3, true, [](datFont& f) { f.height = -1; }},
        SpecCase{",,,%10", -3, true, [](datFont& f) { f.height = 1; }},
        SpecCase{",,, \t-8px", -13, true, [](datFont& f) { f.height = -8; }},
        SpecCase{",,,0", -13, false, nullptr}, SpecCase{",,,abc", -13, false, nullptr},
        SpecCase{",,,,,fsItalic+fsUnknown", -13, false,
                 [](datFont& f) { f.styles = datFont::fsItalic; }},
        SpecCase{",,,,,fsUnknown", -13, false, nullptr},
        SpecCase{",,,,, fsItalic \t+ fsStrikeOut ", -13, true,
                 [](datFont& f) { f.styles = datFont::fsItalic | datFont::fsStrikeOut; }},
        SpecCase{" \tANSI_CHARSET \t", -13, true, [](datFont& f) { f.charset = 0; }},
        SpecCase{"ANSI_CHARSETX", -13, false, nullptr},
        SpecCase{",  Face Name  ", -13, true, [](datFont& f) { f.name = "Face Name  "; }},
        SpecCase{", \t", -13, false, nullptr}, SpecCase{",, clWhite", -13, false, nullptr},
        SpecCase{",,,,,,fpFixed ,ignored", -13, true,
                 [](datFont& f) { f.pitch = datFont::fpFixed; }},
        SpecCase{",,,,,, fpFixed", -13, false, nullptr}, SpecCase{"", -13, true, nullptr},
        SpecCase{",,,,,,,", -13, true, nullptr}));

TEST(AttributeNotationTest, AssignFontNeedsBothFonts) {
  datFont source = BaseFont();
  source.height = -40;
  source.name = "Source";
  datFont destination;
  AssignFont(&destination, &source);
  EXPECT_EQ(destination, source);
  // A null source leaves the destination as the earlier call set it; a null destination has to be
  // tolerated as well.
  AssignFont(&destination, nullptr);
  EXPECT_EQ(destination, source);
  AssignFont(nullptr, &source);
}

}  // namespace
