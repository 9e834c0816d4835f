/*
 * Checks that a leading decimal number is read from a text, with 0 where none starts it and values
 * beyond int32_t held at its limits.
 */
#include <gtest/gtest.h>

#include <limits>

#include "overlay/DecimalText.h"

namespace {

TEST(DecimalTextTest, DecimalOf) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // A blank before the digits already counts as no number, so " 3" gives 0.
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      {"12x", 12},
      {"-5", -5},
      {"+7", 7},
      {"", 0},
      {"x1", 0},
      {" 3", 0},
      {"-", 0},
      {"2147483647", kMax},
      {"99999999999", kMax},
      {"-2147483648", kMin},
      {"-99999999999", kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalOf(c.text), c.value) << c.text;
}

}  // namespace
