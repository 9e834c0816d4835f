#pragma once
#include <cstdint>

// The system tick counter: milliseconds, 32 bits, wrapping.
class TickClock {
 public:
  virtual ~TickClock() = default;
  virtual uint32_t Milliseconds() const = 0;
};
