/*
 * Counts down from the moment of Start and disarms in the Remaining call that finds the time
 * spent.
 */
#include "link/cmcTick.h"

#include "platform/Platform.h"
#include "platform/TickClock.h"

void cmcTick::Start(uint32_t ms) {
  timeout_ = ms;
  start_ = Platform::Clock().Milliseconds();
  armed_ = true;
}

uint32_t cmcTick::Remaining() {
  if (!armed_) return 0;
  // Unsigned subtraction carries over the wrap: started at 0xFFFFFFFB and read at 5, it gives 10.
  const uint32_t elapsed = Platform::Clock().Milliseconds() - start_;
  if (elapsed < timeout_) return timeout_ - elapsed;
  armed_ = false;
  return 0;
}
