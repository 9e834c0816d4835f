#pragma once
#include <cstdint>

#include "memmap/cmcFrequencyPlan.h"

// No channel of the radio works below 1 MHz: a used channel or block
// frequency there was never set to one the radio can tune to. The radio's
// band is not in the image: above this only the user's frequency plan, when
// there is one, says what the radios may use.
constexpr int32_t kLowestWorkingFrequency = 1000000;  // Hz

inline bool BelowWorkingFrequency(int32_t hz) { return hz < kLowestWorkingFrequency; }

inline bool OutsideWorkingFrequencies(const cmcFrequencyPlan& plan, int32_t hz) {
  return BelowWorkingFrequency(hz) || !plan.Allows(hz);
}
