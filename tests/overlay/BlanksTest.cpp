/*
 * Checks that blanks and tabs are skipped at the front, trimmed at both ends or removed
 * throughout, while other characters stay.
 */
#include <gtest/gtest.h>

#include "overlay/Blanks.h"

namespace {

TEST(BlanksTest, SkipTrimAndRemove) {
  EXPECT_EQ(SkipBlanks(" \t x y "), "x y ");
  EXPECT_EQ(SkipBlanks(""), "");
  EXPECT_EQ(SkipBlanks(" \t"), "");

  const struct {
    const char* text;
    const char* trimmed;
    const char* removed;
  } cases[] = {
      {" \t a b \t", "a b", "ab"},
      {"", "", ""},
      {"\t\t", "", ""},
      {"x", "x", "x"},
      {" \xE3\x80\x80表 ", "\xE3\x80\x80表", "\xE3\x80\x80表"},  // the ideographic blank stays
  };
  for (const auto& c : cases) {
    // Trimming and removing edit the string in place, so each starts from a fresh copy.
    std::string t = c.text;
    TrimBlanks(t);
    EXPECT_EQ(t, c.trimmed) << c.text;
    std::string r = c.text;
    RemoveBlanks(r);
    EXPECT_EQ(r, c.removed) << c.text;
  }
}

}  // namespace
