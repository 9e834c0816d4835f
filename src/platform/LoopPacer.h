#pragma once
#include <functional>
#include <map>

#include "platform/Pacer.h"
#include "platform/TickClock.h"

// A small event loop for programs without a window (the command-line tool, the
// simulated radio, tests): runs the timers on the calling thread against the
// tick clock and sleeps until the next one falls due.
class LoopPacer : public Pacer {
 public:
  explicit LoopPacer(const TickClock& clock) : clock_(clock) {}

  int StartTimer(int32_t interval_ms, Callback callback) override;
  void StopTimer(int id) override;

  // Runs the timers as they fall due, oldest first among those due at once,
  // until done() holds (asked before the first call and after every call) or
  // timeout_ms have passed. True when done() held.
  bool RunUntil(const std::function<bool()>& done, uint32_t timeout_ms);

 private:
  struct Timer {
    uint32_t interval;
    uint32_t due;
    Callback callback;
  };
  // The timer due first and how long until it is due; 0 when there is none.
  int NextDue(uint32_t now, uint32_t& wait) const;

  const TickClock& clock_;
  std::map<int, Timer> timers_;
  int next_id_ = 1;
};
