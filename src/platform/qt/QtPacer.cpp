#include "platform/qt/QtPacer.h"

#include <algorithm>

QtPacer::~QtPacer() {
  for (auto& [id, timer] : timers_) timer->stop();
}

int QtPacer::StartTimer(int32_t interval_ms, Callback callback) {
  const int id = next_id_++;
  auto timer = std::make_unique<QTimer>();
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(std::max<int32_t>(0, interval_ms));
  // The callback is copied for the call: stopping the timer inside it must not
  // destroy what runs.
  QObject::connect(timer.get(), &QTimer::timeout, [callback = std::move(callback)] {
    Callback run = callback;
    run();
  });
  timer->start();
  timers_[id] = std::move(timer);
  return id;
}

void QtPacer::StopTimer(int id) {
  auto found = timers_.find(id);
  if (found == timers_.end()) return;
  found->second->stop();
  // It may be the timer whose signal is being delivered right now.
  found->second.release()->deleteLater();
  timers_.erase(found);
}
