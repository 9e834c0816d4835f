/*
 * Lets a one-shot timeout run down on a clock set by hand, checking the remaining time up to its
 * last millisecond and that it then stays disarmed.
 */
#include <gtest/gtest.h>

#include "link/cmcTick.h"
#include "support/TestPlatform.h"

namespace {

class TickTest : public PlatformTest {};

TEST_F(TickTest, RunsOutAfterItsTimeOutAndDisarms) {
  cmcTick tick;
  EXPECT_EQ(tick.Remaining(), 0u);
  for (uint32_t start : {1000u, 0xFFFFFE00u}) {  // the second wraps the counter
    SCOPED_TRACE(start);
    // The second start lies 512 ms before the wrap, so the first advance of 600 crosses it.
    clock.Set(start);
    tick.Start(1000);
    EXPECT_EQ(tick.Remaining(), 1000u);
    clock.Advance(600);
    EXPECT_EQ(tick.Remaining(), 400u);
    clock.Advance(399);
    EXPECT_EQ(tick.Remaining(), 1u);
    EXPECT_TRUE(tick.Armed());
    clock.Advance(1);
    EXPECT_EQ(tick.Remaining(), 0u);
    EXPECT_FALSE(tick.Armed());
    clock.Advance(0x80000000u);  // disarmed: never counts again
    EXPECT_EQ(tick.Remaining(), 0u);
  }
}

TEST_F(TickTest, StartingAgainRearms) {
  cmcTick tick;
  tick.Start(250);
  clock.Advance(200);
  tick.Start(250);
  clock.Advance(200);
  // 250 - 200 counted from the second start; the first would have run out already.
  EXPECT_EQ(tick.Remaining(), 50u);
}

}  // namespace
