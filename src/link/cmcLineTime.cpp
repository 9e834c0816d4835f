#include "link/cmcLineTime.h"

#include <algorithm>

#include "platform/Platform.h"
#include "platform/TickClock.h"

namespace {
constexpr int64_t kBitsPerByte = 10;
}

int64_t cmcLineTime::NowUs() const {
  // The 32-bit tick counter wraps after 49 days; a transfer takes seconds, so
  // the distance to the last hand-over is all that is needed.
  return static_cast<int64_t>(Platform::Clock().Milliseconds()) * 1000;
}

void cmcLineTime::Sent(int32_t count) {
  if (count <= 0) return;
  const int64_t now = NowUs();
  if (busy_until_us_ < now || busy_until_us_ - now > int64_t{1} << 40) busy_until_us_ = now;
  busy_until_us_ += count * kBitsPerByte * 1000000 / baud_;
}

int32_t cmcLineTime::InFlight() const {
  const int64_t left_us = busy_until_us_ - NowUs();
  if (left_us <= 0 || left_us > int64_t{1} << 40) return 0;
  // A byte that has started to leave still counts as in flight.
  const int64_t scaled = left_us * baud_;
  const int64_t per_byte = kBitsPerByte * 1000000;
  return static_cast<int32_t>((scaled + per_byte - 1) / per_byte);
}
