/*
 * Keeps timers with absolute due times in clock ticks. RunUntil asks NextDue for the nearest one,
 * sleeps until then or until the timeout, and runs one callback per round, so done() is asked
 * between callbacks.
 */
#include "platform/LoopPacer.h"

#include <time.h>

#include <algorithm>

namespace {
void SleepFor(uint32_t ms) {
  timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  nanosleep(&t, nullptr);
}
}  // namespace

int LoopPacer::StartTimer(int32_t interval_ms, Callback callback) {
  const uint32_t interval = interval_ms < 0 ? 0 : static_cast<uint32_t>(interval_ms);
  const int id = next_id_++;
  timers_[id] = Timer{interval, clock_.Milliseconds() + interval, std::move(callback)};
  return id;
}

void LoopPacer::StopTimer(int id) { timers_.erase(id); }

int LoopPacer::NextDue(uint32_t now, uint32_t& wait) const {
  int best = 0;
  for (const auto& [id, t] : timers_) {
    // The signed difference survives the wrap of the tick count: due 0x10 at now 0xFFFFFFF0 is 32
    // ms ahead, and an overdue timer comes out negative.
    const int32_t until = static_cast<int32_t>(t.due - now);
    const uint32_t w = until < 0 ? 0 : static_cast<uint32_t>(until);
    // The strict comparison leaves ties to the lower id, which the map visits first.
    if (best == 0 || w < wait) {
      best = id;
      wait = w;
    }
  }
  return best;
}

bool LoopPacer::RunUntil(const std::function<bool()>& done, uint32_t timeout_ms) {
  const uint32_t start = clock_.Milliseconds();
  for (;;) {
    if (done()) return true;
    const uint32_t now = clock_.Milliseconds();
    const uint32_t elapsed = now - start;
    if (elapsed >= timeout_ms) return false;
    uint32_t wait = 0;
    const int id = NextDue(now, wait);
    if (id == 0 || wait > 0) {
      SleepFor(std::min({id == 0 ? timeout_ms : wait, timeout_ms - elapsed}));
      continue;
    }
    Timer& t = timers_[id];
    // Set before the call, since the callback may erase t. Counting from now means that missed
    // intervals are not made up.
    t.due = now + t.interval;
    Callback callback = t.callback;  // the callback may stop or restart its own timer
    callback();
  }
}
