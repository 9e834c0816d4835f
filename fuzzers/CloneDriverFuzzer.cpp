// The clone protocol driver over a real pseudo-terminal, on received bytes
// that the input makes up: for a read, a sequence of data frames that are
// valid or carry one defect each (being out of order among them), garbage
// between them and end frames; for an identification or a write, whatever
// bytes the input holds after the request or the end frame. Every accepted
// transfer ends with exactly one result and the port closed. A read's result
// is the one the frames call for, and its image and received map hold
// exactly the valid frames before the first defect or end frame.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzFindings.h"
#include "FuzzMessageBox.h"
#include "doubles/ManualPacer.h"
#include "doubles/VirtualClock.h"
#include "link/CloneSpeeds.h"
#include "link/cmcCloneDrv.h"
#include "link/cmcComm.h"
#include "platform/Platform.h"
#include "platform/PseudoTerminal.h"

namespace {

constexpr int32_t kModelCode = 0x2457;
constexpr int32_t kStepMs = 10;
constexpr int kMaxSteps = 20000;     // a transfer that takes longer hangs
constexpr size_t kMaxStream = 6000;  // received bytes of one read
constexpr int kMaxChunks = 40;       // so that feeding alone never takes a time-out

using Bytes = std::vector<uint8_t>;

// The radio's side of the line: what the driver sent, and the bytes handed
// back to it, a chunk per step.
class Peer {
 public:
  explicit Peer(PseudoTerminal& line) : line_(line) {}

  void Listen() {
    uint8_t buffer[4096];
    for (int32_t n; (n = line_.Read(buffer, sizeof buffer)) > 0;)
      heard_.insert(heard_.end(), buffer, buffer + n);
  }
  // Whether the driver has sent a frame to the radio with the command.
  bool Heard(uint8_t command) const {
    const uint8_t head[] = {0xEE, 0xEF, command};
    return std::search(heard_.begin(), heard_.end(), head, head + 3) != heard_.end();
  }
  void Queue(const Bytes& bytes, size_t chunk) {
    queued_.insert(queued_.end(), bytes.begin(), bytes.end());
    chunk_ = std::max<size_t>(chunk, 1);
  }
  // Hands the next chunk to the line, as much as it takes.
  void Feed() {
    const size_t n = std::min(chunk_, queued_.size() - sent_);
    if (n > 0)
      sent_ += static_cast<size_t>(
          std::max(line_.Write(queued_.data() + sent_, static_cast<int32_t>(n)), 0));
  }
  size_t Fed() const { return sent_; }

 private:
  PseudoTerminal& line_;
  Bytes heard_;
  Bytes queued_;
  size_t sent_ = 0;
  size_t chunk_ = 1;
};

void AppendHex(std::string& text, uint32_t value, int digits) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%0*X", digits, value);
  text += hex;
}

// A read's received bytes, and what the driver must make of them.
struct ReadScript {
  Bytes stream;
  CloneResult code =
      CloneResult::Timeout;  // without an end frame or a defect, the time-out ends it
  bool ended = false;
  int32_t frames = 0;
  // The radio sends its memory once, in ascending order: a valid frame that
  // starts below the end of the one before it is out of order.
  int32_t next = 0;
  cmcEeprom image;
  std::vector<bool> covered;
};

// The defects a data frame can carry; each makes the read end with the code.
enum Defect {
  kNone,
  kLowerCase,
  kOddLength,
  kWrongCount,
  kWrongChecksum,
  kOutside,
  kWrongSender,
  kTooShort,
  kTooLong,
  kDefects
};

void AppendFrame(Bytes& stream, int preamble, uint8_t receiver, uint8_t sender, uint8_t command,
                 const std::string& text) {
  stream.insert(stream.end(), static_cast<size_t>(preamble), 0xFE);
  stream.insert(stream.end(), {0xFE, receiver, sender, command});
  stream.insert(stream.end(), text.begin(), text.end());
  stream.push_back(0xFD);
}

// One data frame for the range first to last, with the defect; applies a valid one.
void AddDataFrame(FuzzedDataProvider& in, int32_t first, int32_t last, ReadScript& script) {
  const Defect defect = in.ConsumeBool()
                            ? kNone
                            : static_cast<Defect>(in.ConsumeIntegralInRange<int>(1, kDefects - 1));
  int32_t count = in.ConsumeBool() ? 16 : in.ConsumeIntegralInRange(0, 254);
  if (defect == kTooLong) count = 255;
  const int32_t span = last - first + 1;
  if (defect != kOutside && defect != kTooLong) count = std::min(count, span);
  const int32_t highest = first + std::max(span - count, 0);
  const int32_t lowest = in.ConsumeBool() && script.next <= highest ? script.next : first;
  int32_t address = in.ConsumeIntegralInRange(lowest, highest);
  if (defect == kOutside) {
    count = std::max(count, 1);
    address = in.ConsumeBool() && first > 0
                  ? in.ConsumeIntegralInRange(std::max(first - count, 0), first - 1)
                  : in.ConsumeIntegralInRange(std::max(last - count + 2, 0), 0xFFFF);
  }
  Bytes data = in.ConsumeBytes<uint8_t>(static_cast<size_t>(count));
  data.resize(static_cast<size_t>(count), 0);
  const int32_t written_count = defect == kWrongCount ? (count + 1) % 256 : count;
  uint32_t sum = static_cast<uint32_t>((address >> 8) + (address & 0xFF) + written_count);
  std::string text;
  AppendHex(text, static_cast<uint32_t>(address), 4);
  AppendHex(text, static_cast<uint32_t>(written_count), 2);
  for (uint8_t b : data) {
    AppendHex(text, b, 2);
    sum += b;
  }
  AppendHex(text, (0x100 - (sum & 0xFF) + (defect == kWrongChecksum ? 1 : 0)) & 0xFF, 2);
  if (defect == kLowerCase)
    text[in.ConsumeIntegralInRange<size_t>(0, text.size() - 1)] =
        'a' + in.ConsumeIntegralInRange(0, 5);
  if (defect == kOddLength) text.pop_back();
  if (defect == kTooShort) text.resize(in.ConsumeIntegralInRange<size_t>(0, 7));
  const uint8_t sender = defect == kWrongSender ? 0xEF : 0xEE;
  const uint8_t receiver = defect == kWrongSender ? 0xEE : 0xEF;
  AppendFrame(script.stream, in.ConsumeIntegralInRange(0, 3), receiver, sender, 0xE4, text);
  if (defect != kNone || address < script.next) {
    script.code = defect == kOutside ? CloneResult::Address : CloneResult::Format;
    script.ended = true;
    return;
  }
  script.next = address + count;
  ++script.frames;
  for (int32_t i = 0; i < count; ++i) {
    script.image.SetByte(address + i, data[static_cast<size_t>(i)]);
    script.covered[static_cast<size_t>(address + i)] = true;
  }
}

void AddEndFrame(FuzzedDataProvider& in, ReadScript& script) {
  std::string text = "Velk Inc.";
  int32_t count = script.frames % 256;
  script.code = CloneResult::Ok;
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      count = (count + in.ConsumeIntegralInRange(1, 255)) % 256;
      script.code = CloneResult::EndCount;
      break;
    case 1:
      text[in.ConsumeIntegralInRange(0, 8)] ^= 0x20;
      script.code = CloneResult::Format;
      break;
    default:
      break;
  }
  AppendHex(text, static_cast<uint32_t>(count), 2);
  AppendFrame(script.stream, in.ConsumeIntegralInRange(0, 3), 0xEF, 0xEE, 0xE5, text);
  script.ended = true;
}

ReadScript MakeReadScript(FuzzedDataProvider& in, int32_t first, int32_t last) {
  ReadScript script;
  script.next = first;
  script.image.SetSize(last + 1);
  script.covered.assign(static_cast<size_t>(last + 1), false);
  while (!script.ended && in.remaining_bytes() > 0 && script.stream.size() < kMaxStream) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0: {  // garbage: nothing that starts or ends a frame
        for (uint8_t b : in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 64)))
          script.stream.push_back(b == 0xFE || b == 0xFD ? 0x00 : b);
        break;
      }
      case 1: {  // a frame that never ends
        script.stream.push_back(0xFE);
        script.stream.insert(script.stream.end(), 530, 0x30);
        script.code = CloneResult::Format;
        script.ended = true;
        break;
      }
      case 2:
        AddEndFrame(in, script);
        break;
      default:
        AddDataFrame(in, first, last, script);
        break;
    }
  }
  return script;
}

struct Fixture {
  Fixture() {
    FatalErrorsAreFindings();
    Platform::SetMessages(&boxes);
    Platform::SetClock(&clock);
    Platform::SetPacing(&pacer);
  }

  FuzzMessageBox boxes;
  VirtualClock clock;
  ManualPacer pacer{clock};
};

// Runs the transfer to its end; feeding starts once the driver has sent the
// command. Bytes handed over but not yet taken by the driver let real time
// pass before the next step, so that the line delivers them before any
// time-out can run out.
// A write counts the bytes it sent, not those it received: while its
// acknowledgement is being fed, every step waits.
int RunTransfer(Fixture& fixture, cmcCloneDrv& driver, Peer& peer, uint8_t start_command,
                bool counts_received, const int& results, int cancel_at) {
  bool feeding = false;
  for (int step = 0; step < kMaxSteps; ++step) {
    if (step == cancel_at) driver.Cancel();
    peer.Listen();
    if (!feeding && peer.Heard(start_command)) feeding = true;
    if (feeding) peer.Feed();
    const bool undelivered =
        !counts_received || peer.Fed() > static_cast<size_t>(driver.ByteCount());
    if (driver.IsBusy() && (!feeding || undelivered)) usleep(20);
    fixture.pacer.RunFor(kStepMs);
    if (results > 0) {
      fixture.pacer.RunFor(20 * kStepMs);  // nothing more may come
      return step;
    }
  }
  return kMaxSteps;
}

void CheckRead(const dst_CDrv_Result& result, const ReadScript& script, const cmcCloneDrv& driver) {
  if (result.Code != script.code)
    Finding(std::string("the read ended with ") + CloneResultName(result.Code) +
            " where its frames call for " + CloneResultName(script.code));
  if (!result.Image.Equals(script.image))
    Finding("the read's image holds other bytes than its valid frames");
  if (driver.FrameCount() != script.frames)
    Finding("the read counted other frames than the valid ones");
  for (int32_t a = 0; a < result.ReceivedMap.Length() * 8; ++a) {
    const bool marked = (result.ReceivedMap.At(a / 8) >> (a % 8)) & 1;
    const bool covered =
        a < static_cast<int32_t>(script.covered.size()) && script.covered[static_cast<size_t>(a)];
    if (marked != covered)
      Finding("the received map marks address " + std::to_string(a) + " wrongly");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  FuzzedDataProvider in(data, size);
  PseudoTerminal line;
  if (!line.Open()) Finding("no pseudo-terminal: " + line.Error());
  Peer peer(line);

  const int kind = in.ConsumeIntegralInRange(0, 7);
  const bool high = in.ConsumeBool();
  const int cancel_at =
      in.ConsumeIntegralInRange(0, 7) == 0 ? in.ConsumeIntegralInRange(0, 200) : -1;
  cmcCloneDrv driver;
  driver.SetModelCodes(kModelCode, 0);

  int results = 0;
  dst_CDrv_Result result;
  auto done = [&](dst_CDrv_Result& r) {
    ++results;
    result = r;
  };
  uint8_t start_command = 0xE2;
  ReadScript script;
  bool valid_ack = false;
  if (kind <= 5) {
    const int32_t last = in.ConsumeIntegralInRange(0, 8191);
    const int32_t first = in.ConsumeIntegralInRange(0, last);
    driver.SetAddressRange(first, last);
    driver.UseSpeed(CloneSpeedOf(high), line.DevicePath());
    script = MakeReadScript(in, first, last);
    peer.Queue(script.stream, script.stream.size() /
                                  static_cast<size_t>(in.ConsumeIntegralInRange(1, kMaxChunks)));
    if (!driver.StartRead(done)) Finding("an idle driver refused a read");
  } else if (kind == 6) {
    driver.SetAddressRange(1, 0);
    driver.UseSpeed(CloneSpeedOf(high), line.DevicePath());
    start_command = 0xE0;
    const Bytes reply = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 2048));
    peer.Queue(reply, reply.size() / static_cast<size_t>(in.ConsumeIntegralInRange(1, kMaxChunks)));
    if (!driver.StartInfo(done)) Finding("an idle driver refused an identification");
  } else {
    const int32_t first = in.ConsumeIntegralInRange(0, 8191);
    const int32_t last = std::min(8191, first + in.ConsumeIntegralInRange(0, 255));
    driver.SetAddressRange(first, last);
    driver.UseSpeed(CloneSpeedOf(high), line.DevicePath());
    start_command = 0xE5;
    cmcEeprom image;
    image.SetSize(cmcEeprom::kImageSize);
    const Bytes bytes = in.ConsumeBytes<uint8_t>(cmcEeprom::kImageSize);
    image.SetBlock(0, bytes.data(), static_cast<int32_t>(bytes.size()));
    valid_ack = in.ConsumeBool();
    const Bytes ack = valid_ack
                          ? Bytes{0xFE, 0xFE, 0xEF, 0xEE, 0xE6, 0x00, 0xFD}
                          : in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 64));
    peer.Queue(ack, ack.size());
    if (!driver.StartWrite(image, done)) Finding("an idle driver refused a write");
  }
  if (driver.StartRead(done)) Finding("a busy driver accepted a second transfer");

  RunTransfer(fixture, driver, peer, start_command, kind != 7, results, cancel_at);
  if (results != 1) Finding("the transfer ended with " + std::to_string(results) + " results");
  if (driver.IsBusy()) Finding("the driver is busy after its result");
  cmcComm other;
  if (!other.Open(line.DevicePath(), "9600,N,8,1")) Finding("the driver left the port open");
  other.Close();

  const bool cancelled = result.Code == CloneResult::Cancel;
  if (cancelled && cancel_at < 0) Finding("a transfer nobody cancelled ended as cancelled");
  if (kind <= 5 && !cancelled) CheckRead(result, script, driver);
  if (kind == 6 && !cancelled && result.Code != CloneResult::Ok &&
      result.Code != CloneResult::Format && result.Code != CloneResult::Timeout)
    Finding(std::string("an identification ended with ") + CloneResultName(result.Code));
  if (kind == 7 && !cancelled) {
    if (result.Code != CloneResult::Ok && result.Code != CloneResult::WriteEnd &&
        result.Code != CloneResult::Timeout)
      Finding(std::string("a write ended with ") + CloneResultName(result.Code));
    if (valid_ack && result.Code != CloneResult::Ok)
      Finding(std::string("an acknowledged write ended with ") + CloneResultName(result.Code));
  }
  return 0;
}
