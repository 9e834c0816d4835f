/*
 * Checks the conversions between hexadecimal text and values. HexPairsToBytes is strict and
 * refuses the whole text for an odd length or a wrong character, while HexToBytes passes over what
 * is no digit. HexDigitValue and HexPairsToBytes take lower case letters only when told to;
 * AppendHex writes upper case.
 */
#include <gtest/gtest.h>

#include "overlay/HexCodec.h"

namespace {

TEST(HexCodecTest, HexDigitValueTakesLowerCaseOnlyWhenAllowed) {
  // The refused '/', ':', '@', 'G', '`' and 'g' are the ASCII neighbours of the digit and letter
  // ranges, where a wrong bound would show.
  const struct {
    char c;
    std::optional<uint8_t> upper_only;
    std::optional<uint8_t> any_case;
  } cases[] = {
      {'0', 0, 0},
      {'9', 9, 9},
      {'A', 10, 10},
      {'F', 15, 15},
      {'a', std::nullopt, 10},
      {'f', std::nullopt, 15},
      {'G', std::nullopt, std::nullopt},
      {'g', std::nullopt, std::nullopt},
      {'/', std::nullopt, std::nullopt},
      {':', std::nullopt, std::nullopt},
      {'@', std::nullopt, std::nullopt},
      {'`', std::nullopt, std::nullopt},
      {' ', std::nullopt, std::nullopt},
      {'\0', std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexDigitValue(c.c, HexLetters::UpperOnly), c.upper_only) << int{c.c};
    EXPECT_EQ(HexDigitValue(c.c, HexLetters::AnyCase), c.any_case) << int{c.c};
  }
}

TEST(HexCodecTest, AppendHexPadsToTheDigitsAndKeepsLargerValuesWhole) {
  // The digits are a least width, not a limit: 0x12345 with 4 keeps its five digits.
  const struct {
    uint64_t value;
    int digits;
    const char* text;
  } cases[] = {
      {0x1F, 4, "001F"},
      {0xFF, 2, "FF"},
      {0, 2, "00"},
      {0, 1, "0"},
      {0xAB, 0, "AB"},
      {0x12345, 4, "12345"},
      {0xFFFFFFFF, 8, "FFFFFFFF"},
      {UINT64_MAX, 1, "FFFFFFFFFFFFFFFF"},
  };
  for (const auto& c : cases) {
    // The leading "x" shows that the text is appended to and not replaced.
    std::string text = "x";
    AppendHex(text, c.value, c.digits);
    EXPECT_EQ(text, std::string("x") + c.text) << c.value << " " << c.digits;
  }
}

TEST(HexCodecTest, HexPairsToBytesRefusesWhatIsNoPairOfDigits) {
  using Bytes = std::vector<uint8_t>;
  // An empty text is a valid list of no bytes, which differs from nullopt.
  const struct {
    const char* text;
    std::optional<Bytes> upper_only;
    std::optional<Bytes> any_case;
  } cases[] = {
      {"", Bytes{}, Bytes{}},
      {"0A1B", Bytes{0x0A, 0x1B}, Bytes{0x0A, 0x1B}},
      {"0a1b", std::nullopt, Bytes{0x0A, 0x1B}},
      {"0A1", std::nullopt, std::nullopt},    // odd
      {"0G", std::nullopt, std::nullopt},     // not a digit
      {"0A 1B", std::nullopt, std::nullopt},  // a blank is no digit
      {"0A\r", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexPairsToBytes(c.text, HexLetters::UpperOnly), c.upper_only) << c.text;
    EXPECT_EQ(HexPairsToBytes(c.text, HexLetters::AnyCase), c.any_case) << c.text;
  }
}

TEST(HexCodecTest, HexToBytesSkipsWhatIsNoDigit) {
  // A last digit without a partner becomes the high half of a byte: "2" gives 0x20.
  EXPECT_EQ(HexToBytes("0A:1b 2"), (std::vector<uint8_t>{0x0A, 0x1B, 0x20}));
  EXPECT_EQ(HexToBytes("fF00"), (std::vector<uint8_t>{0xFF, 0x00}));
  EXPECT_EQ(HexToBytes("xyz-"), std::vector<uint8_t>{});
  EXPECT_EQ(HexToBytes(""), std::vector<uint8_t>{});
}

}  // namespace
