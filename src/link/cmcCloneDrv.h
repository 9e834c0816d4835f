#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "image/cmcBuff.h"
#include "image/cmcEeprom.h"
#include "link/CloneSpeeds.h"
#include "link/cmcComm.h"
#include "link/cmcFrameCollector.h"
#include "link/cmcTask.h"
#include "link/cmcTick.h"
#include "link/dst_CDrv_Result.h"

// Carries out one clone transfer with the radio: an identification exchange,
// a read of an address range into an image, or a write of an address range
// from an image. A state machine stepped every 10 ms on the main thread sends
// and checks the frames; every step without progress lets the time-out run.
// The completion gets the result exactly once per accepted transfer, after
// the port has been closed; a port that goes away ends the transfer at the
// next step. A read takes the radio's data frames in ascending address order
// only: a frame that repeats or goes back ends it.
class cmcCloneDrv {
 public:
  using Completion = std::function<void(dst_CDrv_Result& result)>;
  static constexpr uint32_t kTimeoutMs = 1000;
  static constexpr uint32_t kEndTimeoutMs = 2000;
  static constexpr int32_t kStepMs = 10;

  cmcCloneDrv();
  cmcCloneDrv(const cmcCloneDrv&) = delete;
  cmcCloneDrv& operator=(const cmcCloneDrv&) = delete;

  void SetModelCodes(int32_t code, int32_t word);
  void SetAddressRange(int32_t first, int32_t last);
  void SetPortAndMode(const std::string& device, const std::string& mode);
  void SetRequestPreamble(int32_t count) { request_preamble_ = count; }
  void SetDataPreamble(int32_t count) { data_preamble_ = count; }
  // Pieces run before the transfer: "(mode)" reopens the port in that mode,
  // hexadecimal text up to the next "(" is sent as bytes.
  void SetSpeedScript(const std::string& script) { script_ = script; }
  void SetAppendCount(bool append) { append_count_ = append; }
  // Everything a transfer at this speed needs on this device: the speed
  // script for the model code set, the mode, the preambles, the frame count
  // in the end frames.
  void UseSpeed(const CloneSpeed& speed, const std::string& device);

  bool IsBusy() const { return state_ != kIdle; }
  // False when busy; otherwise the transfer starts with the next step.
  bool StartInfo(Completion done);
  bool StartRead(Completion done);
  bool StartWrite(const cmcEeprom& image, Completion done);
  // Ends a running transfer at the next step with CloneResult::Cancel:
  // nothing more is sent, bytes still waiting are dropped and the port is closed.
  void Cancel();

  // Bytes received (read) or sent (write), and valid data frames received or
  // sent, in this transfer; for the progress display.
  int32_t ByteCount() const { return byte_count_; }
  int32_t FrameCount() const { return frame_count_; }

 private:
  enum State : uint8_t {
    kIdle = 0,
    kAccepted = 1,
    kScript = 2,
    kOpen = 3,
    kIdentRequest = 4,
    kIdentReply = 5,
    kReadRequest = 6,
    kReadData = 7,
    kWriteRequest = 8,
    kWriteData = 9,
    kEndFrame = 10,
    kEndAck = 11,
    kDrain = 12,
    kFinished = 13,
  };
  // What one run of the state machine decided.
  struct Turn {
    uint8_t next;
    bool progress = false;
    uint32_t timeout = kTimeoutMs;
  };

  bool Start(uint8_t kind, Completion done);
  void Step();
  void RunState();
  void Finish();

  void RunScriptPiece(Turn& turn);
  void OpenForTransfer(Turn& turn);
  bool OpenPort(const std::string& mode);
  void SendRequest(uint8_t command);
  void SendBytes(const std::vector<uint8_t>& bytes);
  void ReceiveChunk();
  // Reader A: the last frame completed from the bytes received, if any.
  bool ReceiveFrame(cmcBuff& frame);
  void ReadIdentReply(Turn& turn);
  void ReadEndAck(Turn& turn);
  void ReadData(Turn& turn);
  // None for a valid data frame, else the result that ends the read.
  std::optional<CloneResult> CheckFrame(const cmcBuff& frame);
  std::optional<CloneResult> StoreData(const std::vector<uint8_t>& bytes);
  void WriteData(Turn& turn);
  // Hands the next frame to the port when it has room; false when it did not.
  bool WriteFrame(Turn& turn);
  void SendEndFrame(Turn& turn);

  int32_t model_code_ = 0;
  int32_t model_word_ = 0;
  int32_t first_address_ = 1;
  int32_t last_address_ = 0;
  std::string device_;
  std::string mode_ = "9600,n,8,1";
  int32_t request_preamble_ = 0;
  int32_t data_preamble_ = 0;
  bool append_count_ = false;
  cmcComm port_;
  cmcBuff received_;
  cmcFrameCollector collector_;
  cmcBuff outgoing_;  // write: the data frame waiting to be sent
  std::string script_;
  int32_t byte_count_ = 0;
  int32_t frame_count_ = 0;
  int32_t next_address_ =
      0;  // write: of the next frame to build; read: the lowest the next may start at
  std::unique_ptr<dst_CDrv_Result> result_;
  Completion completion_;
  uint8_t state_ = kIdle;
  int32_t pending_ = 0;  // the port's Pending after the last step
  bool cancelled_ = false;
  cmcTick timeout_;
  cmcTask worker_;
};
