// The clone protocol driver against the simulated radio over a pseudo-terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/CloneFrames.h"
#include "link/cmcCloneDrv.h"
#include "link/cmcComm.h"
#include "support/LiveLink.h"

namespace {

constexpr int32_t kModelCode = 0x2457;

class CloneDrvTest : public LiveLinkTest {
 protected:
  // What a transfer leaves behind when its completion runs; at is the time of that moment, for
  // tests that measure how long something took.
  struct Outcome {
    bool done = false;
    dst_CDrv_Result result;
    uint32_t at = 0;
  };

  void Configure(bool high, int32_t first, int32_t last) {
    driver.SetModelCodes(kModelCode, 0);
    driver.SetAddressRange(first, last);
    driver.UseSpeed(CloneSpeedOf(high), Device());
  }
  // The completion keeps a reference to the outcome, so the outcome must outlive the transfer;
  // tests therefore wait for the end before it goes out of scope.
  cmcCloneDrv::Completion Into(Outcome& outcome) {
    return [this, &outcome](dst_CDrv_Result& result) {
      outcome.done = true;
      outcome.result = result;
      outcome.at = Now();
    };
  }
  // Runs the event loop until the completion has been called. By then the driver must be free for
  // the next start.
  Outcome Wait(Outcome& outcome) {
    RunUntil([&] { return outcome.done; });
    EXPECT_FALSE(driver.IsBusy());
    return outcome;
  }
  Outcome Info(bool high = false) {
    // An identification moves no image data, so the range 1 to 0 is empty.
    Configure(high, 1, 0);
    Outcome outcome;
    EXPECT_TRUE(driver.StartInfo(Into(outcome)));
    return Wait(outcome);
  }
  Outcome Read(bool high) {
    Configure(high, 0, 8191);
    Outcome outcome;
    EXPECT_TRUE(driver.StartRead(Into(outcome)));
    return Wait(outcome);
  }
  Outcome Write(const cmcEeprom& image, bool high, int32_t first) {
    Configure(high, first, 8191);
    Outcome outcome;
    EXPECT_TRUE(driver.StartWrite(image, Into(outcome)));
    return Wait(outcome);
  }
  // The port is closed: the device opens at once, exclusively, for another.
  void ExpectPortClosed() {
    cmcComm other;
    EXPECT_TRUE(other.Open(Device(), "9600,N,8,1"));
  }
  std::vector<cmcRadioSim::Heard> Heard(uint8_t command) const {
    std::vector<cmcRadioSim::Heard> heard;
    for (const auto& h : radio->Log())
      if (h.command == command) heard.push_back(h);
    return heard;
  }
  // The map has one bit for each image byte, 8192 / 8 = 1024 bytes, which must all be full. The
  // last of its 1025 bytes is not looked at.
  static bool WholeMap(const cmcBuff& map) {
    if (map.Length() != 1025) return false;
    for (int32_t i = 0; i < 1024; ++i)
      if (map.At(i) != 0xFF) return false;
    return true;
  }

  cmcCloneDrv driver;
};

TEST_F(CloneDrvTest, ReadsTheRadiosImageByteForByteAtBothSpeeds) {
  const cmcEeprom image = PatternImage(5);
  StartRadio(image);
  // The same radio serves both rounds, so the second read finds it at 38400 and has to bring it
  // down to 9600.
  for (bool high : {true, false}) {
    SCOPED_TRACE(high ? "38400" : "9600");
    const Outcome read = Read(high);
    EXPECT_EQ(read.result.Code, CloneResult::Ok);
    EXPECT_TRUE(read.result.Image.Equals(image));
    EXPECT_TRUE(WholeMap(read.result.ReceivedMap));
    EXPECT_EQ(driver.FrameCount(), 512);
    EXPECT_EQ(radio->Baud(), high ? 38400 : 9600);
  }
}

TEST_F(CloneDrvTest, WritesFromAddress128OrFromZeroAtBothSpeeds) {
  const cmcEeprom before = PatternImage(1);
  const cmcEeprom written = PatternImage(77);
  const struct {
    bool high;
    int32_t first;
  } cases[] = {{true, 128}, {false, 128}, {true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + (c.high ? " at 38400" : " at 9600"));
    StartRadio(before);
    const Outcome write = Write(written, c.high, c.first);
    EXPECT_EQ(write.result.Code, CloneResult::Ok);
    const cmcEeprom& radio_image = radio->Image();
    // Addresses below the first one written must keep the old contents, and the two patterns are
    // there to tell them apart. Each case starts a new radio with the old image.
    for (int32_t a = 0; a < 8192; ++a) {
      const uint8_t expected = a < c.first ? before.GetByte(a) : written.GetByte(a);
      ASSERT_EQ(radio_image.GetByte(a), expected) << "address " << a;
    }
  }
}

TEST_F(CloneDrvTest, TalksAtTheOtherSpeedFirstAndSendsTheRequestsWithTheirPreambles) {
  StartRadio(PatternImage(3));
  EXPECT_EQ(Read(true).result.Code, CloneResult::Ok);
  EXPECT_EQ(Info().result.Code, CloneResult::Ok);
  const auto speed_changes = Heard(CloneFrames::kSpeedChange);
  ASSERT_EQ(speed_changes.size(), 2u);
  // The read asks for 38400 at 9600; the identification asks for 9600 at 38400.
  EXPECT_EQ(speed_changes[0].line_baud, 9600);
  EXPECT_EQ(speed_changes[1].line_baud, 38400);
  for (const auto& change : speed_changes) EXPECT_TRUE(change.understood);
  const auto reads = Heard(CloneFrames::kReadRequest);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].line_baud, 38400);
  // 48 bytes of the request preamble and the frame's own two; at the low speed below it is 12 + 2
  // = 14.
  EXPECT_EQ(reads[0].leading_fe, 50);
  const auto idents = Heard(CloneFrames::kIdentRequest);
  ASSERT_EQ(idents.size(), 1u);
  EXPECT_EQ(idents[0].line_baud, 9600);
  EXPECT_EQ(idents[0].leading_fe, 14);
}

TEST_F(CloneDrvTest, ARadioAtTheTransferSpeedIgnoresTheFrameAtTheOther) {
  StartRadio(PatternImage(3));
  EXPECT_EQ(Info().result.Code, CloneResult::Ok);  // the radio stays at 9600
  const auto changes = Heard(CloneFrames::kSpeedChange);
  ASSERT_EQ(changes.size(), 1u);
  // The driver sends its speed change at 38400 without knowing that the radio is at 9600 already.
  // The radio cannot make sense of it, and the identification still succeeds.
  EXPECT_EQ(changes[0].line_baud, 38400);
  EXPECT_FALSE(changes[0].understood);
  EXPECT_EQ(radio->Baud(), 9600);
}

TEST_F(CloneDrvTest, AWriteSends504FramesFrom0x0080AndCountsThemInTheEndFrame) {
  StartRadio(PatternImage(0));
  EXPECT_EQ(Write(PatternImage(9), true, 128).result.Code, CloneResult::Ok);
  const auto data = Heard(CloneFrames::kData);
  // From 128 to 8191 there are 8064 bytes, 504 frames of 16, the last of them at 0x1FF0.
  ASSERT_EQ(data.size(), 504u);
  EXPECT_EQ(data.front().text.substr(0, 6), "008010");
  EXPECT_EQ(data.back().text.substr(0, 6), "1FF010");
  EXPECT_EQ(data.front().leading_fe, 14);  // 12 of the data preamble and the frame's own two
  const auto ends = Heard(CloneFrames::kEndOfData);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].text, "Velk Inc.F8");
}

TEST_F(CloneDrvTest, NoAnswerTimesOutAfterASecondWithThePortClosed) {
  cmcRadioSim::Options silent;
  silent.silent = true;
  StartRadio(PatternImage(0), silent);
  Configure(false, 1, 0);
  Outcome outcome;
  ASSERT_TRUE(driver.StartInfo(Into(outcome)));
  const uint32_t start = Now();
  Wait(outcome);
  EXPECT_EQ(outcome.result.Code, CloneResult::Timeout);
  // The bound is a lower one only, as a busy machine may notice the end later.
  EXPECT_GE(outcome.at - start, 1000u);
  ExpectPortClosed();
}

TEST_F(CloneDrvTest, ReadFaultsEndTheReadWithTheirCode) {
  const struct {
    const char* name;
    void (*set)(cmcRadioSim::Options&);
    CloneResult code;
  } cases[] = {
      {"end count", [](cmcRadioSim::Options& o) { o.end_count = 1; }, CloneResult::EndCount},
      {"bad checksum", [](cmcRadioSim::Options& o) { o.bad_checksum = 100; }, CloneResult::Format},
      {"lower case", [](cmcRadioSim::Options& o) { o.lower_case = 7; }, CloneResult::Format},
      {"quiet mid-read", [](cmcRadioSim::Options& o) { o.stop_after = 200; }, CloneResult::Timeout},
      {"garbage between frames", [](cmcRadioSim::Options& o) { o.garbage = true; },
       CloneResult::Ok},
  };
  // Each fault gets a fresh radio and a whole read. Bytes between frames are no fault and leave
  // the result at Ok, and the port must be closed however the read ended.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cmcRadioSim::Options options;
    c.set(options);
    StartRadio(PatternImage(2), options);
    const Outcome read = Read(false);
    EXPECT_EQ(read.result.Code, c.code);
    ExpectPortClosed();
  }
}

// The radio sends its memory once, in ascending order: a frame that comes
// again, or after the one that follows it, fails the read as malformed at
// that frame, and the port is closed.
TEST_F(CloneDrvTest, ARepeatedOrLateFrameFailsTheReadAsMalformed) {
  // A repeated frame 40 fails after frames 0 to 40, which makes 41 taken. With frame 40 held back
  // behind 41, frames 0 to 39 and 41 are taken, again 41: the gap itself is accepted, and the
  // failure comes with the frame that goes backwards. A second last frame spoils even a read that
  // already has all 512.
  const struct {
    const char* name;
    void (*set)(cmcRadioSim::Options&);
    int32_t accepted;  // the frames taken before the one that fails
  } cases[] = {
      {"first frame twice", [](cmcRadioSim::Options& o) { o.duplicate = 0; }, 1},
      {"frame 40 twice", [](cmcRadioSim::Options& o) { o.duplicate = 40; }, 41},
      {"last frame twice", [](cmcRadioSim::Options& o) { o.duplicate = 511; }, 512},
      {"first frame after the second", [](cmcRadioSim::Options& o) { o.reorder = 0; }, 1},
      {"frame 40 after frame 41", [](cmcRadioSim::Options& o) { o.reorder = 40; }, 41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cmcRadioSim::Options options;
    c.set(options);
    StartRadio(PatternImage(2), options);
    const Outcome read = Read(false);
    EXPECT_EQ(read.result.Code, CloneResult::Format);
    EXPECT_EQ(driver.FrameCount(), c.accepted);
    ExpectPortClosed();
  }
}

TEST_F(CloneDrvTest, AMissingFrameLeavesAGapInTheReceivedMap) {
  cmcRadioSim::Options options;
  options.drop_frame = 40;
  StartRadio(PatternImage(2), options);
  const Outcome read = Read(false);
  EXPECT_EQ(read.result.Code, CloneResult::Ok);  // the radio counted only what it sent
  ASSERT_EQ(read.result.ReceivedMap.Length(), 1025);
  // Frame 40 starts at address 640, and with eight addresses to a map byte its bits begin in byte
  // 80. The result code says nothing of the gap, so whoever uses the image has to look at the map.
  EXPECT_EQ(read.result.ReceivedMap.At(40 * 16 / 8), 0);
  EXPECT_FALSE(WholeMap(read.result.ReceivedMap));
}

TEST_F(CloneDrvTest, AnEndAcknowledgementOtherThan00FailsTheWrite) {
  cmcRadioSim::Options options;
  options.ack = 1;
  StartRadio(PatternImage(2), options);
  EXPECT_EQ(Write(PatternImage(4), true, 128).result.Code, CloneResult::WriteEnd);
}

TEST_F(CloneDrvTest, ARadioOfAnotherModelIsReportedInTheResult) {
  cmcRadioSim::Options options;
  options.wrong_model = true;
  options.map_revision = 4;
  cmcRadioSim& sim = StartRadio(PatternImage(2), options);
  const Outcome info = Info();
  // The driver does not compare the model with the one it was given; it reports Ok with the code
  // it received, and judging that is up to the caller.
  EXPECT_EQ(info.result.Code, CloneResult::Ok);
  EXPECT_EQ(info.result.ModelCode, 0x2458);
  const std::vector<uint8_t> block = sim.IdentBlock();
  ASSERT_EQ(info.result.IdentBlock.Length(), static_cast<int32_t>(block.size()));
  EXPECT_EQ(info.result.IdentBlock.At(0), 52);
  EXPECT_EQ(info.result.IdentBlock.At(35), 4);
}

TEST_F(CloneDrvTest, ACancelledReadStopsAtTheNextStepAndClosesThePort) {
  cmcRadioSim::Options paced;
  paced.pace = true;
  StartRadio(PatternImage(2), paced);
  Configure(false, 0, 8191);
  Outcome outcome;
  ASSERT_TRUE(driver.StartRead(Into(outcome)));
  // Cancelling only after 20 frames makes sure that the transfer is under way.
  RunUntil([&] { return driver.FrameCount() >= 20; });
  driver.Cancel();
  const uint32_t cancelled = Now();
  Wait(outcome);
  EXPECT_EQ(outcome.result.Code, CloneResult::Cancel);
  // It ends at the driver's next 10 ms step; the bound leaves room for a busy machine.
  EXPECT_LT(outcome.at - cancelled, 1000u);
  // Far fewer than the 512 frames of a full read, so the transfer was cut short.
  EXPECT_LT(driver.FrameCount(), 100);
  ExpectPortClosed();
}

TEST_F(CloneDrvTest, ABusyOrMissingDeviceFailsWithThePortAndItsReason) {
  StartRadio(PatternImage(2));
  cmcComm holder;
  ASSERT_TRUE(holder.Open(Device(), "9600,N,8,1"));
  const Outcome busy = Info();
  EXPECT_EQ(busy.result.Code, CloneResult::Port);
  EXPECT_EQ(busy.result.PortFailure.kind, SerialDevice::Failure::Busy);
  EXPECT_EQ(busy.result.Device, Device());
  holder.Close();

  // Set up by hand because the helpers use the radio's own device.
  driver.SetModelCodes(kModelCode, 0);
  driver.SetAddressRange(0, 8191);
  driver.UseSpeed(CloneSpeedOf(true), temp.File("no-such-tty"));
  Outcome missing;
  ASSERT_TRUE(driver.StartRead(Into(missing)));
  Wait(missing);
  EXPECT_EQ(missing.result.Code, CloneResult::Port);
  EXPECT_EQ(missing.result.PortFailure.kind, SerialDevice::Failure::NotPresent);
  // Neither attempt got as far as sending the radio a frame.
  EXPECT_TRUE(radio->Log().empty());
}

TEST_F(CloneDrvTest, StartRefusesWhileBusy) {
  StartRadio(PatternImage(2));
  Configure(false, 1, 0);
  Outcome first, second;
  ASSERT_TRUE(driver.StartInfo(Into(first)));
  // A refused start leaves the running transfer alone and never calls its own completion.
  EXPECT_FALSE(driver.StartRead(Into(second)));
  Wait(first);
  EXPECT_FALSE(second.done);
}

}  // namespace

namespace {

// Whatever arrives on the line, a read ends with a result code, and what it
// stored lies inside the image.
TEST_F(CloneDrvTest, ArbitraryBytesFromTheLineEndTheReadWithACode) {
  // The test takes the radio's end of the line itself, and no simulated radio runs.
  ASSERT_TRUE(line.Open()) << line.Error();
  uint32_t seed = 12345;
  // A generator with a fixed start value, so the byte sequence is the same in each run. The
  // arithmetic wraps at 32 bits, and each call yields 15 of them.
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  const char* digits = "0123456789ABCDEF";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    Configure(false, 0, 8191);
    Outcome outcome;
    ASSERT_TRUE(driver.StartRead(Into(outcome)));
    cmcTask noise;
    noise.SetCallback([&](cmcTask&) {
      std::vector<uint8_t> bytes;
      for (int i = 0, n = static_cast<int>(next() % 64); i < n; ++i) {
        // Pure noise would seldom form a frame, so frame starts, hexadecimal digits and end bytes
        // are mixed in to get past the collector and into the driver's decoding.
        switch (next() % 4) {
          case 0:
            bytes.push_back(static_cast<uint8_t>(next()));
            break;  // anything
          case 1:
            bytes.insert(bytes.end(),
                         {0xFE, 0xFE, 0xEF, 0xEE, static_cast<uint8_t>(0xE4 + next() % 2)});
            break;
          case 2:
            bytes.push_back(static_cast<uint8_t>(digits[next() % 16]));
            break;
          default:
            bytes.push_back(0xFD);
            break;
        }
      }
      line.Write(bytes.data(), static_cast<int32_t>(bytes.size()));
    });
    noise.SetInterval(1);
    Wait(outcome);
    // Stops the noise before the line is emptied, so that none of it runs on into the clean-up.
    noise.SetInterval(-1);
    EXPECT_NE(outcome.result.Code, CloneResult::Port);
    // A read that ends early may hold a shorter map, but never one longer than that of a full
    // image.
    EXPECT_LE(outcome.result.ReceivedMap.Length(), 1025);
    uint8_t drain[4096];
    // Takes what the driver sent in this round off the line, so that it does not pile up over the
    // rounds.
    while (line.Read(drain, sizeof drain) > 0) {
    }
  }
}

}  // namespace
