/*
 * Checks how datCh decodes channel records from a raw memory image and writes them back. Each case
 * puts bytes at a fixed offset, calls Load with a kind and a row, looks at the decoded fields, and
 * then compares the bytes that Store or Commit leaves. Multi-byte values are stored high byte
 * first. Loading brings some values into range, so a load followed by a store may change bytes.
 * The conventional record keeps the bits it does not use, while the AAD and NDD entries clear
 * theirs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cells/datCh.h"

namespace {
// Byte offsets of the lists in the image; each of the two count bytes sits directly before its
// list. The six 4-byte rows of individual ranges end at 4349 + 24 = 4373, where the group ranges
// begin, so a row 6 let through would land in the neighbouring list.
constexpr int32_t kConv = 608;
constexpr int32_t kAad = 3914;
constexpr int32_t kAadCount = 3913;
constexpr int32_t kNdd = 4140;
constexpr int32_t kNddCount = 4139;
constexpr int32_t kBlockFreq = 1268;
constexpr int32_t kRangeInd = 4349;
constexpr int32_t kRangeGrp = 4373;

class datChTest : public ::testing::Test {
 protected:
  datChTest() : image(8192, 0) {}

  uint8_t* At(int32_t offset) { return image.data() + offset; }
  std::vector<uint8_t> Bytes(int32_t offset, int32_t n) const {
    return {image.begin() + offset, image.begin() + offset + n};
  }
  // The range must lie inside the image, since std::copy does not check it.
  void Put(int32_t offset, std::vector<uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + offset);
  }

  std::vector<uint8_t> image;
};

// A conventional entry: 146.5125 MHz receive, 146.0 MHz transmit, CTCSS
// index 12 on receive, DTCS 0x1A5 inverted on transmit, used, time-out
// timer on, lockout 2, power 1, narrow; with bits the record does not use
// set around them.
const std::vector<uint8_t> kChannel = {0x08, 0xBB, 0x9A, 0x74,
                                       0x08, 0xB3, 0xC8, 0x80,  // frequencies
                                       0x1E, 0x0C,              // RX tone: bits 1 to 4 set
                                       0x7B, 0xA5,              // TX tone: DTCS, inverted, bit 8
                                       0x39,                    // 0 0 1 1 10 01
                                       0xD5,                    // narrow, low bits not ours
                                       0x11, 0x22, 0x33, 0x44};
}  // namespace

// In a tone's first byte bit 7 clear means tone on, bit 6 is DTCS, bit 5 inverted, and bit 0 is
// bit 8 of the DTCS code, so 7B A5 gives the inverted code 0x1A5. Byte 12, 0x39, reads from the
// top as used, transmit allowed, scanned, timer 1, lockout 2, power 1.
TEST_F(datChTest, ConvChannelDecodesEveryField) {
  Put(kConv + 18 * 3, kChannel);
  datCh ch(image.data());
  ch.Load(datCh::kConv, 3);
  EXPECT_EQ(ch.Kind, datCh::kConv);
  EXPECT_EQ(ch.Row, 3);
  EXPECT_TRUE(ch.Valid());
  EXPECT_FALSE(ch.TxInhibit());
  EXPECT_TRUE(ch.Narrow());
  EXPECT_TRUE(ch.ScanTag());
  EXPECT_EQ(ch.RxFreq, 146512500);
  EXPECT_EQ(ch.TxFreq, 146000000);
  EXPECT_EQ(ch.Tot, 1);
  EXPECT_EQ(ch.Lockout, 2);
  EXPECT_EQ(ch.RfPower, 1);
  EXPECT_EQ(ch.RxTone.Flags, datChTone::kOn);
  EXPECT_EQ(ch.RxTone.CtcssIndex, 12);
  EXPECT_EQ(ch.RxTone.DtcsCode, 0);
  EXPECT_EQ(ch.TxTone.Flags, datChTone::kOn | datChTone::kDtcs | datChTone::kInverted);
  EXPECT_EQ(ch.TxTone.DtcsCode, 0x1A5);
  EXPECT_EQ(ch.TxTone.CtcssIndex, 0);
}

// The sample has unused bits set, so equal bytes show that the fields are merged into what the
// image already holds. Commit takes no arguments: it writes to the kind and row of the last Load.
// Row 31 is the last of the list.
TEST_F(datChTest, ConvChannelRoundTripLeavesEveryByte) {
  Put(kConv + 18 * 31, kChannel);
  datCh ch(image.data());
  ch.Load(datCh::kConv, 31);
  ch.Commit();
  EXPECT_EQ(Bytes(kConv + 18 * 31, 18), kChannel);
  EXPECT_EQ(ch.RxFreq, 146512500);
}

TEST_F(datChTest, ConvChannelStoresOnlyItsOwnBits) {
  Put(kConv, kChannel);
  datCh ch(image.data());
  ch.Load(datCh::kConv, 0);
  ch.SetValid(false);
  ch.SetTxInhibit(true);
  ch.SetNarrow(false);
  ch.Tot = 0;
  ch.Lockout = 1;
  ch.RfPower = 2;
  ch.RxFreq = 0x01020304;
  ch.TxFreq = 0x05060708;
  ch.RxTone.Flags = datChTone::kDtcs | datChTone::kInverted;  // DTCS 023 inverted, tone off
  ch.RxTone.DtcsCode = 0x13;
  ch.TxTone.Flags = datChTone::kOn;
  ch.TxTone.CtcssIndex = 0x105;  // only the low eight bits are stored
  // Kind 0 stands for the kind the record was loaded with; the block frequency test relies on the
  // same when it stores row 39.
  ch.Store(0, 0);
  const std::vector<uint8_t> expected = {
      0x01, 0x02, 0x03, 0x04, 0x05,
      0x06, 0x07, 0x08, 0xFE, 0x13,  // no tone, DTCS, inverted, bits 1 to 4 kept, bit 8 clear
      0x1A, 0x05,                    // tone on, CTCSS, bits 0 and 5 cleared, bits 1 to 4 kept
      0xE6,                          // 1 1 1 0 01 10
      0x55, 0x11, 0x22, 0x33, 0x44};
  EXPECT_EQ(Bytes(kConv, 18), expected);
  ch.Reload();
  EXPECT_EQ(ch.RxTone.Flags, datChTone::kDtcs | datChTone::kInverted);
  EXPECT_EQ(ch.RxTone.DtcsCode, 0x13);
}

// Power has two bits but its highest value is 2, so the 3 is lowered on load and byte 12 goes from
// FF to FE. The frequency loses bit 31 in the same way, which turns byte 0 into 7F.
TEST_F(datChTest, ConvChannelOfAllOnesLimitsThePower) {
  std::fill(image.begin() + kConv, image.begin() + kConv + 18, 0xFF);
  datCh ch(image.data());
  ch.Load(datCh::kConv, 0);
  EXPECT_FALSE(ch.Valid());
  EXPECT_TRUE(ch.TxInhibit());
  EXPECT_EQ(ch.Tot, 1);
  EXPECT_EQ(ch.Lockout, 3);
  EXPECT_EQ(ch.RfPower, 2);
  EXPECT_EQ(ch.RxFreq, 0x7FFFFFFF);  // bit 31 is not the frequency's
  ch.Store(datCh::kConv, 0);
  EXPECT_EQ(image[kConv + 12], 0xFE);
  EXPECT_EQ(image[kConv + 13], 0xFF);
  EXPECT_EQ(image[kConv + 0], 0x7F);
  EXPECT_EQ(image[kConv + 8], 0xFF);  // no tone, DTCS 0x1FF inverted
  EXPECT_EQ(image[kConv + 9], 0xFF);
}

// Bit 5 of byte 12: set, the channel is scanned.
TEST_F(datChTest, TheScanTagIsBitFiveOfByteTwelve) {
  // The 0xFF cases also meet the power limit: FF ends as FE with the tag kept, and as DE once bit
  // 5 (0x20) is cleared too.
  const struct {
    uint8_t byte12;
    bool scanned;
    bool stored;      // the tag stored back
    uint8_t written;  // byte 12 after the store
  } cases[] = {{0xFF, true, true, 0xFE},   {0xFF, true, false, 0xDE}, {0x39, true, true, 0x39},
               {0x19, false, false, 0x19}, {0x19, false, true, 0x39}, {0x00, false, true, 0x20}};
  for (const auto& c : cases) {
    image[kConv + 18 * 2 + 12] = c.byte12;
    datCh ch(image.data());
    ch.Load(datCh::kConv, 2);
    EXPECT_EQ(ch.ScanTag(), c.scanned) << int(c.byte12);
    ch.SetScanTag(c.stored);
    ch.Store(datCh::kConv, 2);
    EXPECT_EQ(image[kConv + 18 * 2 + 12], c.written) << int(c.byte12) << " " << c.stored;
  }
}

TEST_F(datChTest, AadEntriesBeyondTheCountAreNotValid) {
  // A count of 3 covers rows 0 to 2. In C3 21 the top two bits give type 3 and the low twelve the
  // value 0x321. Row 3 holds type 2 in its bytes but lies beyond the count, so it loads as type 0
  // with its value still read.
  image[kAadCount] = 3;
  Put(kAad + 2 * 2, {0xC3, 0x21});
  Put(kAad + 2 * 3, {0x83, 0x21});
  datCh ch(image.data());
  ch.Load(datCh::kAad, 2);
  EXPECT_EQ(ch.Count, 3);
  EXPECT_TRUE(ch.Valid());
  EXPECT_EQ(ch.AadType, 3);
  EXPECT_EQ(ch.Value, 0x321);
  ch.Load(datCh::kAad, 3);
  EXPECT_FALSE(ch.Valid());
  EXPECT_EQ(ch.AadType, 0);
  EXPECT_EQ(ch.Value, 0x321);
}

TEST_F(datChTest, AadStoreWritesTypeValueAndCount) {
  // The list has 100 rows, so a count of 200 is lowered to 100 on load, and Commit writes that
  // count back along with the entry.
  image[kAadCount] = 200;
  Put(kAad + 2 * 7, {0xFF, 0xFF});
  datCh ch(image.data());
  ch.Load(datCh::kAad, 7);
  EXPECT_EQ(ch.Count, 100);
  ch.Commit();
  EXPECT_EQ(image[kAadCount], 100);
  EXPECT_EQ(Bytes(kAad + 14, 2), (std::vector<uint8_t>{0xC3, 0xFF}));  // bits 5 to 2 cleared
  ch.AadType = 1;
  ch.Value = 0x123;
  ch.Store(datCh::kAad, 7);
  EXPECT_EQ(Bytes(kAad + 14, 2), (std::vector<uint8_t>{0x41, 0x23}));
  ch.AadType = 0;
  ch.Store(datCh::kAad, 7);
  EXPECT_EQ(Bytes(kAad + 14, 2), (std::vector<uint8_t>{0x01, 0x23}));
}

TEST_F(datChTest, PrefNddLoadLimitsEveryValue) {
  // The second case breaks the limits: the count 7 becomes 4, the upper six bits of the first byte
  // are cleared, 12 is lowered to 9 and 0 is raised to 1. The third lowers 15 to 10 and shows
  // that, unlike an AAD entry, one beyond the count is still valid.
  const struct {
    uint8_t count;
    std::vector<uint8_t> entry;
    int32_t loadedCount;
    std::vector<uint8_t> stored;
  } cases[] = {{2, {0x02, 0x34, 5, 3}, 2, {0x02, 0x34, 5, 3}},
               {7, {0xFE, 0x34, 12, 0}, 4, {0x02, 0x34, 9, 1}},
               {0, {0x00, 0x00, 9, 15}, 0, {0x00, 0x00, 9, 10}}};
  for (const auto& c : cases) {
    image[kNddCount] = c.count;
    Put(kNdd + 4, c.entry);
    datCh ch(image.data());
    ch.Load(datCh::kPrefNdd, 1);
    EXPECT_TRUE(ch.Valid());
    EXPECT_EQ(ch.Count, c.loadedCount);
    ch.Commit();
    EXPECT_EQ(image[kNddCount], c.loadedCount);
    EXPECT_EQ(Bytes(kNdd + 4, 4), c.stored);
  }
}

TEST_F(datChTest, BlockFrequencyIsValidWithAChannelNumber) {
  // Channel number 0x012C = 300, the two frequencies, then a signed 16-bit step in which FFFE is
  // -2. Bit 31 of the transmit frequency is kept here, so the value comes out negative.
  const std::vector<uint8_t> entry = {0x01, 0x2C, 0x08, 0xBB, 0x9A, 0x74,
                                      0x88, 0xB3, 0xC8, 0x80, 0xFF, 0xFE};
  Put(kBlockFreq + 12 * 39, entry);
  datCh ch(image.data());
  ch.Load(datCh::kBlockFreq, 39);
  EXPECT_TRUE(ch.Valid());
  EXPECT_EQ(ch.Channel, 300);
  EXPECT_EQ(ch.RxFreq, 146512500);
  EXPECT_EQ(ch.TxFreq, static_cast<int32_t>(0x88B3C880));
  EXPECT_EQ(ch.Step, -2);
  ch.Commit();
  EXPECT_EQ(Bytes(kBlockFreq + 12 * 39, 12), entry);
  ch.Channel = 0;
  ch.Store(0, 39);
  EXPECT_FALSE(ch.Valid());
  EXPECT_EQ(image[kBlockFreq + 12 * 39 + 1], 0);
}

TEST_F(datChTest, CallRangeWithOneEndZeroIsASingleIdent) {
  // An end of 0 takes the value of the other end, so 0 and 0x04D2 are stored as 1234 to 1234. Two
  // zeros mean the entry is not valid.
  const struct {
    uint8_t kind;
    int32_t at;
    std::vector<uint8_t> entry;
    bool valid;
    std::vector<uint8_t> stored;
  } cases[] = {
      {datCh::kRangeInd, kRangeInd, {0x00, 0x00, 0x04, 0xD2}, true, {0x04, 0xD2, 0x04, 0xD2}},
      {datCh::kRangeGrp, kRangeGrp, {0x04, 0xD2, 0x00, 0x00}, true, {0x04, 0xD2, 0x04, 0xD2}},
      {datCh::kRangeInd, kRangeInd, {0x00, 0x00, 0x00, 0x00}, false, {0, 0, 0, 0}},
      {datCh::kRangeGrp, kRangeGrp, {0x00, 0x05, 0x01, 0x00}, true, {0x00, 0x05, 0x01, 0x00}}};
  for (const auto& c : cases) {
    Put(c.at + 4 * 5, c.entry);
    datCh ch(image.data());
    ch.Load(c.kind, 5);
    EXPECT_EQ(ch.Valid(), c.valid);
    EXPECT_EQ(ch.RangeList, c.kind == datCh::kRangeGrp ? 1 : 0);
    ch.Commit();
    EXPECT_EQ(Bytes(c.at + 4 * 5, 4), c.stored);
    EXPECT_EQ(ch.Valid(), c.valid);
  }
}

TEST_F(datChTest, KindsWithoutARecordStoreNothing) {
  Put(kConv + 18 * 2, kChannel);
  for (uint8_t kind : {datCh::kNone, datCh::kCEdit, datCh::kStCall, uint8_t{9}}) {
    datCh ch(image.data());
    ch.Load(kind, 2);
    EXPECT_EQ(ch.RxFreq, 146512500) << int(kind);  // the conventional layout is read
    // Fields are changed before the commit so that a store would alter the image and be noticed.
    ch.RxFreq = 0;
    ch.SetValid(false);
    const std::vector<uint8_t> before = image;
    ch.Commit();
    EXPECT_EQ(image, before) << int(kind);
  }
}

TEST_F(datChTest, RowsOutsideTheListAreNeitherReadNorWritten) {
  std::fill(image.begin(), image.end(), 0xA5);
  // Apart from -1 and 1000, each row is the first one past its list. Row 1000 would start at 608 +
  // 18 * 1000, outside the 8192 bytes of the image. A refused load leaves the defaults, valid with
  // zeros, not values taken from the 0xA5 fill.
  const struct {
    uint8_t kind;
    int32_t row;
  } cases[] = {{datCh::kConv, 32},    {datCh::kConv, -1},      {datCh::kAad, 100},
               {datCh::kPrefNdd, 4},  {datCh::kBlockFreq, 40}, {datCh::kRangeInd, 6},
               {datCh::kRangeGrp, 6}, {datCh::kNone, 1000}};
  for (const auto& c : cases) {
    datCh ch(image.data());
    ch.Load(c.kind, c.row);
    EXPECT_TRUE(ch.Valid()) << int(c.kind) << " " << c.row;
    EXPECT_EQ(ch.RxFreq, 0);
    EXPECT_EQ(ch.Count, 0);
    ch.RxFreq = 1;
    ch.Value = 7;
    ch.Store(c.kind, c.row);
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](uint8_t b) { return b == 0xA5; }))
        << int(c.kind) << " " << c.row;
  }
}

TEST_F(datChTest, ResetKeepsOnlyTheImage) {
  Put(kConv, kChannel);
  std::vector<uint8_t> other(8192, 0xFF);
  datCh ch(image.data());
  ch.Load(datCh::kConv, 0);
  ch.Reset();
  EXPECT_EQ(ch.Kind, datCh::kNone);
  EXPECT_EQ(ch.RxFreq, 0);
  EXPECT_EQ(ch.Flags, datCh::kValid);
  EXPECT_EQ(ch.Image, image.data());
  // The other image is all ones, so bit 7 of byte 12 marks the channel as not valid; the result
  // can only come from the new image.
  ch.SetImage(other.data());
  ch.Load(datCh::kConv, 0);
  EXPECT_FALSE(ch.Valid());
}
