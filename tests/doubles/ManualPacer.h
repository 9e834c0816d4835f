#pragma once
#include <map>

#include "doubles/VirtualClock.h"
#include "platform/Pacer.h"

// Runs timers against a virtual clock, only when a test advances time.
class ManualPacer : public Pacer {
 public:
  explicit ManualPacer(VirtualClock& clock) : clock_(clock) {}

  int StartTimer(int32_t interval_ms, Callback callback) override;
  void StopTimer(int id) override;

  // Advances the clock by ms, firing every timer that falls due on the way in
  // time order; the clock stands at each timer's due time while it runs.
  void RunFor(uint32_t ms);
  int ActiveTimers() const { return static_cast<int>(timers_.size()); }

 private:
  struct Timer {
    uint32_t interval;
    uint32_t due;  // as an offset from start_ of the RunFor call, see RunFor
    Callback callback;
  };
  VirtualClock& clock_;
  std::map<int, Timer> timers_;
  int next_id_ = 1;
};
