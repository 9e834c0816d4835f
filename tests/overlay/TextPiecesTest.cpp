/*
 * Checks the helpers that cut a text at separators, also between multi-byte characters, and the
 * copy that turns a null pointer into an empty string.
 */
#include <gtest/gtest.h>

#include "overlay/TextPieces.h"

namespace {

TEST(TextPiecesTest, FieldOf) {
  // A missing field is nullopt, an empty one is "": "a," has an empty field 1, while "a,b" has no
  // field 2.
  const struct {
    const char* text;
    int n;
    std::optional<std::string> field;
  } cases[] = {
      {"a,b", 0, "a"},       {"a,b", 1, "b"},    {"a,b", 2, std::nullopt}, {"", 0, ""},
      {"", 1, std::nullopt}, {"abc", 0, "abc"},  {"a,,c", 1, ""},          {"a,,c", 2, "c"},
      {"a,", 1, ""},         {"表,示", 1, "示"},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldOf(c.text, ',', c.n), c.field) << c.text << " " << c.n;
}

// The cut is at whichever listed character comes first in the text, whatever its place in the
// list.
TEST(TextPiecesTest, PrefixBeforeAndCopyText) {
  EXPECT_EQ(PrefixBefore("CL_X[3]:p", "[:"), "CL_X");
  EXPECT_EQ(PrefixBefore("CL_X:p[3]", "[:"), "CL_X");
  EXPECT_EQ(PrefixBefore("CL_X", "[:"), "CL_X");
  EXPECT_EQ(PrefixBefore("表示:x", ":"), "表示");
  EXPECT_EQ(PrefixBefore("", ":"), "");
  EXPECT_EQ(CopyText(nullptr), "");
  EXPECT_EQ(CopyText("abc"), "abc");
}

}  // namespace
