#pragma once
#include <cstdint>

// When the bytes handed to a line can have left it: ten bits a byte at the
// line's speed, one byte after another. The serial port counts them as queued
// until then, because neither a pseudo-terminal nor many USB adapters report
// the bytes still waiting in their own buffers.
class cmcLineTime {
 public:
  void SetBaud(int32_t baud) { baud_ = baud > 0 ? baud : 1; }
  int32_t Baud() const { return baud_; }
  // count bytes are handed to the line now.
  void Sent(int32_t count);
  // The bytes handed over that cannot have left the line yet.
  int32_t InFlight() const;
  void Reset() { busy_until_us_ = 0; }

 private:
  int64_t NowUs() const;

  int32_t baud_ = 9600;
  int64_t busy_until_us_ = 0;  // on the tick clock, in microseconds
};
