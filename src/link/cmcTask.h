#pragma once
#include <cstdint>
#include <functional>

// Calls one callback periodically on the main thread, paced by the platform's
// main-thread timers. Created stopped.
class cmcTask {
 public:
  using Callback = std::function<void(cmcTask& worker)>;

  cmcTask() = default;
  ~cmcTask() { Stop(); }
  cmcTask(const cmcTask&) = delete;
  cmcTask& operator=(const cmcTask&) = delete;

  void SetCallback(Callback callback) { callback_ = std::move(callback); }
  // ms >= 0: the next call comes after at most ms milliseconds (0: as soon as
  // the main thread is free), then one every ms. ms < 0 stops the worker. The
  // callback may call this on its own worker to stop or re-pace itself.
  void SetInterval(int32_t ms);
  int32_t Interval() const { return interval_; }

 private:
  void Stop();
  void Call();

  Callback callback_;
  int32_t interval_ = -1;
  int timer_ = 0;  // the running timer's id; 0 when stopped
};
