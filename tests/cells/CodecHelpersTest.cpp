/*
 * Checks the small helpers for filtering text, reading numbers, limiting values and storing
 * big-endian bytes.
 */
#include <gtest/gtest.h>

#include "cells/CodecHelpers.h"

TEST(CodecHelpersTest, KeepCharsKeepsDigitsAndTheAllowedCharacters) {
  std::string text = "a1-2.3 b*#";
  KeepChars(text, "*");
  EXPECT_EQ(text, "123*");
}

TEST(CodecHelpersTest, ParseNumberRoundsHalfAwayFromZero) {
  struct Case {
    const char* text;
    int32_t number;
  } cases[] = {
      {"12.5", 13}, {"12.49", 12}, {"-2.5", -3},  {"-2.4", -2}, {"7", 7},
      {"", 0},      {"abc", 0},    {" 4 2 ", 42}, {".5", 1},    {"5.", 5},
      {"1-2", 0},   {"1.2.3", 0},  {"--3", 0},    {"-", 0},     {"x-7y", -7},
  };
  // Characters other than digits, sign and point are skipped, so " 4 2 " reads as 42. What remains
  // must be a well-formed number, otherwise the result is 0, as for "1-2".
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.number) << c.text;
}

TEST(CodecHelpersTest, ParseNumberReadsOnlyTheFirstNineCharacters) {
  EXPECT_EQ(ParseNumber("1234567890"), 123456789);
  // The nine characters kept are "12345678."; with the last digit the value would round up to
  // 12345679.
  EXPECT_EQ(ParseNumber("12345678.9"), 12345678);  // the cut drops the decimal
}

TEST(CodecHelpersTest, ClampReportsAChange) {
  int32_t v = 5;
  EXPECT_FALSE(Clamp(1, 10, v));
  EXPECT_EQ(v, 5);
  v = 0;
  EXPECT_TRUE(Clamp(1, 10, v));
  EXPECT_EQ(v, 1);
  v = 11;
  EXPECT_TRUE(Clamp(1, 10, v));
  EXPECT_EQ(v, 10);
}

TEST(CodecHelpersTest, BigEndianValues) {
  uint8_t bytes[4] = {};
  WriteBigEndian(bytes, 4, 0x12345678u);
  EXPECT_EQ(bytes[0], 0x12);
  EXPECT_EQ(bytes[3], 0x78);
  EXPECT_EQ(ReadBigEndian(bytes + 1, 2), 0x3456u);
}
