/*
 * Runs one clone transfer with the radio as a state machine that a worker advances step by step.
 * Starting a transfer prepares the result; RunState then plays the speed script, opens the port,
 * sends a request and moves data until an end frame, a reply or a failure sets the result code.
 * Apart from cancelling and a lost port, endings pass through kDrain so that queued bytes can
 * leave. Finish then closes the port and hands the result to the completion. Codes, range, device
 * and script must be set before the start.
 */
#include "link/cmcCloneDrv.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "link/CloneFrames.h"
#include "overlay/HexCodec.h"

namespace {
constexpr int32_t kReadChunk = 256;
constexpr int32_t kCompactAbove = 1024;
// A frame from the radio: FE, receiver, sender, command, then its data.
constexpr int32_t kShortestDataFrame = 12;
constexpr int32_t kLongestDataFrame = 522;
constexpr int32_t kEndAckLength = 5;

bool FromRadio(const cmcBuff& frame, uint8_t command) {
  // The length is tested first because At is fatal outside the content.
  return frame.Length() >= 4 && frame.At(0) == CloneFrames::kStart &&
         frame.At(1) == CloneFrames::kProgram && frame.At(2) == CloneFrames::kRadio &&
         frame.At(3) == command;
}
}  // namespace

cmcCloneDrv::cmcCloneDrv() {
  // The callback holds this, so the object must stay at one address while the worker can call it.
  worker_.SetCallback([this](cmcTask&) { Step(); });
}

void cmcCloneDrv::SetModelCodes(int32_t code, int32_t word) {
  model_code_ = code;
  model_word_ = word;
}

// Both ends are inclusive. They are consulted throughout a transfer, so changing them midway would
// change its checks and its end.
void cmcCloneDrv::SetAddressRange(int32_t first, int32_t last) {
  first_address_ = first;
  last_address_ = last;
}

void cmcCloneDrv::SetPortAndMode(const std::string& device, const std::string& mode) {
  device_ = device;
  mode_ = mode;
}

void cmcCloneDrv::UseSpeed(const CloneSpeed& speed, const std::string& device) {
  // The script is built from the model code at this moment, so SetModelCodes has to come first.
  SetSpeedScript(SpeedScript(speed, model_code_));
  SetPortAndMode(device, speed.mode);
  SetRequestPreamble(speed.request_preamble);
  SetDataPreamble(speed.data_preamble);
  SetAppendCount(true);
}

bool cmcCloneDrv::Start(uint8_t kind, Completion done) {
  if (IsBusy()) return false;
  completion_ = std::move(done);
  frame_count_ = 0;
  byte_count_ = 0;
  cancelled_ = false;
  pending_ = 0;
  next_address_ = first_address_;
  result_ = std::make_unique<dst_CDrv_Result>();
  result_->Kind = kind;
  result_->Code = CloneResult::Port;
  result_->ModelCode = model_code_;
  result_->ModelWord = model_word_;
  // The image starts at address 0 whatever the first address is, so a radio address is also the
  // index into the image: a range ending at 0x1FFF gives 0x2000 bytes, zero until received.
  result_->Image.SetSize(last_address_ + 1);
  result_->Device = device_;
  state_ = kAccepted;
  worker_.SetInterval(kStepMs);
  return true;
}

bool cmcCloneDrv::StartInfo(Completion done) {
  return Start(dst_CDrv_Result::kInfo, std::move(done));
}

bool cmcCloneDrv::StartRead(Completion done) {
  return Start(dst_CDrv_Result::kRead, std::move(done));
}

bool cmcCloneDrv::StartWrite(const cmcEeprom& image, Completion done) {
  if (!Start(dst_CDrv_Result::kWrite, std::move(done))) return false;
  // Start creates the result that holds the copy, so the image can only be assigned afterwards.
  // Frames are cut from this copy, not from the caller's image.
  result_->Image.Assign(image);
  return true;
}

void cmcCloneDrv::Cancel() {
  // Only a flag is set here; the next RunState acts on it and ends the transfer without draining
  // the port. Start clears the flag again.
  if (IsBusy()) cancelled_ = true;
}

void cmcCloneDrv::Step() {
  if (state_ != kIdle) RunState();
  // A state that reaches kFinished in RunState is finished within the same step. The idle test
  // after it looks at the state afresh, so a transfer started by the completion keeps its
  // interval.
  if (state_ == kFinished) Finish();
  if (state_ == kIdle) worker_.SetInterval(-1);
}

void cmcCloneDrv::Finish() {
  port_.Close();
  state_ = kIdle;
  // Result and completion move into locals before the call, because a Start made by the completion
  // fills both members anew. The result dies when this method returns, so the completion must take
  // what it wants to keep.
  std::unique_ptr<dst_CDrv_Result> result = std::move(result_);
  Completion done = std::move(completion_);
  completion_ = nullptr;
  received_.SetLength(0);
  collector_.Clear();
  outgoing_.SetLength(0);
  script_.clear();
  // The completion may start the next transfer at once.
  if (done) done(*result);
}

void cmcCloneDrv::RunState() {
  if (cancelled_) {
    result_->Code = CloneResult::Cancel;
    state_ = kFinished;
    return;
  }
  if (port_.IsLost()) {
    // Nothing can arrive or leave any more; the transfer ends at once.
    result_->Code = CloneResult::PortLost;
    state_ = kFinished;
    return;
  }
  // Sampled before the state does its work, but applied after it: a frame that arrives in the very
  // step in which the time runs out still counts as progress and wins.
  const bool timed_out = timeout_.Remaining() == 0;
  // The default successor is the state numbered one higher. SendRequest does not touch the turn,
  // so each request state depends on its reply or data state following it directly in the enum.
  Turn turn{static_cast<uint8_t>(state_ + 1)};
  switch (state_) {
    case kAccepted:
      break;
    case kScript:
      RunScriptPiece(turn);
      break;
    case kOpen:
      OpenForTransfer(turn);
      break;
    case kIdentRequest:
      SendRequest(CloneFrames::kIdentRequest);
      break;
    case kIdentReply:
      ReadIdentReply(turn);
      break;
    case kReadRequest:
      SendRequest(CloneFrames::kReadRequest);
      break;
    case kReadData:
      ReadData(turn);
      break;
    case kWriteRequest:
      SendRequest(CloneFrames::kWriteRequest);
      break;
    case kWriteData:
      WriteData(turn);
      break;
    case kEndFrame:
      SendEndFrame(turn);
      break;
    case kEndAck:
      ReadEndAck(turn);
      break;
    case kDrain:
      turn.next = kDrain;
      turn.progress = port_.Pending() == 0;
      if (turn.progress) turn.next = kFinished;
      break;
    default:
      turn.next = kIdle;
      break;
  }
  // Any change of state restarts the time-out, which is also how the first step sets the clock
  // going after Start.
  if (turn.next != state_) turn.progress = true;
  // Bytes leaving the port are progress too: at 9600 baud a full transmit
  // queue takes longer than the time-out to drain.
  const int32_t pending = port_.Pending();
  if (pending < pending_) turn.progress = true;
  pending_ = pending;
  if (turn.progress) {
    timeout_.Start(turn.timeout);
  } else if (timed_out) {
    // The clock is not restarted here, so the drain that follows lasts beyond its first step only
    // while bytes keep leaving the port.
    result_->Code = CloneResult::Timeout;
    // A port that never drains is closed all the same, dropping what is left.
    turn.next = state_ == kDrain ? kFinished : kDrain;
  }
  state_ = turn.next;
  if (received_.Length() > kCompactAbove) received_.Compact();
}

bool cmcCloneDrv::OpenPort(const std::string& mode) {
  port_.Close();
  if (port_.Open(device_, mode)) return true;
  result_->Code = CloneResult::Port;
  result_->PortFailure = port_.LastOpenFailure();
  return false;
}

// Handles one piece of the script per step: a mode in parentheses reopens the port, and a run of
// hexadecimal digits is sent. With "(A)FEFD" the first step opens mode A and leaves "FEFD", the
// next sends the two bytes FE FD and moves on to kOpen. An empty script goes straight to kOpen.
// Pieces are erased as they are used, so the script serves one transfer.
void cmcCloneDrv::RunScriptPiece(Turn& turn) {
  turn.next = kScript;
  if (script_.empty()) {
    turn.next = kOpen;
    return;
  }
  if (script_[0] == '(') {
    // The speed-change frame must have left the line before the speed changes.
    if (port_.IsOpen() && port_.Pending() > 0) return;
    const size_t close = script_.find(')');
    // Without a closing parenthesis, the rest of the script is taken as the mode.
    const std::string mode =
        script_.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    script_.erase(0, close == std::string::npos ? script_.size() : close + 1);
    if (!OpenPort(mode)) {
      script_.clear();
      turn.next = kDrain;
      return;
    }
  } else {
    const size_t end = std::min(script_.find('('), script_.size());
    SendBytes(HexToBytes(std::string_view(script_).substr(0, end)));
    script_.erase(0, end);
  }
  turn.progress = true;
  if (script_.empty()) turn.next = kOpen;
}

void cmcCloneDrv::OpenForTransfer(Turn& turn) {
  // OpenPort closes the port first, so the script's last bytes must have left before it is
  // reopened in the transfer's mode.
  if (port_.IsOpen() && port_.Pending() > 0) {
    turn.next = kOpen;
    return;
  }
  if (!OpenPort(mode_)) {
    turn.next = kDrain;
    return;
  }
  switch (result_->Kind) {
    case dst_CDrv_Result::kRead:
      turn.next = kReadRequest;
      break;
    case dst_CDrv_Result::kWrite:
      turn.next = kWriteRequest;
      break;
    default:
      turn.next = kIdentRequest;
      break;
  }
}

void cmcCloneDrv::SendBytes(const std::vector<uint8_t>& bytes) {
  port_.Send(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void cmcCloneDrv::SendRequest(uint8_t command) {
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max(request_preamble_, 0)),
                             CloneFrames::kStart);
  const std::vector<uint8_t> request = CloneFrames::Request(command, model_code_, model_word_);
  bytes.insert(bytes.end(), request.begin(), request.end());
  SendBytes(bytes);
  // Bytes and half-collected frames from before the request are dropped, so that the reply is not
  // joined to them.
  received_.SetLength(0);
  collector_.Clear();
}

void cmcCloneDrv::ReceiveChunk() {
  uint8_t chunk[kReadChunk];
  const int32_t n = port_.Receive(chunk, kReadChunk);
  received_.AppendBytes(chunk, n);
  byte_count_ += n;
}

// Takes at most one chunk from the port and feeds the collector until no byte is left; if several
// frames complete, the last one is returned. An overlong frame is replaced by a single zero byte,
// which is too short for FromRadio, so the caller reports it as a bad reply.
bool cmcCloneDrv::ReceiveFrame(cmcBuff& frame) {
  ReceiveChunk();
  bool found = false;
  for (int32_t b; (b = received_.PopFront()) >= 0;) {
    const cmcFrameCollector::Event event = collector_.Take(static_cast<uint8_t>(b));
    if (event == cmcFrameCollector::kComplete) {
      frame.AssignBuff(collector_.Frame());
      found = true;
    } else if (event == cmcFrameCollector::kOverlong) {
      const uint8_t nothing = 0;
      frame.AssignBytes(&nothing, 1);
      return true;
    }
  }
  return found;
}

void cmcCloneDrv::ReadIdentReply(Turn& turn) {
  cmcBuff frame;
  turn.next = kIdentReply;
  if (!ReceiveFrame(frame)) return;
  turn.next = kDrain;
  // Eight bytes are the four of the head and two each for model code and model word. What follows
  // them becomes the ident block, which may be empty.
  if (frame.Length() < 8 || !FromRadio(frame, CloneFrames::kIdentReply)) {
    result_->Code = CloneResult::Format;
    return;
  }
  result_->ModelCode = frame.At(4) << 8 | frame.At(5);
  result_->ModelWord = frame.At(6) << 8 | frame.At(7);
  result_->IdentBlock.AssignBytes(frame.Bytes() + 8, frame.Length() - 8);
  result_->Code = CloneResult::Ok;
}

void cmcCloneDrv::ReadEndAck(Turn& turn) {
  cmcBuff frame;
  turn.next = kEndAck;
  if (!ReceiveFrame(frame)) return;
  turn.next = kDrain;
  // The one byte after the head must be 0; any other value, length or sender gives WriteEnd.
  const bool accepted =
      frame.Length() == kEndAckLength && FromRadio(frame, CloneFrames::kEndAck) && frame.At(4) == 0;
  result_->Code = accepted ? CloneResult::Ok : CloneResult::WriteEnd;
}

void cmcCloneDrv::ReadData(Turn& turn) {
  turn.next = kReadData;
  ReceiveChunk();
  for (int32_t b; (b = received_.PopFront()) >= 0;) {
    const cmcFrameCollector::Event event = collector_.Take(static_cast<uint8_t>(b));
    if (event == cmcFrameCollector::kNone) continue;
    // CheckFrame returns no value for a data frame that was stored, and reading goes on. A value
    // ends the transfer, and that includes Ok for a correct end frame.
    const std::optional<CloneResult> checked = event == cmcFrameCollector::kComplete
                                                   ? CheckFrame(collector_.Frame())
                                                   : CloneResult::Format;
    if (!checked) {
      // Only stored data frames are counted, since CheckFrame compares this number with the one in
      // the end frame.
      ++frame_count_;
      turn.progress = true;
      collector_.Clear();
      continue;
    }
    result_->Code = *checked;
    turn.next = kDrain;
    return;
  }
}

std::optional<CloneResult> cmcCloneDrv::CheckFrame(const cmcBuff& frame) {
  const int32_t length = frame.Length();
  if (length < kShortestDataFrame || length > kLongestDataFrame) return CloneResult::Format;
  if (FromRadio(frame, CloneFrames::kData)) {
    std::vector<uint8_t> bytes;
    if (!CloneFrames::DecodeDataText(frame.Bytes() + 4, length - 4, bytes))
      return CloneResult::Format;
    return StoreData(bytes);
  }
  if (FromRadio(frame, CloneFrames::kEndOfData)) {
    const std::string expected = CloneFrames::EndText(append_count_, frame_count_);
    const char* text = reinterpret_cast<const char*>(frame.Bytes() + 4);
    const size_t maker = std::strlen(CloneFrames::kEndText);
    // The length is compared before the text is read, which keeps both comparisons inside the
    // frame. A wrong fixed text is a Format error, while wrong count digits alone give EndCount:
    // after 300 frames the digits must be 2C, 300 modulo 256.
    if (static_cast<size_t>(length) != 4 + expected.size() ||
        expected.compare(0, maker, text, maker) != 0)
      return CloneResult::Format;
    return expected.compare(0, expected.size(), text, expected.size()) == 0 ? CloneResult::Ok
                                                                            : CloneResult::EndCount;
  }
  return CloneResult::Format;
}

std::optional<CloneResult> cmcCloneDrv::StoreData(const std::vector<uint8_t>& bytes) {
  const int32_t address = bytes[0] << 8 | bytes[1];
  const int32_t count = bytes[2];
  const int32_t end = address + count;  // one past the last address
  // An address outside the range is reported as Address before the order is looked at. A jump
  // forward is accepted, and the skipped addresses keep their bits clear in the received map.
  if (count > 0 &&
      (address < first_address_ || end - 1 > last_address_ || end > result_->Image.Size()))
    return CloneResult::Address;
  // The radio sends its memory once, in ascending order: a frame that goes
  // back (repeated, or late) means frames were lost or garbled on the way.
  if (address < next_address_) return CloneResult::Format;
  next_address_ = end;
  result_->Image.SetBlock(address, bytes.data() + 3, count);
  cmcBuff& map = result_->ReceivedMap;
  // Sixteen bytes at 0x0010 end at 0x20, so the map grows to at least 5 bytes and bytes 2 and 3
  // become 0xFF. Bytes added by growing are 0, meaning not received.
  map.SetLength(std::max(map.Length(), end / 8 + 1));
  for (int32_t a = address; a < end; ++a) map.At(a / 8) |= static_cast<uint8_t>(1 << (a % 8));
  return std::nullopt;
}

void cmcCloneDrv::WriteData(Turn& turn) {
  turn.next = kWriteData;
  // As many frames as the port has room for: one a step would leave the line
  // idle at 38400 baud.
  while (turn.next == kWriteData && WriteFrame(turn)) {
  }
}

// Builds the next frame if none is waiting, then sends it if the port has room for all of it. A
// frame that does not fit stays in outgoing_ for a later step; next_address_ has already moved
// past it, so it is neither rebuilt nor skipped.
bool cmcCloneDrv::WriteFrame(Turn& turn) {
  if (outgoing_.Length() == 0) {
    if (next_address_ <= last_address_) {
      // The last frame may be shorter: a range of 0 to 0x14 gives frames of 16 and 5 bytes.
      const int32_t count = std::min(CloneFrames::kDataPerFrame, last_address_ - next_address_ + 1);
      uint8_t data[CloneFrames::kDataPerFrame] = {};
      result_->Image.GetBlock(next_address_, data, count);
      outgoing_.AppendRepeated(CloneFrames::kStart, std::max(data_preamble_, 0));
      const std::vector<uint8_t> head =
          CloneFrames::Head(CloneFrames::kRadio, CloneFrames::kProgram, CloneFrames::kData);
      outgoing_.AppendBytes(head.data(), static_cast<int32_t>(head.size()));
      const std::string text = CloneFrames::DataText(next_address_, data, count);
      outgoing_.AppendBytes(reinterpret_cast<const uint8_t*>(text.data()),
                            static_cast<int32_t>(text.size()));
      outgoing_.AppendByte(CloneFrames::kEnd);
      next_address_ += count;
    } else if (port_.Pending() == 0) {
      turn.next = kEndFrame;
      return false;
    }
  }
  if (outgoing_.Length() == 0 || port_.Room() < outgoing_.Length()) return false;
  port_.Send(outgoing_.Bytes(), outgoing_.Length());
  byte_count_ += outgoing_.Length();
  ++frame_count_;
  turn.progress = true;
  outgoing_.SetLength(0);
  return true;
}

void cmcCloneDrv::SendEndFrame(Turn& turn) {
  std::vector<uint8_t> frame =
      CloneFrames::Head(CloneFrames::kRadio, CloneFrames::kProgram, CloneFrames::kEndOfData);
  // The count is that of the data frames WriteFrame sent, modulo 256: 8192 bytes make 512 frames,
  // written as 00.
  const std::string text = CloneFrames::EndText(append_count_, frame_count_);
  frame.insert(frame.end(), text.begin(), text.end());
  frame.push_back(CloneFrames::kEnd);
  SendBytes(frame);
  turn.progress = true;
  turn.timeout = kEndTimeoutMs;
}
