#pragma once
#include "platform/TickClock.h"

// A clock that moves only when told to; for tests.
class VirtualClock : public TickClock {
 public:
  explicit VirtualClock(uint32_t start = 0) : now_(start) {}
  uint32_t Milliseconds() const override { return now_; }
  void Set(uint32_t now) { now_ = now; }
  void Advance(uint32_t ms) { now_ += ms; }

 private:
  uint32_t now_;
};
