/*
 * Runs LoopPacer on the real tick clock, checking the order of timers, a timer that stops itself,
 * and both results of RunUntil.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LoopPacer.h"
#include "platform/SystemTickClock.h"

namespace {

TEST(LoopPacerTest, RunsTimersInTheOrderTheyFallDueUntilDone) {
  SystemTickClock clock;
  LoopPacer pacer(clock);
  std::vector<std::string> calls;
  int fast = 0;
  const int slow_id = pacer.StartTimer(30, [&] { calls.push_back("slow"); });
  pacer.StartTimer(0, [&] {
    // The zero-interval timer keeps firing but is recorded once; it must not starve the slow one,
    // whose two calls complete the three awaited.
    if (++fast == 1) calls.push_back("fast");
  });
  EXPECT_TRUE(pacer.RunUntil([&] { return calls.size() == 3; }, 60000));
  pacer.StopTimer(slow_id);
  EXPECT_EQ(calls, (std::vector<std::string>{"fast", "slow", "slow"}));
}

TEST(LoopPacerTest, ATimerMayStopItselfAndRunUntilEndsAtItsTimeOut) {
  SystemTickClock clock;
  LoopPacer pacer(clock);
  int calls = 0;
  // Declared before the timer starts because the callback reads it by reference.
  int id = 0;
  id = pacer.StartTimer(1, [&] {
    ++calls;
    pacer.StopTimer(id);
  });
  const uint32_t start = clock.Milliseconds();
  EXPECT_FALSE(pacer.RunUntil([] { return false; }, 50));
  EXPECT_GE(clock.Milliseconds() - start, 50u);
  EXPECT_EQ(calls, 1);
}

}  // namespace
