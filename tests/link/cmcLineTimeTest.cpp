#include <gtest/gtest.h>

#include "link/cmcLineTime.h"
#include "support/TestPlatform.h"

namespace {

class LineTimeTest : public PlatformTest {};

TEST_F(LineTimeTest, BytesStayInFlightForTenBitsEachAtTheLineSpeed) {
  cmcLineTime line;
  line.SetBaud(9600);
  line.Sent(96);  // 100 ms
  EXPECT_EQ(line.InFlight(), 96);
  clock.Advance(50);
  EXPECT_EQ(line.InFlight(), 48);
  line.Sent(48);  // queued behind the rest
  EXPECT_EQ(line.InFlight(), 96);
  clock.Advance(99);
  EXPECT_EQ(line.InFlight(), 1);
  clock.Advance(1);
  EXPECT_EQ(line.InFlight(), 0);
  clock.Advance(1000);
  line.Sent(384);  // an idle line starts now, not where it stopped
  EXPECT_EQ(line.InFlight(), 384);
}

TEST_F(LineTimeTest, ALineAcrossTheWrapOfTheTickCounter) {
  clock.Set(0xFFFFFFFFu - 20);
  cmcLineTime line;
  line.SetBaud(38400);
  line.Sent(3840);  // a second
  clock.Advance(500);
  EXPECT_EQ(line.InFlight(), 0);  // a wrapped counter is taken as an idle line
  line.Sent(384);
  EXPECT_EQ(line.InFlight(), 384);
}

}  // namespace
