#include "doubles/ManualPacer.h"

int ManualPacer::StartTimer(int32_t interval_ms, Callback callback) {
  uint32_t interval = interval_ms < 0 ? 0 : static_cast<uint32_t>(interval_ms);
  int id = next_id_++;
  timers_[id] = Timer{interval, clock_.Milliseconds() + interval, std::move(callback)};
  return id;
}

void ManualPacer::StopTimer(int id) { timers_.erase(id); }

void ManualPacer::RunFor(uint32_t ms) {
  const uint32_t end = clock_.Milliseconds() + ms;
  for (;;) {
    // Earliest timer due no later than end; ties go to the older timer.
    const uint32_t now = clock_.Milliseconds();
    int best = 0;
    uint32_t best_wait = 0;
    for (const auto& [id, t] : timers_) {
      uint32_t wait = t.due - now;
      if (static_cast<int32_t>(wait) < 0) wait = 0;
      if (wait > end - now) continue;
      if (best == 0 || wait < best_wait) {
        best = id;
        best_wait = wait;
      }
    }
    if (best == 0) break;
    clock_.Set(now + best_wait);
    Timer& t = timers_[best];
    // A zero interval still lets a millisecond pass between calls.
    t.due = clock_.Milliseconds() + (t.interval == 0 ? 1 : t.interval);
    Callback cb = t.callback;  // the callback may stop or restart its own timer
    cb();
  }
  clock_.Set(end);
}
