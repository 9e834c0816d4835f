/*
 * Runs a worker's callback from timers on virtual time and compares the exact times of its calls.
 * Record installs a callback that notes the clock, and the interval then starts, changes or stops
 * the calls. Nothing is called until the pacer runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "link/cmcTask.h"
#include "support/TestPlatform.h"

namespace {

class TaskTest : public PlatformTest {
 protected:
  // Records the time of every call; then does what the test asks.
  void Record(cmcTask& worker, const std::function<void(cmcTask&)>& also = nullptr) {
    // The extra action is copied into the callback, as the argument is gone by the time a timer
    // calls it.
    worker.SetCallback([this, also](cmcTask& w) {
      calls.push_back(clock.Milliseconds());
      if (also) also(w);
    });
  }
  std::vector<uint32_t> calls;
};

TEST_F(TaskTest, CreatedStopped) {
  cmcTask worker;
  Record(worker);
  pacer.RunFor(1000);
  EXPECT_TRUE(calls.empty());
  // An interval of -1 means stopped, both for a new worker and when a callback sets it.
  EXPECT_EQ(worker.Interval(), -1);
}

TEST_F(TaskTest, CallsEveryInterval) {
  cmcTask worker;
  Record(worker);
  worker.SetInterval(50);
  pacer.RunFor(160);
  EXPECT_EQ(calls, (std::vector<uint32_t>{50, 100, 150}));
}

TEST_F(TaskTest, IntervalZeroCallsAsSoonAsTheMainThreadIsFree) {
  cmcTask worker;
  clock.Set(500);
  // At interval 0 the worker would be due again at once, so it stops itself after one call.
  Record(worker, [](cmcTask& w) { w.SetInterval(-1); });
  worker.SetInterval(0);
  EXPECT_TRUE(calls.empty());
  pacer.RunFor(0);
  EXPECT_EQ(calls, std::vector<uint32_t>{500});
}

TEST_F(TaskTest, ACallbackThatStopsItselfWaitsForTheNextInterval) {
  cmcTask worker;
  Record(worker, [](cmcTask& w) { w.SetInterval(-1); });
  worker.SetInterval(10);
  pacer.RunFor(1000);
  EXPECT_EQ(calls, std::vector<uint32_t>{10});
  worker.SetInterval(10);
  pacer.RunFor(10);
  // The new interval counts from the restart at 1000, not from the last call at 10.
  EXPECT_EQ(calls, (std::vector<uint32_t>{10, 1010}));
}

TEST_F(TaskTest, ACallbackMayChangeItsPace) {
  cmcTask worker;
  Record(worker, [](cmcTask& w) { w.SetInterval(30); });
  worker.SetInterval(10);
  pacer.RunFor(100);
  EXPECT_EQ(calls, (std::vector<uint32_t>{10, 40, 70, 100}));
}

TEST_F(TaskTest, RepeatingTheSameIntervalDoesNotHoldTheCallOff) {
  cmcTask worker;
  Record(worker);
  worker.SetInterval(50);
  for (int i = 0; i < 5; ++i) {
    pacer.RunFor(20);
    // Set at 20, 40, 60 and so on: if each repeat restarted the wait, 50 ms would never pass and
    // no call would come.
    worker.SetInterval(50);
  }
  EXPECT_EQ(calls, (std::vector<uint32_t>{50, 100}));
}

TEST_F(TaskTest, DestructionStopsTheWorker) {
  auto worker = std::make_unique<cmcTask>();
  Record(*worker);
  worker->SetInterval(10);
  pacer.RunFor(10);
  worker.reset();
  EXPECT_EQ(pacer.ActiveTimers(), 0);
  pacer.RunFor(100);
  EXPECT_EQ(calls, std::vector<uint32_t>{10});
}

}  // namespace
