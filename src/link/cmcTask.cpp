#include "link/cmcTask.h"

#include "platform/Pacer.h"
#include "platform/Platform.h"

void cmcTask::SetInterval(int32_t ms) {
  // The same pace again keeps the running timer's phase, so that calling this
  // more often than ms never holds the callback off.
  if (timer_ != 0 && ms == interval_) return;
  Stop();
  interval_ = ms;
  if (ms >= 0) timer_ = Platform::Pacing().StartTimer(ms, [this] { Call(); });
}

void cmcTask::Stop() {
  if (timer_ != 0) Platform::Pacing().StopTimer(timer_);
  timer_ = 0;
}

void cmcTask::Call() {
  if (callback_) callback_(*this);
}
