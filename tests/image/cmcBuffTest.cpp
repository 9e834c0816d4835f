/*
 * Checks cmcBuff, a byte buffer that grows on demand and can drop bytes from its front. The cases
 * compare content, length and capacity after each operation, since capacity reveals when storage
 * is replaced. An empty buffer still has a capacity of 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "image/cmcBuff.h"
#include "support/TestPlatform.h"

namespace {

std::vector<uint8_t> Content(const cmcBuff& b) {
  return std::vector<uint8_t>(b.Bytes(), b.Bytes() + b.Length());
}

cmcBuff Counting(int32_t n) {
  cmcBuff b;
  for (int32_t i = 0; i < n; ++i) b.AppendByte(static_cast<uint8_t>(i));
  return b;
}

TEST(BuffTest, PopFrontOnAnEmptyBufferChangesNothing) {
  cmcBuff b;
  EXPECT_EQ(b.PopFront(), -1);
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(b.Capacity(), 1);
}

TEST(BuffTest, PopFrontMovesTheStartWithoutCopying) {
  cmcBuff b;
  const uint8_t bytes[] = {0xFF, 0x01, 0x02};
  b.AssignBytes(bytes, 3);
  const uint8_t* before = b.Bytes();
  const int32_t capacity = b.Capacity();
  EXPECT_EQ(b.PopFront(), 0xFF);
  EXPECT_EQ(b.Bytes(), before + 1);
  // The popped byte's room is given up, not reused, so the capacity shrinks with each pop.
  EXPECT_EQ(b.Capacity(), capacity - 1);
  EXPECT_EQ(Content(b), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(b.PopFront(), 1);
  EXPECT_EQ(b.PopFront(), 2);
  EXPECT_EQ(b.PopFront(), -1);
  b.AppendByte(9);  // room used up at the front: grows again
  EXPECT_EQ(Content(b), std::vector<uint8_t>{9});
}

TEST(BuffTest, GrowsByAQuarterOfItsLength) {
  cmcBuff b;
  std::vector<int32_t> capacities;
  for (int i = 0; i < 15; ++i) {
    b.AppendByte(1);
    capacities.push_back(b.Capacity());
  }
  // When room runs out, the new capacity is the length needed plus a quarter of the old length,
  // rounded down. The ninth byte gives 9 + 8 / 4 = 11, and going from 40 to 100 gives 100 + 10 =
  // 110.
  EXPECT_EQ(capacities, (std::vector<int32_t>{1, 2, 3, 4, 6, 6, 8, 8, 11, 11, 11, 14, 14, 14, 18}));
  cmcBuff big = Counting(40);
  big.Compact();
  big.SetLength(100);
  EXPECT_EQ(big.Capacity(), 110);
}

TEST(BuffTest, CompactKeepsTheContentInExactlyItsLength) {
  cmcBuff b = Counting(10);
  EXPECT_EQ(b.Length(), 10);
  EXPECT_GE(b.Capacity(), 10);
  b.PopFront();
  b.Compact();
  EXPECT_EQ(b.Capacity(), 9);
  EXPECT_EQ(Content(b), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  b.SetLength(0);
  b.Compact();
  EXPECT_EQ(b.Capacity(), 1);
}

TEST(BuffTest, AddedBytesHoldTheFillByte) {
  cmcBuff b;
  b.SetLength(5);
  EXPECT_EQ(Content(b), std::vector<uint8_t>(5, 0));
  // FillAll changes only the present content; bytes added later are still 0.
  b.FillAll(0xAA);
  b.SetLength(2);
  b.SetLength(4);  // within the storage, over bytes that were content before
  EXPECT_EQ(Content(b), (std::vector<uint8_t>{0xAA, 0xAA, 0, 0}));
  b.SetLength(-3);
  EXPECT_EQ(b.Length(), 0);
}

TEST(BuffTest, AssignAndAppendFromTheBuffersOwnContent) {
  cmcBuff b = Counting(8);
  b.AssignBytes(b.Bytes() + 3, b.Length() - 3);
  EXPECT_EQ(Content(b), (std::vector<uint8_t>{3, 4, 5, 6, 7}));

  // Compacting leaves no spare room, so the append has to grow the storage while reading from it.
  b.Compact();
  b.AppendBuff(b);  // the source moves when the buffer grows
  EXPECT_EQ(Content(b), (std::vector<uint8_t>{3, 4, 5, 6, 7, 3, 4, 5, 6, 7}));
  b.AppendBytes(b.Bytes() + 8, 2);
  EXPECT_EQ(Content(b), (std::vector<uint8_t>{3, 4, 5, 6, 7, 3, 4, 5, 6, 7, 6, 7}));
}

TEST(BuffTest, CopiesAreIndependent) {
  cmcBuff a = Counting(3);
  cmcBuff b(a);
  b.At(0) = 9;
  b.AppendRepeated(0x55, 2);
  EXPECT_EQ(Content(a), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(Content(b), (std::vector<uint8_t>{9, 1, 2, 0x55, 0x55}));
  a = b;
  EXPECT_EQ(Content(a), Content(b));
  a.Reset();
  EXPECT_EQ(a.Length(), 0);
  EXPECT_EQ(a.Capacity(), 1);
}

class BuffDeathTest : public PlatformTest {};

TEST_F(BuffDeathTest, AtOutsideTheContentIsFatal) {
  cmcBuff b = Counting(3);
  EXPECT_EQ(b.At(2), 2);
  // Index 3 equals the length and is already outside.
  for (int32_t bad : {-1, 3})
    EXPECT_EXIT(b.At(bad), ::testing::ExitedWithCode(3), "^Out of cmcBuff element !\n$");
}

}  // namespace
