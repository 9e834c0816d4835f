/*
 * Checks that WriteNibbles packs the appended values two to a byte into the caller's buffer.
 */
#include <gtest/gtest.h>

#include "cells/cmcPackedBcd.h"

TEST(PackedBcdTest, WritesOneValueIntoEachHalfByteHighFirst) {
  cmcPackedBcd digits;
  for (uint8_t d : {1, 2, 3}) digits.AppendByte(d);
  // Filled with non-zero values so that any write past the third half-byte shows.
  uint8_t dest[3] = {0xAB, 0xCD, 0xEF};
  digits.WriteNibbles(dest);
  EXPECT_EQ(dest[0], 0x12);
  EXPECT_EQ(dest[1], 0x3D);  // the half-byte after the last value stays
  EXPECT_EQ(dest[2], 0xEF);
}

TEST(PackedBcdTest, KeepsOnlyTheLowFourBitsOfAValue) {
  cmcPackedBcd digits;
  digits.AppendByte(0x1F);
  digits.AppendByte(0x2A);
  uint8_t dest[1] = {0};
  digits.WriteNibbles(dest);
  EXPECT_EQ(dest[0], 0xFA);
}
