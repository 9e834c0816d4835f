/*
 * Checks the two codecs that turn typed text or a stored nibble field into the text of a dialling
 * cell. The tests pass a capsule and raw bytes to a codec, then read back the bytes, the length or
 * the result code, and the display text. DTMF fields keep their length in a separate byte and pad
 * with 0; dial strings have no length and end at nibble 15 or at one they may not hold. Both
 * codecs write repairs back even when nothing was typed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cells/DigitCodecs.h"
#include "overlay/Nibbles.h"
#include "support/CodecTestSupport.h"

namespace {
// Unpacks the high half of a byte first, so 0x12 gives 1, 2.
std::vector<int> Nibbles(const uint8_t* bytes, int count) {
  std::vector<int> n;
  for (int i = 0; i < count; ++i) n.push_back(GetNibble(bytes, i));
  return n;
}
}  // namespace

TEST(DigitCodecsTest, DtmfTypedDigits) {
  struct Case {
    const char* typed;
    std::vector<int> nibbles;
    int length;
    const char* shown;
  } cases[] = {
      {"12*#ab", {1, 2, 14, 15, 10, 11, 0, 0}, 6, "12*#AB"},
      {"9 x-7", {9, 7, 0, 0, 0, 0, 0, 0}, 2, "97"},
      {"0123456789", {0, 1, 2, 3, 4, 5, 6, 7}, 8, "01234567"},
      {"", {0, 0, 0, 0, 0, 0, 0, 0}, 0, ""},
  };
  for (const Case& k : cases) {
    // Starting from 0xFF shows that the unused tail is overwritten: "12*#ab" must end in two 0
    // nibbles, with * and # stored as 14 and 15.
    uint8_t digits[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    uint8_t length = 3;
    uint8_t result = CR_None;
    cmcCellCapsule c = Typed(k.typed);
    EXPECT_TRUE(DigitCodecs::EditDtmf(c, digits, &length, 8, result)) << k.typed;
    EXPECT_EQ(Nibbles(digits, 8), k.nibbles) << k.typed;
    EXPECT_EQ(length, k.length) << k.typed;
    EXPECT_EQ(c.DisplayText, k.shown) << k.typed;
  }
}

TEST(DigitCodecsTest, DtmfLengthIsLimited) {
  uint8_t digits[2] = {0x12, 0x34};
  // A stored length of 9 exceeds the limit of 3, so a plain draw cuts it and reports a change. The
  // second call finds 3 and has nothing left to repair.
  uint8_t length = 9;
  uint8_t result = CR_None;
  cmcCellCapsule c;
  EXPECT_TRUE(DigitCodecs::EditDtmf(c, digits, &length, 3, result));
  EXPECT_EQ(length, 3);
  EXPECT_EQ(c.DisplayText, "123");
  EXPECT_FALSE(DigitCodecs::EditDtmf(c, digits, &length, 3, result));
}

TEST(DigitCodecsTest, DtmfAndDialKeys) {
  // A null text means that the stored digits "12" stay on display; a key that is itself a digit
  // replaces them.
  struct Case {
    int32_t key;
    uint8_t dtmf, dial;
    const char* text;
  } cases[] = {
      {CA_Edit, CR_EditText, CR_EditText, nullptr},
      {CA_Space, CR_EditText, CR_EditText, nullptr},
      {CA_Backspace, CR_EditText, CR_EditText, nullptr},
      {'5', CR_EditText, CR_EditText, "5"},
      {'*', CR_EditText, CR_EditText, "*"},
      {'#', CR_EditText, CR_EditText, "#"},
      {'c', CR_EditText, CR_None, "c"},
      {'F', CR_EditText, CR_None, "F"},
      {'g', CR_None, CR_None, nullptr},
      {'-', CR_None, CR_None, nullptr},
  };
  for (const Case& k : cases) {
    uint8_t digits[2] = {0x12, 0x00};
    uint8_t length = 2;
    uint8_t r = CR_None;
    cmcCellCapsule c = Key(k.key);
    DigitCodecs::EditDtmf(c, digits, &length, 4, r);
    EXPECT_EQ(r, k.dtmf) << k.key;
    EXPECT_EQ(c.DisplayText, k.text && k.dtmf ? k.text : "12") << k.key;
    uint8_t dial[2] = {0x12, 0xFF};
    r = CR_None;
    cmcCellCapsule d = Key(k.key);
    DigitCodecs::EditDialString(d, dial, 4, 4, false, r);
    EXPECT_EQ(r, k.dial) << k.key;
    EXPECT_EQ(d.DisplayText, k.text && k.dial ? k.text : "12") << k.key;
  }
}

TEST(DigitCodecsTest, WithoutGridDigitsOnlyFormat) {
  uint8_t digits[2] = {0x12, 0x00};
  uint8_t length = 2;
  uint8_t r = CR_None;
  cmcCellCapsule c;
  // Setting Action by hand, without Key, leaves the capsule without a grid, so CA_Edit must not
  // ask for an editor.
  c.Action = CA_Edit;
  DigitCodecs::EditDtmf(c, digits, &length, 4, r);
  uint8_t dial[2] = {0x12, 0xFF};
  DigitCodecs::EditDialString(c, dial, 4, 4, true, r);
  EXPECT_EQ(r, CR_None);
}

TEST(DigitCodecsTest, DialStringTypedText) {
  struct Case {
    const char* typed;
    bool star_hash;
    std::vector<int> nibbles;
    const char* shown;
  } cases[] = {
      {"12*#", true, {1, 2, 10, 11, 15, 15}, "12*#"},
      {"12*#", false, {1, 2, 15, 15, 15, 15}, "12"},
      {"0 9-8", true, {0, 9, 8, 15, 15, 15}, "098"},
      {"1234567", true, {1, 2, 3, 4, 15, 15}, "1234"},
      {"", true, {15, 15, 15, 15, 15, 15}, ""},
  };
  for (const Case& k : cases) {
    // The field has 6 nibbles but takes at most 4 digits, so "1234567" leaves 1, 2, 3, 4 and two
    // 15s. Star and hash are 10 and 11 here, unlike in DTMF.
    uint8_t nibbles[3] = {0x00, 0x00, 0x00};
    uint8_t r = CR_None;
    cmcCellCapsule c = Typed(k.typed);
    EXPECT_TRUE(DigitCodecs::EditDialString(c, nibbles, 6, 4, k.star_hash, r)) << k.typed;
    EXPECT_EQ(Nibbles(nibbles, 6), k.nibbles) << k.typed;
    EXPECT_EQ(c.DisplayText, k.shown) << k.typed;
  }
}

TEST(DigitCodecsTest, DialStringIsCleanedAfterItsEnd) {
  // Nibble 12 is no dial digit and ends the string, so the 3 behind it goes too and 0xC3 becomes
  // 0xFF.
  uint8_t nibbles[2] = {0x12, 0xC3};
  uint8_t r = CR_None;
  cmcCellCapsule c;
  EXPECT_TRUE(DigitCodecs::EditDialString(c, nibbles, 4, 4, true, r));
  EXPECT_EQ(c.DisplayText, "12");
  EXPECT_EQ(nibbles[1], 0xFF);
  EXPECT_FALSE(DigitCodecs::EditDialString(c, nibbles, 4, 4, true, r));

  // The limit of 3 digits ends this string, so only the fourth nibble turns to 15.
  uint8_t beyond[2] = {0x12, 0x34};
  EXPECT_TRUE(DigitCodecs::EditDialString(c, beyond, 4, 3, true, r));
  EXPECT_EQ(c.DisplayText, "123");
  EXPECT_EQ(beyond[1], 0x3F);

  uint8_t hash[1] = {0xAB};
  DigitCodecs::EditDialString(c, hash, 2, 2, false, r);
  EXPECT_EQ(c.DisplayText, "");
  EXPECT_EQ(hash[0], 0xFF);
}
