#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "image/cmcEeprom.h"
#include "link/cmcCloneDrv.h"
#include "link/cmcTask.h"
#include "link/dst_CDrv_Result.h"

class indCloneView;
class indEnviron;

// Runs clone transfers for the clone commands: chooses the line speed and the
// device, prepares the driver, disables the main window and shows the
// progress for reads and writes, lets the registered checks look at the
// driver's result, reports a failure once, then calls the command's
// continuation with the result.
class indCloneMan {
 public:
  using Check = std::function<void(dst_CDrv_Result& result)>;
  using Continuation = std::function<void(dst_CDrv_Result& result)>;
  static constexpr int32_t kRepaintMs = 30;

  indCloneMan();
  indCloneMan(const indCloneMan&) = delete;
  indCloneMan& operator=(const indCloneMan&) = delete;

  void SetView(indCloneView* view) { view_ = view; }
  // "ComPort", "ComSpeedHigh" and the port devices; without settings, COM1 at high speed.
  void SetEnviron(const indEnviron* environ) { environ_ = environ; }
  // A device named directly instead of the port "COM n"; empty: the port's.
  void SetDevice(const std::string& device) { device_ = device; }

  void SetModelCodes(int32_t code, int32_t word) { driver_.SetModelCodes(code, word); }
  void SetAddressRange(int32_t first, int32_t last) { driver_.SetAddressRange(first, last); }
  void SetExpectedFrames(int32_t frames) { expected_frames_ = frames; }
  void SetInfoCheck(Check check) { info_check_ = std::move(check); }
  // Without shown errors a failure's message is only kept (LastErrorText): a
  // caller that reports on its own, such as a fleet run, shows it its way.
  void SetErrorsShown(bool shown) { errors_shown_ = shown; }
  void SetReadCheck(Check check) { read_check_ = std::move(check); }

  bool IsBusy() const { return driver_.IsBusy(); }
  // False when busy. Identification runs at 9600 baud without a progress
  // window; reads and writes at the speed of "ComSpeedHigh", with one. A read
  // offers Cancel unless it is part of a write (the verification).
  bool StartInfoTransfer(Continuation next);
  bool StartReadTransfer(Continuation next, bool cancellable = true);
  bool StartWriteTransfer(const cmcEeprom& image, Continuation next);
  // Stops a running read at the driver's next step; nothing is reported.
  void CancelTransfer() { driver_.Cancel(); }

  // Shows the message of a failed transfer; nothing for success or a cancel.
  // The message is kept as the last error text.
  void ReportCloneError(const dst_CDrv_Result& result);
  // The message of the last failed transfer; empty after success or a cancel.
  const std::string& LastErrorText() const { return last_error_; }
  // Why the port of the last failed transfer did not open; None when it did.
  SerialDevice::Failure LastPortFailure() const { return last_port_failure_; }
  // The port number the transfers use: "ComPort", or 0 for a device named directly.
  int32_t PortNumber() const;
  // The device the transfers open.
  std::string Device() const;

 private:
  void SetSpeed(bool high);
  bool HighSpeed() const;
  void ShowProgress(bool writing, bool cancellable);
  void HideProgress();
  void RepaintProgress();
  void OnDriverDone(dst_CDrv_Result& result);

  cmcCloneDrv driver_;
  indCloneView* view_ = nullptr;
  const indEnviron* environ_ = nullptr;
  std::string device_;
  Check info_check_;
  Check read_check_;
  Continuation continuation_;
  int32_t expected_frames_ = 0;
  bool progress_shown_ = false;
  bool errors_shown_ = true;
  std::string last_error_;
  SerialDevice::Failure last_port_failure_ = SerialDevice::Failure::None;
  cmcTask worker_;
};
