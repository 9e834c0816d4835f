/*
 * Checks that nibbles count from the high half of the first byte, and that writing takes only the
 * low four bits of the value.
 */
#include <gtest/gtest.h>

#include "overlay/Nibbles.h"

namespace {

TEST(NibblesTest, GetAndSetHalves) {
  uint8_t bytes[] = {0x12, 0x34};
  EXPECT_EQ(GetNibble(bytes, 0), 1);
  EXPECT_EQ(GetNibble(bytes, 1), 2);
  EXPECT_EQ(GetNibble(bytes, 2), 3);
  EXPECT_EQ(GetNibble(bytes, 3), 4);
  SetNibble(bytes, 0, 0xF7);
  EXPECT_EQ(bytes[0], 0x72);
  SetNibble(bytes, 3, 0x1A);
  EXPECT_EQ(bytes[1], 0x3A);
}

}  // namespace
