#pragma once
#include <cstdint>
#include <functional>

// Repeating timers whose callbacks run on the main thread, paced by its event loop.
class Pacer {
 public:
  using Callback = std::function<void()>;
  virtual ~Pacer() = default;
  // The first call comes after interval_ms (0: as soon as the main thread is
  // free), then one call every interval_ms. Returns a timer id above 0.
  virtual int StartTimer(int32_t interval_ms, Callback callback) = 0;
  // Stops a timer; an unknown or already stopped id is ignored.
  virtual void StopTimer(int id) = 0;
};
