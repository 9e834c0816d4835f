/*
 * Cuts the steady clock's milliseconds to their low 32 bits, so they wrap.
 */
#include "platform/SystemTickClock.h"

#include <chrono>

uint32_t SystemTickClock::Milliseconds() const {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<uint32_t>(ms);
}
