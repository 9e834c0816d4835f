// A fatal error shows its box and exits, unless a harness has installed an
// ending of its own, which learns whether the error was a configuration error.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/FatalError.h"
#include "platform/Platform.h"
#include "support/TestPlatform.h"

namespace {

// Carries the text and the kind out of the fatal call, so that a test can compare both after
// catching it.
struct Ended : std::runtime_error {
  Ended(const std::string& text, FatalKind k) : std::runtime_error(text), kind(k) {}
  FatalKind kind;
};

// Leaves by the exception, which passes through the fatal call and so keeps the process from
// exiting.
[[noreturn]] void ThrowingEnding(const std::string& text, FatalKind kind) {
  throw Ended(text, kind);
}

// Writes to the error output, where an exit test can see that the ending ran and in which order.
void ReturningEnding(const std::string&, FatalKind) { std::fputs("ended\n", stderr); }

class FatalErrorTest : public PlatformTest {
 protected:
  // The ending and the exit code belong to the process, not to the fixture, so they are put back
  // for the tests that follow.
  ~FatalErrorTest() override {
    SetFatalEnding(nullptr);
    Platform::SetConfigurationExitCode(3);
  }
};

TEST_F(FatalErrorTest, ShowsTheErrorBoxAndExits) {
  EXPECT_EXIT(FatalError("Out of cmcBuff element !"), ::testing::ExitedWithCode(3),
              "^Out of cmcBuff element !\n$");
  // Gives configuration errors an exit code of their own, which tells them from the 3 of the
  // program error above.
  Platform::SetConfigurationExitCode(78);
  EXPECT_EXIT(ConfigurationError("Illegal Cell assign"), ::testing::ExitedWithCode(78),
              "^Illegal Cell assign\n$");
}

TEST_F(FatalErrorTest, AnInstalledEndingLeavesTheOperationAfterTheBox) {
  SetFatalEnding(ThrowingEnding);
  const struct {
    // Both fatal functions have this signature, so one loop can run them and compare the kind each
    // one passes on.
    void (*raise)(const std::string&);
    const char* text;
    FatalKind kind;
  } cases[] = {
      {FatalError, "Out of EEPROM image address (GetByte).", FatalKind::Program},
      {ConfigurationError, "Ch No. Error", FatalKind::Configuration},
  };
  for (const auto& c : cases) {
    // Removes the box of the case before, so that the count of one below holds for each case.
    boxes.ClearBoxes();
    try {
      c.raise(c.text);
      // Reached only if the fatal call came back without the exception.
      ADD_FAILURE() << c.text << " returned";
    } catch (const Ended& ended) {
      EXPECT_STREQ(ended.what(), c.text);
      EXPECT_EQ(ended.kind, c.kind) << c.text;
    }
    // The box was recorded although the ending threw, so it is shown before the ending runs.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, c.text);
    EXPECT_EQ(boxes.Boxes()[0].caption, "qx48dn");
    EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Error);
  }
}

// Coming back from the ending does not bring the caller back to life: the output shows the box,
// then the ending, and the process still exits with 3.
TEST_F(FatalErrorTest, AnEndingThatReturnsIsFollowedByTheExit) {
  SetFatalEnding(ReturningEnding);
  EXPECT_EXIT(FatalError("Overlapped Hash table."), ::testing::ExitedWithCode(3),
              "^Overlapped Hash table.\nended\n$");
}

TEST_F(FatalErrorTest, NullRestoresTheExit) {
  SetFatalEnding(ThrowingEnding);
  // Takes back the ending set just before; if it stayed, the call below would throw instead of
  // exiting.
  SetFatalEnding(nullptr);
  EXPECT_EXIT(FatalError("Overlapped Hash table."), ::testing::ExitedWithCode(3),
              "^Overlapped Hash table.\n$");
}

}  // namespace
