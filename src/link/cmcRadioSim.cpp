/*
 * Plays the radio's side of the clone protocol on a pseudo-terminal. Each turn of the worker first
 * receives, then transmits: bytes read from the line wait in arrived_ until they are due, Take
 * builds frames from them, Handle acts on each frame, and the replies gather in outgoing_ until
 * Transmit passes them on. A write is built up in incoming_ and replaces image_ only when its end
 * frame fits. The options put faults into these steps, and pacing holds bytes back for as long as
 * a real line would need.
 */
#include "link/cmcRadioSim.h"

#include <algorithm>
#include <cctype>

#include "link/CloneFrames.h"

namespace {
constexpr int32_t kServiceMs = 1;
constexpr int32_t kChunk = 4096;
// Before a hang-up, bytes go out in pieces of this size, each once the program
// has read the one before, so that the line vanishes where it is meant to.
constexpr int32_t kMeteredPiece = 256;
// A read request is answered with this many frames from address 0 up, whatever range it names.
constexpr int32_t kReadFrames = 512;
constexpr int32_t kModelCode = 0x2457;
constexpr int32_t kOtherModelCode = 0x2458;

// Layout of the identification block, as offsets from its start. The comments fill 2 to 17 and 18
// to 33, right up to the revision at 34; the serial fills 37 to 44.
constexpr int32_t kBlockLength = 52;
constexpr int32_t kComment1 = 2;
constexpr int32_t kComment2 = 18;
constexpr int32_t kCommentLength = 16;
constexpr int32_t kRevision = 34;
constexpr int32_t kMapRevision = 35;
constexpr int32_t kSerialText = 37;
constexpr int32_t kSerialLength = 8;
constexpr int32_t kOption = 46;
constexpr int32_t kModel = 48;
constexpr uint8_t kFirmwareRevision = 0x12;
constexpr uint8_t kOptions = 0x38;  // scrambler (code hopping) and data interface
constexpr uint8_t kCpsModel = 0x10;
constexpr int32_t kImageComment1 = 0x240;
constexpr int32_t kImageComment2 = 0x250;
constexpr int32_t kModelFlag = 3513;

// Holds neither FE nor FD: queued between frames, it can neither start nor end one.
const uint8_t kNoise[] = {0x00, 0x55, 0xAA, 0x13, 0x11, 0x80};

// Returns 0 for a frame of another length or with other characters; the caller then keeps its
// speed.
int32_t SpeedAsked(const cmcBuff& frame) {
  // FE EE EF E8, model code, 00 00 01, two characters, without the FD.
  if (frame.Length() != 11) return 0;
  const uint8_t s1 = frame.At(9);
  const uint8_t s2 = frame.At(10);
  if (s1 == 0x30 && s2 == 0x39) return 38400;
  if (s1 == 0x32 && s2 == 0x37) return 9600;
  return 0;
}

std::vector<uint8_t> Frame(uint8_t command, const std::string& text) {
  std::vector<uint8_t> frame =
      CloneFrames::Head(CloneFrames::kProgram, CloneFrames::kRadio, command);
  frame.insert(frame.end(), text.begin(), text.end());
  frame.push_back(CloneFrames::kEnd);
  return frame;
}

// Adds one to the checksum in the last two hexadecimal digits, so it is certain to differ: 3F
// becomes 40, and FF wraps to 00. The text must end in two such digits; its length stays the same.
std::string WithWrongChecksum(std::string text) {
  const int checksum = std::stoi(text.substr(text.size() - 2), nullptr, 16);
  const char* digits = "0123456789ABCDEF";
  const int wrong = (checksum + 1) & 0xFF;
  text[text.size() - 2] = digits[wrong >> 4];
  text[text.size() - 1] = digits[wrong & 0xF];
  return text;
}

}  // namespace

cmcRadioSim::cmcRadioSim(PseudoTerminal& line, const cmcEeprom& image, Options options)
    : line_(line), options_(std::move(options)) {
  image_.Assign(image);
  worker_.SetCallback([this](cmcTask&) { Service(); });
}

void cmcRadioSim::Start() { worker_.SetInterval(kServiceMs); }

void cmcRadioSim::Stop() { worker_.SetInterval(-1); }

// Bytes without a source stay 0, including comment bytes whose address the image does not have.
// The serial is padded with blanks or cut to eight characters.
std::vector<uint8_t> cmcRadioSim::IdentBlock() const {
  std::vector<uint8_t> block(kBlockLength, 0);
  block[0] = kBlockLength;
  const auto copy = [&](int32_t to, int32_t from, int32_t length) {
    for (int32_t i = 0; i < length && image_.IsValidAddress(from + i); ++i)
      block[to + i] = image_.GetByte(from + i);
  };
  copy(kComment1, kImageComment1, kCommentLength);
  copy(kComment2, kImageComment2, kCommentLength);
  block[kRevision] = kFirmwareRevision;
  block[kMapRevision] = static_cast<uint8_t>(options_.map_revision);
  std::string serial = options_.serial;
  serial.resize(kSerialLength, ' ');
  std::copy(serial.begin(), serial.end(), block.begin() + kSerialText);
  block[kOption] = kOptions;
  const bool cps = image_.IsValidAddress(kModelFlag) && image_.GetByte(kModelFlag) != 0;
  block[kModel] = cps ? kCpsModel : 0;
  // The block travels inside a frame: it never holds the frame's own marks.
  for (uint8_t& b : block)
    if (b == CloneFrames::kStart || b == CloneFrames::kEnd) b = ' ';
  return block;
}

// Fills in line_baud even when the answer is false, because callers need the speed for their
// timing either way.
bool cmcRadioSim::LineAgrees(int32_t& line_baud) const {
  const SerialDevice::LineSettings settings = line_.LineSettings();
  line_baud = settings.baud;
  return settings.baud == baud_ && settings.data_bits == 8 && settings.stop_bits == 0;
}

void cmcRadioSim::Service() {
  if (!line_.IsOpen()) return;
  Receive();
  // Bytes written in this turn may not have reached the program's side yet.
  if (Transmit() == 0 && hanging_up_ && outgoing_.Length() == 0 && line_.Unread() == 0)
    line_.Close();
}

void cmcRadioSim::Receive() {
  int32_t line_baud = 0;
  const bool agrees = LineAgrees(line_baud);
  uint8_t chunk[kChunk];
  const int32_t n = line_.Read(chunk, kChunk);
  // Speed and agreement are stored with each byte as it is read, so a speed change handled later
  // does not alter the verdict on bytes already waiting.
  for (int32_t i = 0; i < n; ++i) arrived_.push_back({chunk[i], line_baud, agrees});
  if (options_.pace) {
    receive_time_.SetBaud(line_baud);
    receive_time_.Sent(n);
  }
  // With pacing, a byte reaches the radio once the line has carried all of it.
  const size_t due = arrived_.size() - std::min<size_t>(receive_time_.InFlight(), arrived_.size());
  // The oldest bytes come first: with 100 waiting and 40 still in flight, 60 are taken now.
  // Without pacing nothing is in flight and all are taken.
  for (size_t i = 0; i < due; ++i) {
    const Arrived byte = arrived_.front();
    arrived_.pop_front();
    if (byte.line_baud > 0) wire_seconds_ += 10.0 / byte.line_baud;
    Take(byte.value, byte.line_baud, byte.agrees);
  }
}

// The FE run is counted here because the collector keeps just one of them. For FE FE FE EE the
// frame holds one byte when EE comes, so heard_fe_ becomes 3; this test must run before the
// collector takes the byte.
void cmcRadioSim::Take(uint8_t byte, int32_t line_baud, bool agrees) {
  if (byte == CloneFrames::kStart) {
    ++leading_fe_;
  } else if (collector_.Frame().Length() <= 1) {
    // The first byte after the FE run: the run belongs to this frame.
    heard_fe_ = leading_fe_;
    leading_fe_ = 0;
  }
  if (collector_.Take(byte) != cmcFrameCollector::kComplete) return;
  const cmcBuff& frame = collector_.Frame();
  // Logged before the speed is considered, so the log also shows frames that the radio does not
  // act on. A frame too short for a command gets 0.
  Heard heard{line_baud, baud_, agrees, frame.Length() > 3 ? frame.At(3) : uint8_t{0},
              heard_fe_, {}};
  if (heard.command == CloneFrames::kData || heard.command == CloneFrames::kEndOfData)
    heard.text.assign(reinterpret_cast<const char*>(frame.Bytes()) + 4, frame.Length() - 4);
  heard_.push_back(std::move(heard));
  if (agrees) Handle(frame, line_baud);
}

void cmcRadioSim::Handle(const cmcBuff& frame, int32_t line_baud) {
  if (frame.Length() < 4 || frame.At(1) != CloneFrames::kRadio ||
      frame.At(2) != CloneFrames::kProgram)
    return;
  switch (frame.At(3)) {
    case CloneFrames::kSpeedChange:
      if (const int32_t asked = SpeedAsked(frame)) baud_ = asked;
      return;
    case CloneFrames::kIdentRequest: {
      if (options_.silent) return;
      std::vector<uint8_t> reply =
          CloneFrames::Head(CloneFrames::kProgram, CloneFrames::kRadio, CloneFrames::kIdentReply);
      const int32_t code = options_.wrong_model ? kOtherModelCode : kModelCode;
      for (uint8_t b :
           {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code), uint8_t{0}, uint8_t{0}})
        reply.push_back(b);
      const std::vector<uint8_t> block = IdentBlock();
      reply.insert(reply.end(), block.begin(), block.end());
      reply.push_back(CloneFrames::kEnd);
      Reply(reply);
      return;
    }
    case CloneFrames::kReadRequest:
      if (!options_.silent) ServeRead();
      return;
    case CloneFrames::kWriteRequest:
      writing_ = !options_.silent;
      write_ok_ = true;
      write_frames_ = 0;
      // Starting from the present image keeps the old bytes at addresses the write does not send.
      incoming_.Assign(image_);
      return;
    case CloneFrames::kData:
    case CloneFrames::kEndOfData:
      // Asked before this frame is counted: with stop_after at 3, three data frames are taken and
      // whatever follows is ignored.
      if (writing_ && Halts(write_frames_)) writing_ = false;
      if (!writing_) return;
      if (frame.At(3) == CloneFrames::kData)
        TakeData(frame);
      else
        EndWrite(frame);
      return;
    default:
      return;
  }
}

void cmcRadioSim::Reply(const std::vector<uint8_t>& frame) {
  Queue(frame.data(), static_cast<int32_t>(frame.size()));
}

void cmcRadioSim::Queue(const uint8_t* bytes, int32_t count) {
  outgoing_.AppendBytes(bytes, count);
  int32_t line_baud = 0;
  LineAgrees(line_baud);
  if (!options_.pace || line_baud <= 0) return;
  // The bytes go onto the line now, behind those before them.
  send_time_.SetBaud(line_baud);
  send_time_.Sent(count);
}

// More than a question: reaching hang_up sets hanging_up_, and Service then closes the line once
// everything queued has been sent and read.
bool cmcRadioSim::Halts(int32_t frames) {
  if (frames == options_.hang_up) hanging_up_ = true;
  return hanging_up_ || frames == options_.stop_after;
}

// The faults go by frame number: with reorder at 5 the order runs 4, 6, 5, 7. A late frame with
// nothing after it stays in place.
std::vector<int32_t> cmcRadioSim::ReadOrder() const {
  std::vector<int32_t> order;
  for (int32_t i = 0; i < kReadFrames; ++i) {
    if (i == options_.drop_frame) continue;
    order.push_back(i);
    if (i == options_.duplicate) order.push_back(i);
  }
  const auto late = std::find(order.begin(), order.end(), options_.reorder);
  if (late != order.end() && late + 1 != order.end()) std::iter_swap(late, late + 1);
  return order;
}

// Queues the whole answer at once and leaves the timing to Transmit. The end frame carries the
// number of frames really queued, so one dropped frame gives 511, unless end_count sets another.
void cmcRadioSim::ServeRead() {
  int32_t sent = 0;
  for (int32_t i : ReadOrder()) {
    if (Halts(sent)) return;
    const int32_t address = i * CloneFrames::kDataPerFrame;
    uint8_t data[CloneFrames::kDataPerFrame];
    image_.GetBlock(address, data, CloneFrames::kDataPerFrame);
    std::string text = CloneFrames::DataText(address, data, CloneFrames::kDataPerFrame);
    if (i == options_.bad_checksum) text = WithWrongChecksum(text);
    if (i == options_.lower_case)
      std::transform(text.begin(), text.end(), text.begin(),
                     [](char c) { return static_cast<char>(std::tolower(c)); });
    if (options_.garbage) Queue(kNoise, sizeof kNoise);
    Reply(Frame(CloneFrames::kData, text));
    ++sent;
  }
  if (Halts(sent)) return;
  if (options_.garbage) Queue(kNoise, sizeof kNoise);
  Reply(Frame(CloneFrames::kEndOfData,
              CloneFrames::EndText(true, options_.end_count >= 0 ? options_.end_count : sent)));
}

void cmcRadioSim::TakeData(const cmcBuff& frame) {
  // Bad frames count too, so the total in the end frame can still match; write_ok_ is what
  // remembers the failure.
  ++write_frames_;
  std::vector<uint8_t> bytes;
  if (!CloneFrames::DecodeDataText(frame.Bytes() + 4, frame.Length() - 4, bytes)) {
    write_ok_ = false;
    return;
  }
  const int32_t address = bytes[0] << 8 | bytes[1];
  const int32_t count = bytes[2];
  if (address + count > incoming_.Size()) {
    write_ok_ = false;
    return;
  }
  incoming_.SetBlock(address, bytes.data() + 3, count);
}

void cmcRadioSim::EndWrite(const cmcBuff& frame) {
  writing_ = false;
  const std::string expected = CloneFrames::EndText(true, write_frames_);
  const std::string text(reinterpret_cast<const char*>(frame.Bytes()) + 4, frame.Length() - 4);
  const bool whole = write_ok_ && text == expected;
  // A forced ack replaces the status but not the check: 0 after a broken write reports success
  // without storing anything, and any other value keeps a good write from being stored.
  const uint8_t status = options_.ack >= 0 ? static_cast<uint8_t>(options_.ack) : whole ? 0 : 1;
  if (status == 0 && whole) {
    // The stuck byte is put back before image_ is replaced, while its old value is still there.
    if (incoming_.IsValidAddress(options_.stuck_address))
      incoming_.SetByte(options_.stuck_address, image_.GetByte(options_.stuck_address));
    image_.Assign(incoming_);
    if (options_.written) options_.written(image_);
  }
  // The image is already stored at this point, but the write is not counted as acknowledged.
  if (options_.no_ack) return;
  Reply(Frame(CloneFrames::kEndAck, std::string(1, static_cast<char>(status))));
  if (status == 0 && whole) ++acknowledged_writes_;
}

bool cmcRadioSim::Busy() const {
  return outgoing_.Length() > 0 || !arrived_.empty() || line_.Unread() > 0;
}

int32_t cmcRadioSim::Transmit() {
  if (outgoing_.Length() == 0) return 0;
  int32_t line_baud = 0;
  if (!LineAgrees(line_baud)) {
    // Sent at another speed than the line's, it would arrive as noise.
    outgoing_.SetLength(0);
    send_time_.Reset();
    return 0;
  }
  int32_t count = outgoing_.Length();
  // With a hang-up set, nothing goes out until the program has read the last piece. Of 1000 bytes
  // waiting with 900 in flight, the piece allows 256 and the pacing then 100.
  if (options_.hang_up >= 0) count = line_.Unread() == 0 ? std::min(count, kMeteredPiece) : 0;
  // With pacing, a byte reaches the program once the line has carried all of it.
  count = std::min(count, std::max(outgoing_.Length() - send_time_.InFlight(), 0));
  const int32_t written = line_.Write(outgoing_.Bytes(), count);
  wire_seconds_ += written * 10.0 / line_baud;
  outgoing_.AssignBytes(outgoing_.Bytes() + written, outgoing_.Length() - written);
  return written;
}
