#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "cells/DisplayFont.h"
#include "cells/TextCodecs.h"
#include "cells/cmcCellObj.h"
#include "platform/RecordingCanvas.h"
#include "support/CodecTestSupport.h"
#include "support/RecordingPopupService.h"
#include "support/TestPlatform.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Takes the bytes without a terminating zero, so expected fields must be written out to their full
// length.
Bytes Of(const std::string& text) { return Bytes(text.begin(), text.end()); }

class TextCodecsTest : public PlatformTest {
 protected:
  uint8_t result = CR_None;
  // Sixteen records of 22 bytes: bytes 1 to 19 hold the dot rows from top to bottom, with the
  // leftmost dot in the highest bit.
  uint8_t patterns[DisplayFont::kUserCount * DisplayFont::kRecordSize] = {};
};
}  // namespace

TEST_F(TextCodecsTest, EditTextCleansTheFieldOnEveryCall) {
  uint8_t field[16];
  // 0xFF is not a text character, so the rest of the field has to be turned into spaces.
  std::fill(field, field + 16, 0xFF);
  std::copy_n("ABC", 3, field);
  cmcCellCapsule c;
  EXPECT_TRUE(TextCodecs::EditText(c, field, 16, result));
  EXPECT_EQ(Bytes(field, field + 16), Of("ABC             "));
  EXPECT_EQ(c.DisplayText, "ABC");
  EXPECT_EQ(c.SelLength, 3);
  // The field is clean by now, so there is nothing to change and the second call returns false.
  EXPECT_FALSE(TextCodecs::EditText(c, field, 16, result));
}

TEST_F(TextCodecsTest, EditTextStoresTypedText) {
  // The accented letter takes two bytes in the typed text but becomes a single space. Its literal
  // is split in two because the following b would otherwise be read as part of the hex escape.
  // Leading blanks are kept, and trailing ones are padding that is not shown.
  struct Case {
    const char* typed;
    const char* stored;
    const char* shown;
  } cases[] = {
      {"AB", "AB      ", "AB"},
      {"  x", "  x     ", "  x"},
      {"123456789", "12345678", "12345678"},
      {"a\xC3\xA9"
       "b",
       "a b     ", "a b"},  // e acute is not in the field's characters
      {"a\tb", "a b     ", "a b"},
      {"", "        ", ""},
  };
  for (const Case& k : cases) {
    // The field starts with zeros, so even the empty text changes it to spaces and returns true.
    uint8_t field[8] = {};
    cmcCellCapsule c = Typed(k.typed);
    EXPECT_TRUE(TextCodecs::EditText(c, field, 8, result)) << k.typed;
    EXPECT_EQ(Bytes(field, field + 8), Of(k.stored)) << k.typed;
    EXPECT_EQ(c.DisplayText, k.shown) << k.typed;
  }
  uint8_t field[4] = {};
  cmcCellCapsule picked;
  picked.InputKind = IK_Picked;
  picked.InputText = "OK";
  EXPECT_TRUE(TextCodecs::EditText(picked, field, 4, result));
  EXPECT_EQ(Bytes(field, field + 4), Of("OK  "));
}

TEST_F(TextCodecsTest, EditTextKeys) {
  // Space and Backspace open the present text fully selected, just as Enter does. A printable key
  // replaces the text and leaves the cursor behind it, while Delete and code 127 start nothing.
  struct Case {
    int32_t key;
    uint8_t result;
    const char* text;
    int32_t sel_start, sel_length;
  } cases[] = {
      {CA_Edit, CR_EditText, " AB", 0, 3},      {CA_Space, CR_EditText, " AB", 0, 3},
      {CA_Backspace, CR_EditText, " AB", 0, 3}, {'q', CR_EditText, "q", 1, 0},
      {CA_Delete, CR_None, " AB", 0, 3},        {127, CR_None, " AB", 0, 3},
  };
  for (const Case& k : cases) {
    uint8_t field[4] = {' ', 'A', 'B', ' '};
    uint8_t r = CR_None;
    cmcCellCapsule c = Key(k.key);
    EXPECT_FALSE(TextCodecs::EditText(c, field, 4, r));
    EXPECT_EQ(r, k.result) << k.key;
    EXPECT_EQ(c.DisplayText, k.text) << k.key;
    EXPECT_EQ(c.SelStart, k.sel_start) << k.key;
    EXPECT_EQ(c.SelLength, k.sel_length) << k.key;
  }
}

TEST_F(TextCodecsTest, EscapeText) {
  // A percent sign is doubled, and codes outside plain ASCII become a percent sign with two hex
  // digits. A code below 16 ends the text, so the b after 0x05 is lost.
  EXPECT_EQ(TextCodecs::EscapeText({'a', '%', 0x11, 0xE9, 0x05, 'b'}), "a%%%11%E9");
  EXPECT_EQ(TextCodecs::EscapeText({0x7F, 0x10, 0x1F, 0xFF, ' ', '~'}), "%7F%10%1F%FF ~");
  EXPECT_EQ(TextCodecs::EscapeText({}), "");
  // The limit of 255 applies to the escaped characters, of which one code may need three.
  EXPECT_EQ(TextCodecs::EscapeText(Bytes(300, 'x')), std::string(255, 'x'));
}

TEST_F(TextCodecsTest, UnescapeText) {
  // An escape counts only if it has two hex digits and a code of at least 16; otherwise its
  // characters stay as typed.
  EXPECT_EQ(TextCodecs::UnescapeText("%41%0A%zz%"), Of("A%0A%zz%"));
  // The doubled sign is consumed first, so the 41 behind it is plain text and not an escape.
  EXPECT_EQ(TextCodecs::UnescapeText("%%41"), Of("%41"));
  EXPECT_EQ(TextCodecs::UnescapeText("%e9%1f"), (Bytes{0xE9, 0x1F}));
  EXPECT_EQ(TextCodecs::UnescapeText("a\tb\x01"), Of("a b "));
  EXPECT_EQ(TextCodecs::UnescapeText("\xC3\xA9"), (Bytes{0xE9}));  // e acute
  EXPECT_EQ(TextCodecs::UnescapeText("\xE2\x82\xAC!"), Of(" !"));  // euro sign
  EXPECT_EQ(TextCodecs::UnescapeText(std::string(300, 'y')).size(), 255u);
  // The input is cut to 255 characters before it is decoded. Only the percent sign of the last
  // escape is left, and it stays as it is.
  EXPECT_EQ(TextCodecs::UnescapeText(std::string(254, 'y') + "%41").back(), '%');
}

TEST_F(TextCodecsTest, EscapeFormRoundTripsEveryTextCharacter) {
  Bytes all;
  for (int code = 16; code <= 255; ++code) all.push_back(static_cast<uint8_t>(code));
  const std::string escaped = TextCodecs::EscapeText(all);
  EXPECT_EQ(escaped.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                      "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"),
            std::string::npos);
  std::vector<uint8_t> back;
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(all.size());
  for (std::ptrdiff_t i = 0; i < size; i += 50) {  // in pieces below the length limit
    const Bytes piece(all.begin() + i, all.begin() + std::min(size, i + 50));
    const Bytes unescaped = TextCodecs::UnescapeText(TextCodecs::EscapeText(piece));
    back.insert(back.end(), unescaped.begin(), unescaped.end());
  }
  EXPECT_EQ(back, all);
}

TEST_F(TextCodecsTest, PatternTextStoresTheUnescapedText) {
  uint8_t field[6] = {1, 2, 3, 4, 5, 6};
  cmcCellCapsule c = Typed("AB%13");
  EXPECT_TRUE(TextCodecs::EditPatternText(c, field, 6, patterns, true, result));
  // A zero-terminated field is filled up with zeros; the spaces of the "Q" case below come from
  // passing false.
  EXPECT_EQ(Bytes(field, field + 6), (Bytes{'A', 'B', 0x13, 0, 0, 0}));
  // The shown text stays empty because the codec draws the characters itself.
  EXPECT_EQ(c.DisplayText, "");
  cmcCellCapsule p;
  p.InputKind = IK_Picked;
  p.InputText = "%E9XYZ1234";
  EXPECT_TRUE(TextCodecs::EditPatternText(p, field, 6, patterns, false, result));
  // The escape counts as one character, so the text has eight and is cut to the six that fit.
  EXPECT_EQ(Bytes(field, field + 6), (Bytes{0xE9, 'X', 'Y', 'Z', '1', '2'}));
  cmcCellCapsule s = Typed("Q");
  TextCodecs::EditPatternText(s, field, 6, patterns, false, result);
  EXPECT_EQ(Bytes(field, field + 6), Of("Q     "));
}

TEST_F(TextCodecsTest, PatternTextOpensTheTextPopup) {
  // Enter and Backspace hand over the whole text, selected. A typed character, here including
  // Space, opens the popup with just that character and no selection.
  struct Case {
    int32_t key;
    bool zero_terminated;
    Bytes text;
    bool whole;
  } cases[] = {
      {CA_Edit, false, Of(" AB"), true},  {CA_Backspace, false, Of(" AB"), true},
      {CA_Edit, true, Of(" AB  "), true}, {'X', false, Of("X"), false},
      {CA_Space, false, Of(" "), false},
  };
  for (const Case& k : cases) {
    RecordingPopupService popups;
    // The zero ends the text in both modes, so the two Z never reach the popup. Trailing spaces
    // are padding in a space-filled field but belong to the text in a zero-terminated one.
    uint8_t field[8] = {' ', 'A', 'B', ' ', ' ', 0, 'Z', 'Z'};
    uint8_t r = CR_None;
    cmcCellCapsule c = Key(k.key);
    EXPECT_FALSE(TextCodecs::EditPatternText(c, field, 8, patterns, k.zero_terminated, r));
    EXPECT_EQ(r, CR_Popup) << k.key;
    ASSERT_EQ(popups.Calls().size(), 1u);
    const RecordingPopupService::Call& call = popups.Calls()[0];
    EXPECT_EQ(call.window, "TextPopup");
    EXPECT_EQ(call.bytes, k.text) << k.key;
    EXPECT_EQ(call.selectAll, k.whole) << k.key;
    EXPECT_EQ(call.maxLength, 8);
    EXPECT_EQ(call.userPatterns, patterns);
  }
}

TEST_F(TextCodecsTest, PatternTextWithoutAWindow) {
  uint8_t field[4] = {'A', 'B', 'C', 'D'};
  {
    // This service records the request but opens no window, so the result must not claim a popup.
    RecordingPopupService refusing(false);
    cmcCellCapsule c = Key(CA_Edit);
    TextCodecs::EditPatternText(c, field, 4, patterns, false, result);
    EXPECT_EQ(result, CR_None);
    EXPECT_EQ(refusing.Calls().size(), 1u);
  }
  // The refusing service has gone out of scope, so this call finds none at all.
  cmcCellCapsule none = Key(CA_Edit);
  TextCodecs::EditPatternText(none, field, 4, patterns, false, result);
  EXPECT_EQ(result, CR_None);
  RecordingPopupService popups;
  cmcCellCapsule drawing;
  // An action without a grid means plain drawing and must not open a popup.
  drawing.Action = CA_Edit;
  TextCodecs::EditPatternText(drawing, field, 4, patterns, false, result);
  EXPECT_EQ(result, CR_None);
  cmcCellCapsule other = Key(CA_Delete);
  TextCodecs::EditPatternText(other, field, 4, patterns, false, result);
  EXPECT_TRUE(popups.Calls().empty());
}

TEST_F(TextCodecsTest, PatternTextDrawsItsBytes) {
  // Code 0x10 is user character 0, whose dots come from the first record.
  uint8_t field[4] = {'A', 0x10, ' ', ' '};
  patterns[1] = 0x80;  // user character 0: one dot
  RecordingCanvas canvas;
  cmcCellObj cell;
  cmcCellCapsule c;
  c.Cell = &cell;
  c.Canvas = &canvas;
  c.CellRect = {0, 0, 100, 22};
  TextCodecs::EditPatternText(c, field, 4, patterns, false, result);
  EXPECT_EQ(c.DisplayText, "");
  // 'A' has 36 dots, user character 0 one; the trailing spaces are not drawn.
  EXPECT_EQ(std::count_if(canvas.Calls().begin(), canvas.Calls().end(),
                          [](const std::string& s) { return s.rfind("Fill", 0) == 0; }),
            37);
  EXPECT_NE(std::find(canvas.Calls().begin(), canvas.Calls().end(), "Fill 14,1,15,2"),
            canvas.Calls().end());
}

TEST_F(TextCodecsTest, CharPatternStoresTheEditorsDots) {
  // The filler shows which bytes are written: the unused bytes 0, 20 and 21 of the record must be
  // cleared and the neighbouring records left alone.
  std::fill(std::begin(patterns), std::end(patterns), 0xAA);
  cmcCellObj cell;
  cell.Row = 2;
  cmcCellCapsule c;
  c.Cell = &cell;
  c.InputKind = IK_Picked;
  // One character for each of the 8 by 19 dots, row by row.
  c.InputText = std::string(152, '0');
  c.InputText.replace(0, 8, "10000001");
  // Anything but 0 counts as a dot, so the x sets the highest bit and the last row becomes 0xFE.
  c.InputText.replace(144, 8, "x1111110");
  EXPECT_TRUE(TextCodecs::EditCharPattern(c, patterns, result));
  const uint8_t* record = patterns + 2 * 22;
  EXPECT_EQ(record[0], 0);
  EXPECT_EQ(record[1], 0x81);
  EXPECT_EQ(record[2], 0);
  EXPECT_EQ(record[19], 0xFE);
  EXPECT_EQ(record[20], 0);
  EXPECT_EQ(record[21], 0);
  EXPECT_EQ(patterns[2 * 22 - 1], 0xAA);
  EXPECT_EQ(patterns[3 * 22], 0xAA);
}

TEST_F(TextCodecsTest, CharPatternOpensTheCharacterEditor) {
  struct Case {
    // The dot size is 12 scaled by the font percentage, but never below 12: 150 gives 18, while 50
    // still gives 12.
    int32_t percentage, dot_size;
  } cases[] = {{100, 12}, {150, 18}, {50, 12}, {1000, 120}};
  for (const Case& k : cases) {
    RecordingPopupService popups;
    popups.SetFontSizePercentage(k.percentage);
    patterns[15 * 22 + 1] = 0x80;
    patterns[15 * 22 + 19] = 0x01;
    cmcCellObj cell;
    cell.Row = 15;
    uint8_t r = CR_None;
    cmcCellCapsule c = Key(CA_Edit);
    c.Cell = &cell;
    EXPECT_FALSE(TextCodecs::EditCharPattern(c, patterns, r));
    EXPECT_EQ(r, CR_Popup);
    ASSERT_EQ(popups.Calls().size(), 1u);
    const RecordingPopupService::Call& call = popups.Calls()[0];
    EXPECT_EQ(call.window, "CharEditor");
    EXPECT_EQ(call.dotSize, k.dot_size);
    EXPECT_EQ(call.columns, 8);
    EXPECT_EQ(call.rows, 19);
    Bytes dots(152, 0);
    dots[0] = 1;
    // Bit 0 of byte 19 is the last dot: row 18 * 8 + column 7 = 151.
    dots[151] = 1;
    EXPECT_EQ(call.bytes, dots);
  }
}

TEST_F(TextCodecsTest, CharPatternOpensNothingWithoutGridOrEnter) {
  RecordingPopupService popups;
  cmcCellObj cell;
  for (int32_t key : {int32_t(CA_Edit), int32_t(CA_Space), int32_t('a')}) {
    cmcCellCapsule c;
    c.Cell = &cell;
    c.Action = key;
    // Enter is tried without a grid and the other keys with one, so each case lacks exactly one of
    // the two conditions.
    if (key != CA_Edit) c.Grid = TestGrid();
    TextCodecs::EditCharPattern(c, patterns, result);
  }
  EXPECT_TRUE(popups.Calls().empty());
  EXPECT_EQ(result, CR_None);
}

TEST_F(TextCodecsTest, CharPatternOutsideTheSixteenCharactersTouchesNothing) {
  RecordingPopupService popups;
  // One spare record lies behind the sixteen, so a write for row 16 would land inside the array
  // and be counted.
  uint8_t image[DisplayFont::kUserCount * DisplayFont::kRecordSize + 22] = {};
  for (int32_t row : {-1, 16}) {
    cmcCellObj cell;
    cell.Row = row;
    cmcCellCapsule c = Key(CA_Edit);
    c.Cell = &cell;
    // Picked input together with the Enter key tries both the storing and the opening path for the
    // bad row.
    c.InputKind = IK_Picked;
    c.InputText = std::string(152, '1');
    EXPECT_FALSE(TextCodecs::EditCharPattern(c, image, result));
  }
  EXPECT_EQ(std::count(std::begin(image), std::end(image), 0), static_cast<long>(sizeof image));
  EXPECT_TRUE(popups.Calls().empty());
}

TEST_F(TextCodecsTest, CharPatternDrawsItsCharacterFramed) {
  // Byte 10 is the tenth dot row, so its dot is drawn at y = 1 + 9 = 10, and bit 0 puts it at x =
  // 16 + 7 = 23.
  patterns[3 * 22 + 10] = 0x01;
  RecordingCanvas canvas;
  cmcCellObj cell;
  cell.Row = 3;
  cell.SetHAlign(cmcCellObj::AlignCentre);
  cmcCellCapsule c;
  c.Cell = &cell;
  c.Canvas = &canvas;
  c.CellRect = {0, 0, 41, 22};
  TextCodecs::EditCharPattern(c, patterns, result);
  // Centred: x = (41 - 8 - 1) / 2 = 16, y = 1; the dot is column 7 of row 10.
  const std::vector<std::string> expected = {"Brush 80000008", "Fill 23,10,24,11", "Brush 00808080",
                                             "Frame 15,0,25,21", "Brush 80000005"};
  // The order matters too: the dots are filled first, then the frame is drawn one pixel outside
  // the 8 by 19 area, and another brush is set at the end.
  EXPECT_EQ(canvas.Calls(), expected);
}
