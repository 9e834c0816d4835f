#pragma once
#include <cstdint>

// A one-shot time-out on the system tick counter; harmless across its wrap.
class cmcTick {
 public:
  void Start(uint32_t ms);
  // Milliseconds left; 0 (and disarmed) once the time-out has run out.
  uint32_t Remaining();
  bool Armed() const { return armed_; }

 private:
  uint32_t timeout_ = 0;
  uint32_t start_ = 0;
  bool armed_ = false;
};
