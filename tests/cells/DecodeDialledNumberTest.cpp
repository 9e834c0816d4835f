/*
 * Checks how DecodeDialledNumber turns the dialled half-bytes of an entry into a prefix and an
 * ident, under two numbering schemes chosen by cps. The fixture fills an image with the own
 * prefix, fleet bases and member limits, and the entry lies inside that image. Check writes the
 * digits, runs the decoder and compares the return value and both results. A failure and an empty
 * number both store zeros, so only the return value tells them apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells/CodecHelpers.h"
#include "cells/DecodeDialledNumber.h"
#include "cells/MptNumbers.h"

namespace {
using namespace MptImage;
constexpr int32_t kEntry = 1748;

struct DialCase {
  const char* dial;  // half-bytes in hexadecimal, the rest 0xF; A star, B hash
  bool starHash;
  bool ok;
  int32_t prefix;
  int32_t ident;
};

class DecodeDialledNumberTest : public ::testing::Test {
 protected:
  DecodeDialledNumberTest() : image(8192, 0) {
    image[kOwnPrefix] = 5;
    Word(kFleetBaseInd, 100);
    // The fleet number is 2000 plus half the group base: 500 gives 2250, and fleet 2300 has base
    // 600.
    Word(kFleetBaseGrp, 500);  // fleet number 2250
    Word(kLastMemberInd, 899);
    Word(kLastMemberGrp, 998);
    image[kCpsFleetInd] = 22;
    image[kCpsFleetGrp] = 20;
    for (int i = 0; i < 3; ++i) image[kBlockEnds + i] = 4;
  }

  void Word(int32_t at, int32_t v) {
    WriteBigEndian(image.data() + at, 2, static_cast<uint32_t>(v));
  }

  uint8_t* Entry() { return image.data() + kEntry; }

  void Dial(const std::string& hex) {
    // At most 32 digits fit; a longer text would make the unsigned subtraction wrap.
    std::string padded = hex + std::string(32 - hex.size(), 'F');
    // Two digits share a byte, high half first, in bytes 12 to 27 of the entry: "905" becomes
    // 0x90, 0x5F, then 0xFF.
    for (int i = 0; i < 16; ++i)
      Entry()[12 + i] = static_cast<uint8_t>(std::stoi(padded.substr(2 * i, 2), nullptr, 16));
  }

  std::string DialHex() const {
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (int i = 0; i < 16; ++i) {
      hex += digits[image[kEntry + 12 + i] >> 4];
      hex += digits[image[kEntry + 12 + i] & 15];
    }
    return hex;
  }

  void Check(const DialCase& c) {
    Dial(c.dial);
    // The filler makes a result that the decoder failed to write stand out, since a failure must
    // store zeros.
    Entry()[28] = 0x77;
    Entry()[29] = 0x77;
    Entry()[30] = 0x77;
    EXPECT_EQ(DecodeDialledNumber(image.data(), Entry(), c.starHash, cps), c.ok) << c.dial;
    EXPECT_EQ(Entry()[28], c.prefix) << c.dial;
    EXPECT_EQ(static_cast<int32_t>(ReadBigEndian(Entry() + 29, 2)), c.ident) << c.dial;
  }

  bool cps = true;  // the model variant the numbers follow
  std::vector<uint8_t> image;
};
}  // namespace

TEST_F(DecodeDialledNumberTest, MptNumbersOfTheOwnOrAnExplicitFleet) {
  cps = false;
  // "2062300905" splits into 206, 2300 and 905: prefix 206 - 200 = 6, ident 600 + 5 = 605.
  const DialCase cases[] = {
      {"", false, true, 0, 0},
      {"905", false, true, 5, 505},  // own group fleet, base 500
      {"900", false, true, 5, 500},
      {"999", false, false, 0, 0},  // beyond the highest group member
      {"95", false, false, 0, 0},   // the own fleet has three-digit members
      {"12345", false, false, 0, 0},
      {"2300905", false, true, 5, 605},     // fleet 2300 is base 600
      {"230095", false, true, 5, 605},      // two-digit members
      {"2062300905", false, true, 6, 605},  // prefix 206
      {"206230095", false, true, 6, 605},
      {"1002300905", false, false, 0, 0},  // prefix 100 is below 200
      {"2300250", false, false, 0, 0},     // an individual member is no group
      {"6050905", false, false, 0, 0},     // 8105 is beyond the plan
      {"6050900", false, true, 5, 8100},
      {"12", false, false, 0, 0},
      {"20623009051", false, false, 0, 0},  // eleven digits
  };
  for (const DialCase& c : cases) Check(c);
}

TEST_F(DecodeDialledNumberTest, MptTwoDigitOwnFleet) {
  cps = false;
  // A last group member of 99 instead of 998 gives the own fleet two-digit members, so 95 now
  // works and 905 does not.
  Word(kLastMemberGrp, 99);
  Check({"95", false, true, 5, 505});
  Check({"905", false, false, 0, 0});
}

TEST_F(DecodeDialledNumberTest, CpsNumbersOfThreeFiveOrEightDigits) {
  cps = true;
  // "20120950" splits into prefix 201, fleet 20 and member 950.
  const DialCase cases[] = {
      {"", false, true, 0, 0},           {"950", false, true, 5, 751},  // own group fleet 20
      {"20950", false, true, 5, 751},    {"21905", false, true, 5, 806},
      {"20120950", false, true, 1, 751},  // prefix 201
      {"20200", false, false, 0, 0},      // an individual member is no group
      {"2095", false, false, 0, 0},      {"19950", false, false, 0, 0},  // no such fleet
      {"12345678", false, false, 0, 0},                                  // prefix 123 is below 200
  };
  for (const DialCase& c : cases) Check(c);
}

TEST_F(DecodeDialledNumberTest, StarOrHashFailsWhereAllowed) {
  cps = false;
  // With starHash set, a star or hash fails the number and the digits stay untouched.
  Check({"905A", true, false, 0, 0});
  EXPECT_EQ(DialHex(), "905AFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
  Check({"B905", true, false, 0, 0});
  Check({"905", true, true, 5, 505});
}

TEST_F(DecodeDialledNumberTest, ElsewhereTheFirstOtherHalfByteEndsTheDigits) {
  cps = false;
  // Everything from the first non-digit on is overwritten with F, including the 12 behind it.
  Check({"905A12", false, true, 5, 505});
  EXPECT_EQ(DialHex(), "905FFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
  // The cut leaves a lone 9, which is no number, yet the digits are still rewritten.
  Check({"9F05", false, false, 0, 0});
  EXPECT_EQ(DialHex(), "9FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
  Check({"C905", false, true, 0, 0});  // nothing before the end: empty
  EXPECT_EQ(DialHex(), "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
}

TEST_F(DecodeDialledNumberTest, ThirtyTwoDigitsAreNoNumberAndStayAsTheyAre) {
  // All 32 half-bytes are digits here, so no F marks an end.
  cps = false;
  Check({"12345678901234567890123456789012", false, false, 0, 0});
  EXPECT_EQ(DialHex(), "12345678901234567890123456789012");
}
