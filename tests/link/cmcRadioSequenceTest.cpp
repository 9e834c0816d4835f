// Simulated radios connected one after another at one link path, driven by
// the clone protocol driver as the program would drive them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "link/cmcCloneDrv.h"
#include "link/cmcRadioSequence.h"
#include "support/LiveLink.h"

namespace {

constexpr int32_t kModelCode = 0x2457;
constexpr int32_t kSerialAt = 37;  // in the identification block
constexpr int32_t kGraceMs = 300;
constexpr int32_t kGapMs = 250;

// Play starts the sequence at a link path in the test's temporary directory, and each transfer
// opens that same path through the one driver. The tests then compare the time, the connected
// position and the image bytes, never the sequence's inner state.
class RadioSequenceTest : public LiveLinkTest {
 protected:
  struct Outcome {
    // Set by the completion alone; until then result holds only its defaults.
    bool done = false;
    dst_CDrv_Result result;
  };
  struct Written {
    std::string serial;
    uint8_t first;  // the first written byte of the image
  };

  // The options are taken by value, so a test can still use its own copy afterwards. Serials and
  // the written callback are always replaced here. Pattern 1 is what a radio holds before its
  // first write.
  cmcRadioSequence& Play(std::vector<std::string> serials,
                         cmcRadioSequence::Options options = Fast()) {
    options.serials = std::move(serials);
    options.written = [this](const std::string& serial, const cmcEeprom& image) {
      written.push_back({serial, image.GetByte(kFirst)});
    };
    sequence = std::make_unique<cmcRadioSequence>(Link(), PatternImage(1), std::move(options));
    EXPECT_TRUE(sequence->Start()) << sequence->Error();
    return *sequence;
  }
  static cmcRadioSequence::Options Fast() {
    cmcRadioSequence::Options options;
    options.grace_ms = kGraceMs;
    options.gap_ms = kGapMs;
    return options;
  }
  std::string Link() const { return temp.File("radio"); }

  // One transfer over the range, started by start, until it completes.
  Outcome Run(int32_t first, int32_t last,
              const std::function<bool(cmcCloneDrv::Completion)>& start) {
    // Model, range and speed are set afresh for each transfer, so none depends on what the one
    // before it left in the driver.
    driver.SetModelCodes(kModelCode, 0);
    driver.SetAddressRange(first, last);
    driver.UseSpeed(CloneSpeedOf(true), Link());
    Outcome outcome;
    EXPECT_TRUE(start([&outcome](dst_CDrv_Result& r) {
      outcome.done = true;
      outcome.result = r;
    }));
    // The completion writes into the local outcome by reference, so the function has to wait for
    // it before returning.
    RunUntil([&] { return outcome.done; });
    return outcome;
  }
  Outcome Info() {
    // A first address above the last makes the range empty: only the identification is wanted, no
    // image bytes.
    return Run(1, 0,
               [this](cmcCloneDrv::Completion done) { return driver.StartInfo(std::move(done)); });
  }
  Outcome Read() {
    return Run(0, 8191,
               [this](cmcCloneDrv::Completion done) { return driver.StartRead(std::move(done)); });
  }
  Outcome Write(const cmcEeprom& image) {
    // The image is captured by reference, which is enough for a temporary such as PatternImage(7):
    // it lives until the caller's whole expression, and with it the transfer, has ended.
    return Run(kFirst, kLast, [this, &image](cmcCloneDrv::Completion done) {
      return driver.StartWrite(image, std::move(done));
    });
  }
  static std::string SerialOf(const Outcome& info) {
    const cmcBuff& block = info.result.IdentBlock;
    // The serial takes bytes 37 to 44, so a block shorter than 45 bytes, as after a failed
    // identification, gives an empty text instead of a read past its end.
    if (block.Length() < kSerialAt + 8) return {};
    return {reinterpret_cast<const char*>(block.Bytes()) + kSerialAt, 8};
  }
  // Runs until the radio at this position is connected (-1: none is); the time then.
  uint32_t UntilConnected(int32_t position) {
    RunUntil([&] { return sequence->Connected() == position; }, 10000);
    return Now();
  }

  // A write of a few frames: the program sends no faster than the line carries.
  static constexpr int32_t kFirst = 128;
  // Both ends belong to the range, 256 bytes in all. The tests tell images apart by the byte at
  // kFirst, so that address has to stay inside the written range.
  static constexpr int32_t kLast = 383;
  cmcCloneDrv driver;
  std::unique_ptr<cmcRadioSequence> sequence;
  std::vector<Written> written;
};

TEST_F(RadioSequenceTest, AWrittenRadioLeavesAfterTheGraceAndTheNextComesAfterTheGap) {
  Play({"0A100001", "0A100002"});
  EXPECT_EQ(SerialOf(Info()), "0A100001");
  ASSERT_EQ(Write(PatternImage(7)).result.Code, CloneResult::Ok);
  const uint32_t written_at = Now();
  const uint32_t left_at = UntilConnected(-1);
  // The time is noted only after the driver has reported the write, perhaps a little after the
  // grace began, hence the 20 ms of slack. There is no upper bound, so a slow machine does not
  // fail the test.
  EXPECT_GE(left_at - written_at, static_cast<uint32_t>(kGraceMs) - 20);

  // Between the two the port is gone: the program's usual port error.
  const Outcome between = Info();
  EXPECT_EQ(between.result.Code, CloneResult::Port);
  EXPECT_EQ(between.result.PortFailure.kind, SerialDevice::Failure::NotPresent);

  const uint32_t next_at = UntilConnected(1);
  EXPECT_GE(next_at - left_at, static_cast<uint32_t>(kGapMs) - 20);
  EXPECT_EQ(SerialOf(Info()), "0A100002");
}

TEST_F(RadioSequenceTest, AReadAfterTheWriteKeepsTheRadioUntilTheGraceHasPassedAgain) {
  // A grace long enough that a loaded machine starts the read within it.
  cmcRadioSequence::Options options = Fast();
  options.grace_ms = kGraceMs * 5;
  Play({"0A100001", "0A100002"}, options);
  ASSERT_EQ(Write(PatternImage(7)).result.Code, CloneResult::Ok);
  const uint32_t written_at = Now();
  // Letting a third of the grace pass first, 500 of 1500 ms, separates the two cases: a grace
  // still counted from the write would end well before 1480 ms after the read.
  RunUntil([&] { return Now() - written_at >= static_cast<uint32_t>(options.grace_ms) / 3; });
  const Outcome verify = Read();
  ASSERT_EQ(verify.result.Code, CloneResult::Ok);
  EXPECT_EQ(verify.result.Image.GetByte(kFirst), PatternImage(7).GetByte(kFirst));
  const uint32_t read_at = Now();
  EXPECT_EQ(sequence->Connected(), 0);
  EXPECT_GE(UntilConnected(-1) - read_at, static_cast<uint32_t>(options.grace_ms) - 20);
}

TEST_F(RadioSequenceTest, IdentificationPollsDoNotKeepAWrittenRadio) {
  Play({"0A100001", "0A100002"});
  ASSERT_EQ(Write(PatternImage(7)).result.Code, CloneResult::Ok);
  const uint32_t written_at = Now();
  // The polls come about 100 ms apart, well within the grace of 300. If they renewed it the radio
  // would never leave, and the loop would end at its limit of 900 ms with position 0 still
  // connected.
  while (sequence->Connected() == 0 && Now() - written_at < kGraceMs * 3) {
    Info();
    const uint32_t polled_at = Now();
    RunUntil([&] { return Now() - polled_at >= kGraceMs / 3; });
  }
  // Either the gap (-1) or the next radio (1) will do, since the loop may notice the departure
  // late.
  EXPECT_NE(sequence->Connected(), 0);
}

TEST_F(RadioSequenceTest, ARepeatedRadioKeepsTheImageItWasWrittenWith) {
  Play({"0A100001", "0A100002", "0A100001"});
  ASSERT_EQ(Write(PatternImage(7)).result.Code, CloneResult::Ok);
  UntilConnected(1);
  // The second radio starts from the first image given to the sequence, not from what its
  // predecessor was written with.
  EXPECT_EQ(Read().result.Image.GetByte(kFirst), PatternImage(1).GetByte(kFirst));
  ASSERT_EQ(Write(PatternImage(9)).result.Code, CloneResult::Ok);
  UntilConnected(2);
  const Outcome again = Read();
  // Images are kept by serial, not by position: the third place has the first radio's serial, so
  // it shows pattern 7 and not the 9 written just before.
  EXPECT_EQ(again.result.Image.GetByte(kFirst), PatternImage(7).GetByte(kFirst));
  EXPECT_EQ(sequence->ImageOf("0A100002").GetByte(kFirst), PatternImage(9).GetByte(kFirst));
  // Only the two writes are reported; the reads and the return of the first radio add nothing.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].serial, "0A100001");
  EXPECT_EQ(written[0].first, PatternImage(7).GetByte(kFirst));
  EXPECT_EQ(written[1].serial, "0A100002");
  EXPECT_EQ(written[1].first, PatternImage(9).GetByte(kFirst));
}

TEST_F(RadioSequenceTest, TheFaultsBelongToTheRadioAtTheirPositionAlone) {
  cmcRadioSequence::Options options = Fast();
  // No radio is written here, so it is the stay that makes each one leave and lets the test reach
  // all three positions.
  options.stay_ms = 200;
  options.radio.wrong_model = true;
  // Positions count from 0, so this is the second radio, the one expected to answer with 0x2458.
  options.faulty = 1;
  Play({"0A100001", "0A100002", "0A100003"}, options);
  const std::vector<int32_t> models = {kModelCode, 0x2458, kModelCode};
  for (int32_t position = 0; position < 3; ++position) {
    UntilConnected(position);
    const Outcome info = Info();
    EXPECT_EQ(info.result.ModelCode, models[static_cast<size_t>(position)]) << position;
  }
}

TEST_F(RadioSequenceTest, AnUnwrittenRadioLeavesAfterItsStayAndTheLastEndsTheSequence) {
  cmcRadioSequence::Options options = Fast();
  options.stay_ms = 400;
  Play({"0A100001", "0A100002"}, options);
  const uint32_t connected_at = Now();
  EXPECT_EQ(SerialOf(Info()), "0A100001");
  EXPECT_GE(UntilConnected(-1) - connected_at, 380u);
  // A gap and the end both show as -1 in Connected; IsOver tells them apart.
  EXPECT_FALSE(sequence->IsOver());
  UntilConnected(1);
  // With no radio left to come, the sequence ends once the last one has gone, and the link then
  // gives the same port error as in a gap.
  RunUntil([&] { return sequence->IsOver(); }, 10000);
  EXPECT_EQ(sequence->Connected(), -1);
  EXPECT_EQ(Info().result.Code, CloneResult::Port);
  EXPECT_TRUE(written.empty());
}

TEST_F(RadioSequenceTest, TheLastRadioStaysWhenAsked) {
  cmcRadioSequence::Options options = Fast();
  options.last_stays = true;
  Play({"0A100001"}, options);
  ASSERT_EQ(Write(PatternImage(7)).result.Code, CloneResult::Ok);
  const uint32_t written_at = Now();
  // Two graces, 600 ms, so a radio that left after its write in the usual way would be gone by
  // now.
  RunUntil([&] { return Now() - written_at >= kGraceMs * 2; });
  EXPECT_EQ(sequence->Connected(), 0);
  EXPECT_EQ(SerialOf(Info()), "0A100001");
}

TEST_F(RadioSequenceTest, ARadioThatHangsUpHasLeftAndTheNextComes) {
  cmcRadioSequence::Options options = Fast();
  options.radio.hang_up = 100;
  options.faulty = 0;
  Play({"0A100001", "0A100002"}, options);
  // The port goes away in the middle of a transfer, which is PortLost; Port is the result when it
  // cannot be opened at all.
  EXPECT_EQ(Read().result.Code, CloneResult::PortLost);
  // Nothing was written and no stay was set, so the hang-up alone brings the next radio on.
  UntilConnected(1);
  EXPECT_EQ(Read().result.Code, CloneResult::Ok);
}

}  // namespace
