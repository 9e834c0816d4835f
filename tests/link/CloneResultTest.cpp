/*
 * Ties the listed clone results to their exit statuses and printed names, so that renumbering or
 * renaming one of them is noticed here.
 */
#include <gtest/gtest.h>

#include <string>

#include "link/CloneResult.h"

namespace {

// The exit statuses the tool documents, and the range its usage text gives.
TEST(CloneResultTest, CodesKeepTheirExitStatuses) {
  const struct {
    CloneResult result;
    int status;
    const char* name;
  } cases[] = {
      {CloneResult::Ok, 0, "Ok"},
      {CloneResult::Cancel, 1, "Cancel"},
      {CloneResult::Port, 2, "Port"},
      {CloneResult::PortLost, 3, "PortLost"},
      {CloneResult::Timeout, 5, "Timeout"},
      {CloneResult::Verify, 12, "Verify"},
      {CloneResult::MapRev, 14, "MapRev"},
      {CloneResult::Newer, 16, "Newer"},
      {CloneResult::OtherRadio, 17, "OtherRadio"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExitStatus(c.result), c.status) << c.name;
    EXPECT_EQ(std::string(CloneResultName(c.result)), c.name);
  }
  // Ok with 0 and Cancel with 1 stay outside the failure range, whose end is OtherRadio.
  EXPECT_EQ(FailureExitStatuses(), "2 to 17");
}

}  // namespace
