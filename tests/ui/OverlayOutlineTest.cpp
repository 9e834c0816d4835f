/*
 * Checks how overlay text becomes an outline: first the depth and definition of each line, then
 * which lines belong to a sheet's body. The first test passes lines directly; the second reads
 * them through the global text table, so it needs the platform fixture.
 */
#include <gtest/gtest.h>

#include "support/TestPlatform.h"
#include "ui/OverlayOutline.h"

namespace {

struct OutlineCase {
  std::vector<std::string> lines;
  std::vector<int32_t> depths;
  std::vector<std::string> definitions;
};

// Three blanks below depth 0 give 1, not 3, and an indented first line gives 0. A line without a
// plus has an empty definition, and only the first plus is cut off: "++b" gives "+b".
TEST(OverlayOutlineTest, DepthIsTheIndentationLimitedToOneStepDeeper) {
  const OutlineCase cases[] = {
      {{"+a", "   +b", " +c"}, {0, 1, 1}, {"a", "b", "c"}},
      {{"  +a", " +b"}, {0, 1}, {"a", "b"}},
      {{"+a", " +b", "  +c", "+d"}, {0, 1, 2, 0}, {"a", "b", "c", "d"}},
      {{"+a", "xx", "++b"}, {0, 1, 0}, {"a", "", "+b"}},
  };
  for (const OutlineCase& c : cases) {
    const std::vector<OutlineLine> outline = ReadOutline(c.lines);
    ASSERT_EQ(outline.size(), c.depths.size());
    for (size_t i = 0; i < outline.size(); ++i) {
      EXPECT_EQ(outline[i].depth, c.depths[i]) << c.lines[i];
      EXPECT_EQ(outline[i].definition, c.definitions[i]) << c.lines[i];
    }
  }
}

class OverlayBodyTest : public PlatformTest {};

TEST_F(OverlayBodyTest, BodyEndsAtTheNextSectionHeader) {
  // The empty line between the entries must survive as a line of its own.
  UseOverlay("#M_Body\n+one\n\n +two\n#M_Next\n+three\n");
  EXPECT_EQ(OverlayBodyLines(cmcGTex::Global(), "M"),
            (std::vector<std::string>{"+one", "", " +two"}));
}

}  // namespace
