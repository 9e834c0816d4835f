/*
 * Pins both edges of printable ASCII, 32 and 126, and rejects a negative code.
 */
#include <gtest/gtest.h>

#include "overlay/Printable.h"

namespace {

TEST(PrintableTest, IsPrintable) {
  EXPECT_FALSE(IsPrintable(31));
  EXPECT_TRUE(IsPrintable(32));
  EXPECT_TRUE(IsPrintable(126));
  EXPECT_FALSE(IsPrintable(127));
  EXPECT_FALSE(IsPrintable(-1));
}

}  // namespace
