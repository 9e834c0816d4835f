#pragma once
#include <cstdint>

// No channel of the radio works below 1 MHz: a used channel or block
// frequency there was never set to one the radio can tune to. The radio's
// band is not in the image, so nothing above this is judged.
constexpr int32_t kLowestWorkingFrequency = 1000000;  // Hz

inline bool BelowWorkingFrequency(int32_t hz) { return hz < kLowestWorkingFrequency; }
