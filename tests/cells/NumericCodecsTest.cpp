/*
 * Checks the cell codecs that show, parse and step numbers held in a model's bytes. A test builds
 * a capsule for typed text, a key press or plain drawing, passes it to a codec with the stored
 * value, and then looks at the value, the shown text, the selection and the result code. The same
 * codec call handles all three situations, so the capsule alone decides whether it formats, stores
 * or starts an edit. The return value reports a store or a correction, while the start of an edit
 * is reported through the result code.
 */
#include <gtest/gtest.h>

#include "cells/NumericCodecs.h"
#include "cells/cmcCellObj.h"
#include "platform/RecordingCanvas.h"
#include "support/CodecTestSupport.h"
#include "support/TestPlatform.h"

namespace {
class NumericCodecsTest : public PlatformTest {
 protected:
  NumericCodecsTest() {
    // The codecs take their fixed words from the overlay, so the expected texts "Off", "(new)" and
    // "-" in the tests below depend on these entries.
    UseOverlay("#GI_AppInd_TimerOff\nOff\n#GI_AppInd_OutofCh\n(new)\n-\n#End_Of_Ovl\n");
  }
  uint8_t result = CR_None;
};

struct TypedCase {
  const char* typed;
  int32_t stored;
  const char* shown;
};
}  // namespace

TEST_F(NumericCodecsTest, ByteOffsetTakesTheShownNumber) {
  // The stored byte is the shown number less one. Typing 0 would give -1 and is raised to 0, shown
  // as 1; 99 would give 98 and is cut to 15, shown as 16. A half is rounded up, so 7.5 shows 8 and
  // stores 7.
  const TypedCase cases[] = {{"5", 4, "5"},    {"0", 0, "1"}, {"16", 15, "16"},
                             {"99", 15, "16"}, {"x", 0, "1"}, {"7.5", 7, "8"}};
  for (const TypedCase& t : cases) {
    // 9 is none of the expected values, so a codec that failed to write would be noticed.
    uint8_t byte = 9;
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_TRUE(NumericCodecs::EditByteOffset(c, &byte, 0, 15, 1, result)) << t.typed;
    EXPECT_EQ(byte, t.stored) << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
    EXPECT_EQ(c.SelLength, static_cast<int32_t>(c.DisplayText.size()));
  }
  EXPECT_EQ(result, CR_None);
}

TEST_F(NumericCodecsTest, TypedNumberIsRoundedToTheStep) {
  // With a step of 5 the nearest multiple wins, and negative numbers mirror positive ones: 12
  // gives 10 and 13 gives 15, -12 gives -10 and -13 gives -15. The limit still holds, so 99 ends
  // at 20.
  const TypedCase cases[] = {{"12", 10, "10"},
                             {"13", 15, "15"},
                             {"-12", -10, "-10"},
                             {"-13", -15, "-15"},
                             {"99", 20, "20"}};
  for (const TypedCase& t : cases) {
    int32_t v = 0;
    cmcCellCapsule c = Typed(t.typed);
    NumericCodecs::EditNumber(c, v, -20, 20, 0, 5, nullptr, false, result);
    EXPECT_EQ(v, t.stored) << t.typed;
    EXPECT_EQ(c.DisplayText, t.shown) << t.typed;
  }
}

TEST_F(NumericCodecsTest, SpaceAndBackspaceStepAndWrapAround) {
  // Space steps up and Backspace steps down, going round at the limits. A value off the grid comes
  // back onto it: 7 with a step of 5 goes to 10, not 12.
  struct Case {
    int32_t min, max, step, value, key, after;
  } cases[] = {
      {0, 100, 5, 7, CA_Space, 10},   {1, 10, 1, 1, CA_Backspace, 10}, {1, 10, 1, 10, CA_Space, 1},
      {1, 10, 1, 4, CA_Backspace, 3}, {-5, 5, 1, -5, CA_Backspace, 5},
  };
  for (const Case& k : cases) {
    int32_t v = k.value;
    cmcCellCapsule c = Key(k.key);
    EXPECT_TRUE(NumericCodecs::EditNumber(c, v, k.min, k.max, 0, k.step, nullptr, false, result));
    EXPECT_EQ(v, k.after) << k.value;
  }
  EXPECT_EQ(result, CR_None);
}

TEST_F(NumericCodecsTest, KeysThatStartTyping) {
  // A digit replaces the text and puts the cursor behind it, while Enter keeps the text and
  // selects it whole. A minus is accepted only if the minimum is negative, and a point is refused
  // because this codec takes whole numbers.
  struct Case {
    int32_t min, key;
    uint8_t result;
    const char* text;
    int32_t sel_start, sel_length;
  } cases[] = {
      {0, '7', CR_EditText, "7", 1, 0},  {0, CA_Edit, CR_EditText, "42", 0, 2},
      {-9, '-', CR_EditText, "-", 1, 0}, {0, '-', CR_None, "42", 0, 2},
      {0, '.', CR_None, "42", 0, 2},     {0, 'A', CR_None, "42", 0, 2},
      {0, 'Z', CR_None, "42", 0, 2},
  };
  for (const Case& k : cases) {
    int32_t v = 42;
    // A fresh code for each case keeps one case's CR_EditText from being taken for the next one's.
    uint8_t r = CR_None;
    cmcCellCapsule c = Key(k.key);
    EXPECT_FALSE(NumericCodecs::EditNumber(c, v, k.min, 99, 0, 1, nullptr, false, r));
    EXPECT_EQ(r, k.result) << k.key;
    EXPECT_EQ(c.DisplayText, k.text) << k.key;
    EXPECT_EQ(c.SelStart, k.sel_start) << k.key;
    EXPECT_EQ(c.SelLength, k.sel_length) << k.key;
    // Starting an edit must leave the stored value alone until the text is entered.
    EXPECT_EQ(v, 42);
  }
}

TEST_F(NumericCodecsTest, WithoutGridKeysOnlyFormat) {
  for (int32_t key :
       {int32_t(CA_Space), int32_t(CA_Backspace), int32_t(CA_Edit), int32_t('5'), int32_t('.')}) {
    int32_t v = 3;
    uint8_t r = CR_None;
    // The capsule is built by hand and has no grid, so an action code in it must not step the
    // value or open an edit.
    cmcCellCapsule c;
    c.Action = key;
    EXPECT_FALSE(NumericCodecs::EditNumber(c, v, 0, 9, 0, 1, nullptr, false, r));
    EXPECT_EQ(v, 3);
    EXPECT_EQ(c.DisplayText, "3");
    EXPECT_EQ(r, CR_None);
    int32_t d = 0;
    EXPECT_FALSE(NumericCodecs::EditDecimal(c, d, 10, 0, 99, true, 0, r));
    EXPECT_EQ(r, CR_None);
    EXPECT_EQ(NumericCodecs::BeginNumericEdit(c, true, true), CR_None);
  }
}

TEST_F(NumericCodecsTest, FixedTextAndClamp) {
  int32_t v = 50;
  cmcCellCapsule c;
  // The clamp flag corrects the stored 50 to 20 even though nothing was typed, which is why the
  // call returns true. The fixed text hides the number, not the correction.
  EXPECT_TRUE(NumericCodecs::EditNumber(c, v, 0, 20, 0, 1, "Auto", true, result));
  EXPECT_EQ(v, 20);
  EXPECT_EQ(c.DisplayText, "Auto");
  uint8_t byte = 200;
  cmcCellCapsule d;
  // The plain range codec shows an out-of-range byte as it is; the clamped one below writes the
  // limit back.
  EXPECT_FALSE(NumericCodecs::EditByteRange(d, &byte, 0, 20, result));
  EXPECT_EQ(d.DisplayText, "200");
  EXPECT_TRUE(NumericCodecs::EditByteClamped(d, &byte, 0, 20, result));
  EXPECT_EQ(byte, 20);
}

TEST_F(NumericCodecsTest, WordsAndLongsAreBigEndian) {
  uint8_t word[2] = {0x12, 0x34};
  cmcCellCapsule c;
  // 0x12 is the high byte: 0x12 * 256 + 0x34 = 4660.
  NumericCodecs::EditWord(c, word, 0, 65535, result);
  EXPECT_EQ(c.DisplayText, "4660");
  cmcCellCapsule t = Typed("65535");
  EXPECT_TRUE(NumericCodecs::EditWord(t, word, 0, 65535, result));
  EXPECT_EQ(word[0], 0xFF);
  EXPECT_EQ(word[1], 0xFF);
  uint8_t four[4] = {};
  cmcCellCapsule l = Typed("123456789");
  EXPECT_TRUE(NumericCodecs::EditLong(l, four, 0, 999999999, result));
  EXPECT_EQ(four[0], 0x07);
  EXPECT_EQ(four[1], 0x5B);
  EXPECT_EQ(four[2], 0xCD);
  EXPECT_EQ(four[3], 0x15);
  // 0x0100 is 256, above the limit of 100, so both bytes are rewritten.
  uint8_t clamped[2] = {0x01, 0x00};
  cmcCellCapsule w;
  EXPECT_TRUE(NumericCodecs::EditWordClamped(w, clamped, 0, 100, result));
  EXPECT_EQ(clamped[0], 0);
  EXPECT_EQ(clamped[1], 100);
}

TEST_F(NumericCodecsTest, StepAtTheTopOfTheLongRangeDoesNotOverflow) {
  // Adding 1 here would overflow a 32-bit integer; the step has to go round to the minimum
  // instead.
  int32_t v = 2147483647;
  cmcCellCapsule c = Key(CA_Space);
  NumericCodecs::EditNumber(c, v, 0, 2147483647, 0, 1, nullptr, false, result);
  EXPECT_EQ(v, 0);
}

TEST_F(NumericCodecsTest, DecimalFormattingAndStrip) {
  // The quotient is first written with three decimals and padded to seven characters, whatever the
  // divisor. Then at most strip trailing zeros go, and the point counts as one more once the zeros
  // are gone: 2000 / 1000 is "  2.000", which becomes "  2." with 3 and "  2" with 4. A non-zero
  // digit ends the stripping, so 1500 with 3 keeps "  1.5".
  struct Case {
    int32_t value, divisor, strip;
    const char* shown;
  } cases[] = {
      {600, 10, 2, " 60.0"},        {1500, 1000, 0, "  1.500"}, {1500, 1000, 3, "  1.5"},
      {2000, 1000, 3, "  2."},      {2000, 1000, 4, "  2"},     {5, 10, 0, "  0.500"},
      {123456, 1000, 1, "123.456"}, {0, 1000, 0, "  0.000"},
  };
  for (const Case& k : cases) {
    int32_t v = k.value;
    uint8_t r = CR_None;
    cmcCellCapsule c;
    NumericCodecs::EditDecimal(c, v, k.divisor, 0, 1000000, false, k.strip, r);
    EXPECT_EQ(c.DisplayText, k.shown) << k.value << "/" << k.divisor;
  }
}

TEST_F(NumericCodecsTest, DecimalTypedInput) {
  // The typed number is multiplied by the divisor of 10 and its sign is dropped. 0.05 gives 0.5
  // and is stored as 0, 99 gives 990 and is held at 255, and text that is no number stores 0.
  struct Case {
    const char* typed;
    uint8_t stored;
  } cases[] = {{"1.5", 15}, {"-1.5", 15}, {"0.05", 0}, {"0.1", 1}, {"99", 255}, {"abc", 0}};
  for (const Case& t : cases) {
    uint8_t byte = 7;
    cmcCellCapsule c = Typed(t.typed);
    EXPECT_TRUE(NumericCodecs::EditDecimalByte(c, &byte, 10, false, result)) << t.typed;
    EXPECT_EQ(byte, t.stored) << t.typed;
  }
  int32_t v = 0;
  cmcCellCapsule c = Typed("2.5");
  NumericCodecs::EditDecimal(c, v, 10, 0, 100, false, 2, result);
  EXPECT_EQ(v, 25);
  EXPECT_EQ(c.DisplayText, "  2.5");
}

TEST_F(NumericCodecsTest, DecimalOffTextOnlyWhileShown) {
  uint8_t byte = 0;
  cmcCellCapsule c;
  NumericCodecs::EditDecimalByte(c, &byte, 1000, true, result);
  EXPECT_EQ(c.DisplayText, "Off");
  // When editing starts, the number takes the place of the "Off" text, without the leading blanks
  // used for drawing.
  cmcCellCapsule e = Key(CA_Edit);
  NumericCodecs::EditDecimalByte(e, &byte, 1000, true, result);
  EXPECT_EQ(result, CR_EditText);
  EXPECT_EQ(e.DisplayText, "0.000");
  EXPECT_EQ(e.SelStart, 0);
}

TEST_F(NumericCodecsTest, DecimalKeys) {
  // Keys move the byte by one stored unit, not by one whole number, and go round between 255 and
  // 0. A null text means that the shown text is not checked.
  struct Case {
    int32_t key, before, after;
    uint8_t result;
    const char* text;
  } cases[] = {
      {CA_Space, 254, 255, CR_None, nullptr},
      {CA_Space, 255, 0, CR_None, nullptr},
      {CA_Backspace, 0, 255, CR_None, nullptr},
      {'3', 5, 5, CR_EditText, "3"},
      {'.', 5, 5, CR_EditText, "."},
      {'-', 5, 5, CR_None, nullptr},
  };
  for (const Case& k : cases) {
    uint8_t byte = static_cast<uint8_t>(k.before);
    uint8_t r = CR_None;
    cmcCellCapsule c = Key(k.key);
    NumericCodecs::EditDecimalByte(c, &byte, 1000, false, r);
    EXPECT_EQ(byte, k.after) << k.key;
    EXPECT_EQ(r, k.result) << k.key;
    if (k.text) {
      EXPECT_EQ(c.DisplayText, k.text);
      EXPECT_EQ(c.SelStart, 1);
      EXPECT_EQ(c.SelLength, 0);
    }
  }
}

TEST_F(NumericCodecsTest, BeginNumericEdit) {
  // Enter trims the text before editing. With the dash flag set, Space and Backspace start an edit
  // too, rather than being ignored. A typed minus needs the minus flag.
  struct Case {
    int32_t key;
    bool dash, minus;
    uint8_t result;
    const char* text;
  } cases[] = {
      {'4', false, false, CR_EditText, "4"},          {'.', false, false, CR_EditText, "."},
      {'-', false, true, CR_EditText, "-"},           {'-', false, false, CR_None, " 12 "},
      {CA_Space, false, false, CR_None, " 12 "},      {CA_Space, true, false, CR_EditText, "12"},
      {CA_Backspace, true, false, CR_EditText, "12"}, {CA_Edit, false, false, CR_EditText, "12"},
  };
  for (const Case& k : cases) {
    cmcCellCapsule c = Key(k.key);
    c.DisplayText = " 12 ";
    EXPECT_EQ(NumericCodecs::BeginNumericEdit(c, k.dash, k.minus), k.result) << k.key;
    EXPECT_EQ(c.DisplayText, k.text) << k.key;
  }
}

TEST_F(NumericCodecsTest, ListRowNumbersAndTheFreeRows) {
  // Rows count from zero. With three entries, rows 0 to 2 show their number, row 3 is the free row
  // with its own colour, and the rows after it show a dash.
  struct Case {
    int32_t row;
    const char* shown;
    const char* colour;
  } cases[] = {{0, "1 ", "FontColor 00FFFFFF"},
               {2, "3 ", "FontColor 00FFFFFF"},
               {3, "(new)", "FontColor 0000FFFF"},
               {4, "-", "FontColor 00FFFFFF"},
               {9, "-", "FontColor 00FFFFFF"}};
  for (const Case& k : cases) {
    RecordingCanvas canvas;
    cmcCellObj cell;
    cell.Row = k.row;
    cmcCellCapsule c;
    c.Cell = &cell;
    c.Canvas = &canvas;
    EXPECT_FALSE(NumericCodecs::ListRowNumber(c, 1, 3, result));
    EXPECT_EQ(c.DisplayText, k.shown) << k.row;
    EXPECT_EQ(canvas.Calls(), std::vector<std::string>{k.colour}) << k.row;
  }
  cmcCellObj cell;
  cell.Row = 1;
  cmcCellCapsule c = Key(CA_Edit);
  c.Cell = &cell;
  // The second argument is the number of the first row, so row 1 shows 10 + 1 = 11. The numbers
  // cannot be edited, and Enter leaves the result code as it was.
  NumericCodecs::ListRowNumber(c, 10, 3, result);
  EXPECT_EQ(c.DisplayText, "11 ");
  EXPECT_EQ(result, CR_None);
}
