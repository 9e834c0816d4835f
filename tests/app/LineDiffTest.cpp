#include <gtest/gtest.h>

#include <string>

#include "app/exchange/LineDiff.h"

namespace {

struct DiffCase {
  const char* what;
  const char* a;
  const char* b;
  const char* diff;
};

// Three lines of context, as git diff shows them; a changed line reads as
// its removal and then its addition.
TEST(LineDiffTest, PrintsTheDifferingLinesInUnifiedForm) {
  const DiffCase cases[] = {
      {"same", "a\nb\n", "a\nb\n", ""},
      {"changed", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\n2\n3\n4\nV\n6\n7\n8\n9\n",
       "--- A\n+++ B\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+V\n 6\n 7\n 8\n"},
      {"added at the end", "1\n2\n", "1\n2\n3\n", "--- A\n+++ B\n@@ -1,2 +1,3 @@\n 1\n 2\n+3\n"},
      {"removed at the start", "1\n2\n", "2\n", "--- A\n+++ B\n@@ -1,2 +1,1 @@\n-1\n 2\n"},
      {"two changes far apart", "a\n1\n2\n3\n4\n5\n6\n7\nz\n", "A\n1\n2\n3\n4\n5\n6\n7\nZ\n",
       "--- A\n+++ B\n@@ -1,4 +1,4 @@\n-a\n+A\n 1\n 2\n 3\n@@ -6,4 +6,4 @@\n 5\n 6\n 7\n-z\n+Z\n"},
  };
  for (const DiffCase& c : cases)
    EXPECT_EQ(UnifiedLineDiff(TextLines(c.a), TextLines(c.b), "A", "B"), c.diff) << c.what;
}

}  // namespace
