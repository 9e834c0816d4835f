/*
 * Wraps each driver transfer in the same frame: a Start method stores the continuation, sets the
 * speed and starts the driver, and OnDriverDone checks the result, reports it, frees the window
 * and calls the continuation. The worker task repaints the progress while a read or write runs.
 * One continuation is held at a time, so a start is refused while the driver is busy.
 */
#include "app/clone/indCloneMan.h"

#include "app/clone/CloneErrorText.h"
#include "app/clone/indCloneView.h"
#include "link/CloneSpeeds.h"
#include "link/cmcPortNames.h"
#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "settings/indEnviron.h"

indCloneMan::indCloneMan() {
  // The task stops itself once the driver is idle; StartReadTransfer and StartWriteTransfer set
  // the interval again.
  worker_.SetCallback([this](cmcTask& worker) {
    RepaintProgress();
    if (!driver_.IsBusy()) worker.SetInterval(-1);
  });
}

int32_t indCloneMan::PortNumber() const {
  if (!device_.empty()) return 0;
  return environ_ ? environ_->ComPort : 1;
}

std::string indCloneMan::Device() const {
  if (!device_.empty()) return device_;
  return cmcPortNames(environ_ ? environ_->PortDevices : std::map<int32_t, std::string>{})
      .Resolve(PortNumber())
      .device;
}

bool indCloneMan::HighSpeed() const { return environ_ ? environ_->HighSpeed != 0 : true; }

// The device is resolved at each start, so a changed port takes effect with the next transfer.
void indCloneMan::SetSpeed(bool high) { driver_.UseSpeed(CloneSpeedOf(high), Device()); }

bool indCloneMan::StartInfoTransfer(Continuation next) {
  // Tested before continuation_ is set, or a refused start would replace the continuation of the
  // transfer that is running.
  if (IsBusy()) return false;
  continuation_ = std::move(next);
  SetSpeed(false);
  if (view_) view_->SetMainWindowEnabled(false);
  driver_.StartInfo([this](dst_CDrv_Result& result) { OnDriverDone(result); });
  return true;
}

bool indCloneMan::StartReadTransfer(Continuation next, bool cancellable) {
  if (IsBusy()) return false;
  continuation_ = std::move(next);
  SetSpeed(HighSpeed());
  driver_.StartRead([this](dst_CDrv_Result& result) { OnDriverDone(result); });
  ShowProgress(false, cancellable);
  worker_.SetInterval(kRepaintMs);
  return true;
}

bool indCloneMan::StartWriteTransfer(const cmcEeprom& image, Continuation next) {
  if (IsBusy()) return false;
  continuation_ = std::move(next);
  SetSpeed(HighSpeed());
  driver_.StartWrite(image, [this](dst_CDrv_Result& result) { OnDriverDone(result); });
  ShowProgress(true, false);
  worker_.SetInterval(kRepaintMs);
  return true;
}

void indCloneMan::ShowProgress(bool writing, bool cancellable) {
  if (progress_shown_) return;
  // Set even without a view, so the flag tells that a read or write is under way, not that a
  // window exists.
  progress_shown_ = true;
  if (!view_) return;
  std::function<void()> cancel;
  if (cancellable) cancel = [this] { CancelTransfer(); };
  view_->ShowProgress(writing, std::move(cancel));
  view_->SetMainWindowEnabled(false);
}

void indCloneMan::HideProgress() {
  if (view_ && progress_shown_) view_->HideProgress();
  progress_shown_ = false;
  // Not tied to progress_shown_, because an identification disables the main window without
  // showing any progress.
  if (view_) view_->SetMainWindowEnabled(true);
}

void indCloneMan::RepaintProgress() {
  if (view_ && progress_shown_) view_->ShowProgressFrames(driver_.FrameCount(), expected_frames_);
}

// The checks run first, as they may turn Ok into a failure that ReportCloneError then has to show.
// With no check registered, a successful identification becomes Model and a successful read
// Incomplete, so unchecked data never pass as good.
void indCloneMan::OnDriverDone(dst_CDrv_Result& result) {
  if (result.Kind == dst_CDrv_Result::kInfo) {
    if (info_check_)
      info_check_(result);
    else if (result.Code == CloneResult::Ok)
      result.Code = CloneResult::Model;
  } else if (result.Kind == dst_CDrv_Result::kRead) {
    if (read_check_)
      read_check_(result);
    else if (result.Code == CloneResult::Ok)
      result.Code = CloneResult::Incomplete;
  }
  RepaintProgress();
  worker_.SetInterval(-1);
  ReportCloneError(result);
  HideProgress();
  // Moved out before the call, since next may start another transfer, which stores its own
  // continuation in the same field. Clearing the field afterwards would wipe that one out.
  Continuation next = std::move(continuation_);
  continuation_ = nullptr;
  if (next) next(result);
}

// Runs after successful transfers too, which clears the text and the port failure of an earlier
// one.
void indCloneMan::ReportCloneError(const dst_CDrv_Result& result) {
  last_error_ = CloneErrorText(result, PortNumber());
  last_port_failure_ =
      result.Code == CloneResult::Port ? result.PortFailure.kind : SerialDevice::Failure::None;
  const std::string& text = last_error_;
  if (text.empty() || !errors_shown_) return;
  Platform::Messages().Show(nullptr, text, cmcGTex::Global().GetText("GI_Sys_AppTitle", 0),
                            MessageBox::Icon::Error, MessageBox::Buttons::Ok);
}
