/*
 * Exercises an EEPROM image as a sized byte array: setting the size clears it, and a size of zero
 * or less leaves no array at all. Block copies that would pass the end are dropped whole, while a
 * single byte outside the image ends the process with exit code 3, which is why that case runs in
 * a child process.
 */
#include <gtest/gtest.h>

#include "image/cmcEeprom.h"
#include "support/TestPlatform.h"

namespace {

TEST(EepromTest, SetSizeClearsAndKeepsTheArrayOfTheSameSize) {
  cmcEeprom e;
  e.SetSize(8192);
  e.Fill(0x5A);
  const uint8_t* before = e.Data();
  e.SetSize(8192);
  EXPECT_EQ(e.Data(), before);
  EXPECT_EQ(e.GetByte(100), 0);
  for (int32_t bad : {0, -1}) {
    e.SetSize(bad);
    EXPECT_EQ(e.Size(), 0);
    EXPECT_EQ(e.Data(), nullptr);
    // Filling an image that has no array must do nothing.
    e.Fill(1);
  }
}

TEST(EepromTest, AddressesAndBlocks) {
  cmcEeprom e;
  e.SetSize(8192);
  EXPECT_TRUE(e.IsValidAddress(8191));
  EXPECT_FALSE(e.IsValidAddress(8192));
  EXPECT_FALSE(e.IsValidAddress(-1));
  const uint8_t src[3] = {1, 2, 3};
  // 8190 + 3 is one more than the size of 8192, so nothing is stored, not even the two bytes that
  // would fit.
  e.SetBlock(8190, src, 3);
  EXPECT_EQ(e.GetByte(8190), 0);
  e.SetBlock(8190, src, 2);
  EXPECT_EQ(e.GetByte(8190), 1);
  EXPECT_EQ(e.GetByte(8191), 2);
  uint8_t out[2] = {9, 9};
  e.GetBlock(8191, out, 2);
  EXPECT_EQ(out[0], 9);
  e.GetBlock(8190, out, 0);
  EXPECT_EQ(out[0], 9);
  e.GetBlock(8190, out, 2);
  EXPECT_EQ(out[1], 2);
}

TEST(EepromTest, AssignAndCompare) {
  cmcEeprom a, b, empty;
  a.SetSize(16);
  b.SetSize(8);
  EXPECT_TRUE(a.Differs(b));  // a prefix is not equal
  b.Assign(a);
  EXPECT_TRUE(a.Equals(b));
  a.SetByte(3, 7);
  EXPECT_TRUE(a.Differs(b));
  b.Assign(empty);
  EXPECT_EQ(b.Size(), 0);
  EXPECT_TRUE(b.Equals(empty));
}

class EepromDeathTest : public PlatformTest {};

TEST_F(EepromDeathTest, OutOfRangeByteAccessIsFatal) {
  cmcEeprom e;
  e.SetSize(8192);
  EXPECT_EXIT(e.SetByte(8192, 1), ::testing::ExitedWithCode(3),
              "^Out of EEPROM image address \\(SetByte\\).\n$");
  EXPECT_EXIT(e.GetByte(-1), ::testing::ExitedWithCode(3),
              "^Out of EEPROM image address \\(GetByte\\).\n$");
  ASSERT_EQ(boxes.Boxes().size(), 0u);  // the boxes were shown in the child processes
}

}  // namespace
