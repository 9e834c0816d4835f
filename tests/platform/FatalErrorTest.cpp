// A fatal error shows its box and exits with code 3, unless a harness has
// installed an ending of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/FatalError.h"
#include "support/TestPlatform.h"

namespace {

struct Ended : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void ThrowingEnding(const std::string& text) { throw Ended(text); }

void ReturningEnding(const std::string&) { std::fputs("ended\n", stderr); }

class FatalErrorTest : public PlatformTest {
 protected:
  ~FatalErrorTest() override { SetFatalEnding(nullptr); }
};

TEST_F(FatalErrorTest, ShowsTheErrorBoxAndExitsWithCode3) {
  EXPECT_EXIT(FatalError("Illegal Cell assign"), ::testing::ExitedWithCode(3),
              "^Illegal Cell assign\n$");
}

TEST_F(FatalErrorTest, AnInstalledEndingLeavesTheOperationAfterTheBox) {
  SetFatalEnding(ThrowingEnding);
  try {
    FatalError("Ch No. Error");
    FAIL() << "the fatal error returned";
  } catch (const Ended& ended) {
    EXPECT_STREQ(ended.what(), "Ch No. Error");
  }
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Ch No. Error");
  EXPECT_EQ(boxes.Boxes()[0].caption, "qx48dn");
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Error);
}

TEST_F(FatalErrorTest, AnEndingThatReturnsIsFollowedByTheExit) {
  SetFatalEnding(ReturningEnding);
  EXPECT_EXIT(FatalError("Out of cmcBuff element !"), ::testing::ExitedWithCode(3),
              "^Out of cmcBuff element !\nended\n$");
}

TEST_F(FatalErrorTest, NullRestoresTheExit) {
  SetFatalEnding(ThrowingEnding);
  SetFatalEnding(nullptr);
  EXPECT_EXIT(FatalError("Overlapped Hash table."), ::testing::ExitedWithCode(3),
              "^Overlapped Hash table.\n$");
}

}  // namespace
