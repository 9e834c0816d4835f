/*
 * Checks the text and byte formats of the clone protocol and the collector that cuts a byte stream
 * into frames. Data texts are built and decoded again, and damaged ones must be refused; requests,
 * end texts and speed scripts are compared with literal results. The collector takes one byte at a
 * time and reports when a frame is complete or has grown too long.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/CloneFrames.h"
#include "link/CloneSpeeds.h"
#include "link/cmcFrameCollector.h"

namespace {

const uint8_t* Text(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST(CloneFramesTest, ADataFrameCarriesAddressCountDataAndChecksum) {
  uint8_t data[16];
  for (int i = 0; i < 16; ++i) data[i] = static_cast<uint8_t>(i);
  const std::string text = CloneFrames::DataText(0x0080, data, 16);
  // The checksum makes all bytes add up to a multiple of 256: 00 + 80 + 10 is 0x90, the data adds
  // 0x78, and the sum 0x108 needs F8 to reach 0x200. Decoded, that is 2 + 1 + 16 + 1 = 20 bytes.
  EXPECT_EQ(text, "008010000102030405060708090A0B0C0D0E0FF8");
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(CloneFrames::DecodeDataText(Text(text), static_cast<int32_t>(text.size()), bytes));
  EXPECT_EQ(bytes.size(), 20u);
  EXPECT_EQ(bytes[2], 16);
}

TEST(CloneFramesTest, MalformedDataTextsAreRefused) {
  const std::string good = "008010000102030405060708090A0B0C0D0E0FF8";
  const std::vector<std::string> bad = {
      good.substr(0, good.size() - 1),             // odd
      "008010000102030405060708090a0B0C0D0E0FF8",  // lower case
      "008011000102030405060708090A0B0C0D0E0FF8",  // count
      "008010000102030405060708090A0B0C0D0E0FF9",  // checksum
      "00801G000102030405060708090A0B0C0D0E0FF8",  // not a digit
  };
  std::vector<uint8_t> bytes;
  for (const std::string& text : bad)
    EXPECT_FALSE(CloneFrames::DecodeDataText(Text(text), static_cast<int32_t>(text.size()), bytes))
        << text;
}

TEST(CloneFramesTest, RequestsAndEndTexts) {
  EXPECT_EQ(CloneFrames::Request(0xE0, 0x2457, 0),
            (std::vector<uint8_t>{0xFE, 0xFE, 0xEE, 0xEF, 0xE0, 0x24, 0x57, 0x00, 0x00, 0xFD}));
  // Only the low byte of the frame count is sent: 504 is 0x1F8 and gives F8, 512 is 0x200 and
  // gives 00.
  EXPECT_EQ(CloneFrames::EndText(true, 504), "Velk Inc.F8");
  EXPECT_EQ(CloneFrames::EndText(true, 512), "Velk Inc.00");
  EXPECT_EQ(CloneFrames::EndText(false, 512), "Velk Inc.");
}

TEST(CloneFramesTest, SpeedScriptsTalkAtTheOtherSpeed) {
  EXPECT_EQ(SpeedScript(CloneSpeedOf(true), 0x2457),
            "(9600,N,8,1)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 24570000 01 3039 FD");
  EXPECT_EQ(SpeedScript(CloneSpeedOf(false), 0x2457),
            "(38400,N,8,1)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 24570000 01 3237 FD");
  EXPECT_EQ(CloneSpeedOf(true).request_preamble, 48);
  EXPECT_EQ(CloneSpeedOf(true).data_preamble, 12);
  EXPECT_EQ(CloneSpeedOf(false).request_preamble, 12);
  EXPECT_EQ(CloneSpeedOf(false).data_preamble, 0);
}

std::vector<std::vector<uint8_t>> Collect(const std::vector<uint8_t>& bytes,
                                          int* overlong = nullptr) {
  cmcFrameCollector collector;
  std::vector<std::vector<uint8_t>> frames;
  for (uint8_t b : bytes) {
    const cmcFrameCollector::Event e = collector.Take(b);
    // The frame is copied at once, before the collector takes further bytes. It begins with a
    // single FE and does not contain the closing FD.
    if (e == cmcFrameCollector::kComplete)
      frames.emplace_back(collector.Frame().Bytes(),
                          collector.Frame().Bytes() + collector.Frame().Length());
    if (e == cmcFrameCollector::kOverlong && overlong) ++*overlong;
  }
  return frames;
}

TEST(FrameCollectorTest, GarbageOutsideFramesIsIgnoredAndARunOfFeIsOneStart) {
  // The 55 FD between the frames has no FE before it and yields nothing.
  const auto frames = Collect(
      {0x11, 0x00, 0xFE, 0xFE, 0xFE, 0xEF, 0xEE, 0xE4, 0x41, 0xFD, 0x55, 0xFD, 0xFE, 0xEF, 0xFD});
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], (std::vector<uint8_t>{0xFE, 0xEF, 0xEE, 0xE4, 0x41}));
  EXPECT_EQ(frames[1], (std::vector<uint8_t>{0xFE, 0xEF}));
}

TEST(FrameCollectorTest, AFrameLongerThan521BytesIsDropped) {
  std::vector<uint8_t> bytes = {0xFE};
  bytes.insert(bytes.end(), 520, 0x41);  // 521 with the FE: still a frame
  bytes.push_back(0xFD);
  bytes.push_back(0xFE);
  // With its FE this one has 522 bytes, one too many, and is reported once, not for each excess
  // byte.
  bytes.insert(bytes.end(), 521, 0x41);
  bytes.push_back(0xFD);
  int overlong = 0;
  const auto frames = Collect(bytes, &overlong);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].size(), 521u);
  EXPECT_EQ(overlong, 1);
}

}  // namespace
