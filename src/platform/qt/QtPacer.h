#pragma once
#include <QTimer>
#include <map>
#include <memory>

#include "platform/Pacer.h"

// The main thread's periodic work on Qt's event loop: one QTimer per timer id.
// A callback may stop or restart its own timer.
class QtPacer : public Pacer {
 public:
  QtPacer() = default;
  QtPacer(const QtPacer&) = delete;
  QtPacer& operator=(const QtPacer&) = delete;
  ~QtPacer() override;

  int StartTimer(int32_t interval_ms, Callback callback) override;
  void StopTimer(int id) override;
  int ActiveTimers() const { return static_cast<int>(timers_.size()); }

 private:
  std::map<int, std::unique_ptr<QTimer>> timers_;
  int next_id_ = 1;
};
