/*
 * Checks the operations that move, swap, clear, delete and insert rows of a list inside a raw
 * memory image. MoveRow exchanges whole entries, while the record operations carry only the bits a
 * record owns and leave the rest of each entry where it lies. To tell these apart, the fixture
 * fills a current and a reference image with entries whose own bits encode their origin and whose
 * other bits encode their position. The tests also check the row to go to and the repaint flags,
 * which the operations add to those already set.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cells/ListRowOperations.h"
#include "cells/cmcCellCapsule.h"
#include "cells/datCh.h"

namespace {
// Byte offsets into the image. The 32 conventional entries take 18 bytes each, so row r starts at
// 608 + 18 * r; the kAad entries take 2 bytes each, with their count in the byte just before them.
constexpr int32_t kConv = 608;
constexpr int32_t kRows = 32;
constexpr int32_t kAad = 3914;
constexpr int32_t kAadCount = 3913;

// The bits of a conventional entry that the record holds.
constexpr uint8_t kOwnBits[18] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xE1,
                                  0xFF, 0xE1, 0xFF, 0xFF, 0x80, 0,    0,    0,    0};

using Entry = std::vector<uint8_t>;

// A used channel whose values tell its origin; the bits that are not the
// record's tell the position, as seed does.
Entry Channel(int seed, int position) {
  const auto s = static_cast<uint8_t>(seed);
  const auto p = static_cast<uint8_t>(position);
  return {0x08,
          0x80,
          s,
          0x10,
          0x09,
          0x80,
          s,
          0x20,
          static_cast<uint8_t>(0x1E & (p << 1)),
          s,  // CTCSS index
          static_cast<uint8_t>(0x40 | (0x1E & (p << 1)) | (s & 1)),
          static_cast<uint8_t>(s * 3),
          static_cast<uint8_t>((s % 3) | ((s & 4) << 2) | ((s & 8) >> 1) | ((s & 2) << 4)),
          static_cast<uint8_t>((s & 1) << 7 | (p & 0x7F)),
          p,
          p,
          p,
          p};
}

// Splits an entry into the record's bits (own) or the bits around them, so that each half can be
// compared with a different origin.
Entry Masked(const Entry& e, bool own) {
  Entry m(18);
  for (int i = 0; i < 18; ++i) m[i] = e[i] & (own ? kOwnBits[i] : ~kOwnBits[i]);
  return m;
}

class ListRowOperationsTest : public ::testing::Test {
 protected:
  ListRowOperationsTest() : current(8192, 0), reference(8192, 0) {
    for (int r = 0; r < kRows; ++r) {
      Put(current, r, Channel(r, r));
      // Seeds from 100 and positions from 64 keep reference rows distinct from current ones:
      // reference row 9 is Channel(109, 73), current row 9 is Channel(9, 9).
      Put(reference, r, Channel(100 + r, 64 + r));
    }
  }

  static void Put(std::vector<uint8_t>& image, int row, const Entry& e) {
    std::copy(e.begin(), e.end(), image.begin() + kConv + 18 * row);
  }
  static Entry Get(const std::vector<uint8_t>& image, int row) {
    return {image.begin() + kConv + 18 * row, image.begin() + kConv + 18 * (row + 1)};
  }
  // Row r holds the record of origin at the bits the record holds, and its
  // own other bits.
  void ExpectRecordAt(int row, const Entry& origin) {
    EXPECT_EQ(Masked(Get(current, row), true), Masked(origin, true)) << "row " << row;
    // Only the position argument matters under this mask. The check holds for rows whose
    // surrounding bits are still those the constructor wrote.
    EXPECT_EQ(Masked(Get(current, row), false), Masked(Channel(row, row), false)) << "row " << row;
  }

  std::vector<uint8_t> current;
  std::vector<uint8_t> reference;
  // The odd starting values show whether an operation wrote them: -7 is no row, and RF_Cell must
  // survive when further flags are added.
  int32_t gotoRow = -7;
  int32_t gotoRequest = 0;
  uint8_t repaint = RF_Cell;
};
}  // namespace

TEST_F(ListRowOperationsTest, MoveRowSwapsWholeEntries) {
  MoveRow(true, current.data() + kConv, 18, 0, 31, 3, gotoRow, gotoRequest, repaint);
  // The bits outside the record travel too, so row 2 becomes Channel(3, 3) in full; SwapRecords
  // would leave the position bits of row 2 behind.
  EXPECT_EQ(Get(current, 2), Channel(3, 3));
  EXPECT_EQ(Get(current, 3), Channel(2, 2));
  EXPECT_EQ(Get(current, 4), Channel(4, 4));
  EXPECT_EQ(gotoRow, 2);
  EXPECT_EQ(gotoRequest, 1);
  EXPECT_EQ(repaint, RF_Cell | RF_Neighbours);
  MoveRow(false, current.data() + kConv, 18, 0, 31, 30, gotoRow, gotoRequest, repaint);
  EXPECT_EQ(Get(current, 31), Channel(30, 30));
  EXPECT_EQ(gotoRow, 31);
}

TEST_F(ListRowOperationsTest, MoveRowStaysInsideItsRows) {
  // The last two cases start outside the range 2 to 30. Moving up from 31 would land on 30, yet
  // nothing may change because 31 itself is not allowed.
  const struct {
    bool up;
    int32_t low, high, row;
  } cases[] = {{true, 0, 31, 0},   {false, 0, 31, 31}, {true, 2, 30, 2},
               {false, 2, 30, 30}, {true, 2, 30, 31},  {false, 2, 30, 1}};
  const std::vector<uint8_t> before = current;
  for (const auto& c : cases) {
    MoveRow(c.up, current.data() + kConv, 18, c.low, c.high, c.row, gotoRow, gotoRequest, repaint);
    EXPECT_EQ(current, before) << c.up << " " << c.row;
  }
  EXPECT_EQ(gotoRow, -7);
  EXPECT_EQ(gotoRequest, 0);
  EXPECT_EQ(repaint, RF_Cell);
}

TEST_F(ListRowOperationsTest, SwapRecordsLeavesTheOtherBitsInPlace) {
  // The first argument false moves the record down, so rows 5 and 6 trade records and the row to
  // go to is 6.
  EXPECT_TRUE(
      SwapRecords(false, current.data(), datCh::kConv, 5, 0, 31, gotoRow, gotoRequest, repaint));
  ExpectRecordAt(5, Channel(6, 6));
  ExpectRecordAt(6, Channel(5, 5));
  EXPECT_EQ(Get(current, 4), Channel(4, 4));
  EXPECT_EQ(Get(current, 7), Channel(7, 7));
  EXPECT_EQ(gotoRow, 6);
  EXPECT_EQ(gotoRequest, 1);
  EXPECT_EQ(repaint, RF_Cell | RF_Neighbours);
}

TEST_F(ListRowOperationsTest, SwapRecordsRefusesTheEndsOfItsRows) {
  const std::vector<uint8_t> before = current;
  EXPECT_FALSE(
      SwapRecords(true, current.data(), datCh::kConv, 0, 0, 31, gotoRow, gotoRequest, repaint));
  EXPECT_FALSE(
      SwapRecords(false, current.data(), datCh::kConv, 31, 0, 31, gotoRow, gotoRequest, repaint));
  // Row 4 is the low end of the range 4 to 9, so it may not move up although row 3 exists in the
  // image.
  EXPECT_FALSE(
      SwapRecords(true, current.data(), datCh::kConv, 4, 4, 9, gotoRow, gotoRequest, repaint));
  EXPECT_EQ(current, before);
  EXPECT_EQ(gotoRequest, 0);
  EXPECT_EQ(repaint, RF_Cell);
  EXPECT_TRUE(
      SwapRecords(true, current.data(), datCh::kConv, 31, 0, 31, gotoRow, gotoRequest, repaint));
  ExpectRecordAt(30, Channel(31, 31));
  EXPECT_EQ(gotoRow, 30);
}

TEST_F(ListRowOperationsTest, ClearRecordTakesTheReferenceRecord) {
  ClearRecord(current.data(), reference.data(), datCh::kConv, 9, repaint);
  // Only the seed 109 shows up in row 9; position 73 of the reference entry must not be copied.
  ExpectRecordAt(9, Channel(109, 73));
  EXPECT_EQ(repaint, RF_Cell | RF_Record);
}

TEST_F(ListRowOperationsTest, DeleteRecordClosesTheGap) {
  DeleteRecord(current.data(), reference.data(), kRows, datCh::kConv, 3, repaint);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Get(current, r), Channel(r, r));
  // Each row from 3 to 30 takes the record below it, and row 31, left without a successor, takes
  // the reference's row 31.
  for (int r = 3; r < 31; ++r) ExpectRecordAt(r, Channel(r + 1, r + 1));
  ExpectRecordAt(31, Channel(131, 95));
  EXPECT_EQ(repaint, RF_Cell | RF_Record | RF_All);
}

TEST_F(ListRowOperationsTest, DeleteRecordOfTheLastRowOnlyClearsIt) {
  // Row 40 lies beyond the 32 rows, and rows 0 to 30 must survive it just as they survive deleting
  // row 31.
  for (int row : {31, 40}) {
    DeleteRecord(current.data(), reference.data(), kRows, datCh::kConv, row, repaint);
    for (int r = 0; r < 31; ++r) EXPECT_EQ(Get(current, r), Channel(r, r));
  }
  ExpectRecordAt(31, Channel(131, 95));
}

TEST_F(ListRowOperationsTest, InsertRecordOpensAGap) {
  InsertRecord(current.data(), reference.data(), kRows, datCh::kConv, 3, repaint);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(Get(current, r), Channel(r, r));
  ExpectRecordAt(3, Channel(103, 67));
  // Records from row 3 on move down by one, so the record of row 31 drops off the end, and the gap
  // takes the reference's row 3.
  for (int r = 4; r < 32; ++r) ExpectRecordAt(r, Channel(r - 1, r - 1));
  EXPECT_EQ(repaint, RF_Cell | RF_Record | RF_All);
}

TEST_F(ListRowOperationsTest, DeleteMovesCountedRecords) {
  current[kAadCount] = 4;
  reference[kAadCount] = 0;
  for (int r = 0; r < 100; ++r) {
    // The type sits in the top two bits and the second byte holds the entry's index. Entry 2 gets
    // 0x40 * 2 | 1 = 0x81, which must turn up at entry 1, offset kAad + 2, after the delete.
    current[kAad + 2 * r] = static_cast<uint8_t>(0x40 * (r % 4) | 1);
    current[kAad + 2 * r + 1] = static_cast<uint8_t>(r);
  }
  DeleteRecord(current.data(), reference.data(), 100, datCh::kAad, 1, repaint);
  EXPECT_EQ(current[kAad + 2], 0x81);  // type 2 of entry 2 has moved up
  EXPECT_EQ(current[kAad + 3], 2);
  EXPECT_EQ(current[kAad + 6], 0x01);  // entry 4 was beyond the count: no type
  EXPECT_EQ(current[kAad + 7], 4);
  EXPECT_EQ(current[kAad + 198], 0);  // the last entry comes from the reference
  EXPECT_EQ(current[kAad + 199], 0);
}
