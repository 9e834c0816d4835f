/*
 * Exercises the lookup of texts in an overlay, a file of sections that each start with a '#'
 * header, by section name and line number. Tests go through the global table after UseOverlay, or
 * through a table of their own whose file name is set before the first lookup, because that lookup
 * reads the file. A lookup that finds nothing ends the process with code 3, so the death tests
 * compare the exit code and the error output.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "overlay/cmcGTex.h"
#include "support/TestPlatform.h"

namespace {

class GTexTest : public PlatformTest {};

// Holds the edge cases in one text: CRLF and LF ends, an empty line, a lone '#', a header with a
// trailing blank, a repeated header and a section behind the closing one. The tests count lines in
// it, so a line inserted here moves their expectations.
const char* kOverlay =
    "ignored before the first header\n"
    "#Alpha\r\n"
    "line 0\r\n"
    "  line 1 keeps its blanks  \n"
    "\n"
    "line 3\n"
    "#\n"
    "#Beta \n"
    "beta with blank\n"
    "#Alpha\n"
    "second alpha is never used\n"
    "#End_Of_Ovl\n"
    "#After\n"
    "unreachable\n";

// Only the line end is taken off, be it LF or CRLF. Blanks stay, in headers too, so the section is
// found as "Beta " and not as "Beta". Line numbers count on through the file past the four lines
// that belong to Alpha.
TEST_F(GTexTest, ReadsLinesOfASectionAndBeyondItsEnd) {
  UseOverlay(kOverlay);
  cmcGTex& t = cmcGTex::Global();
  EXPECT_EQ(t.GetText("Alpha", 0), "line 0");
  EXPECT_EQ(t.GetText("Alpha", 1), "  line 1 keeps its blanks  ");
  EXPECT_EQ(t.GetText("Alpha", 2), "");
  EXPECT_EQ(t.GetText("Alpha", 4), "#");       // not a header, but a line
  EXPECT_EQ(t.GetText("Alpha", 5), "#Beta ");  // the next section's header
  EXPECT_EQ(t.GetText("Beta ", 0), "beta with blank");
}

TEST_F(GTexTest, OrderOfReadsDoesNotMatter) {
  UseOverlay(kOverlay);
  cmcGTex& t = cmcGTex::Global();
  std::string l5 = t.GetText("Alpha", 3), l2 = t.GetText("Alpha", 1);
  UseOverlay(kOverlay);
  EXPECT_EQ(cmcGTex::Global().GetText("Alpha", 1), l2);
  EXPECT_EQ(cmcGTex::Global().GetText("Alpha", 3), l5);
  EXPECT_EQ(cmcGTex::Global().GetText("Alpha", 0), "line 0");  // memo past n restarts at line 0
}

// A line feed goes before each line, not after it, so the text starts with one and the empty line
// shows as two in a row. The lone '#' ends the text although it starts no section.
TEST_F(GTexTest, GetAllTextStopsAtFirstHashLine) {
  UseOverlay(kOverlay);
  EXPECT_EQ(cmcGTex::Global().GetAllText("Alpha"),
            "\nline 0\n  line 1 keeps its blanks  \n\nline 3");
}

// The line reads go back from 3 to 1 around GetLines, so a position remembered for them must not
// be disturbed by its walk through the same section.
TEST_F(GTexTest, GetLinesStopsAtFirstHashLineAndLeavesLineReadsAlone) {
  UseOverlay(kOverlay);
  cmcGTex& t = cmcGTex::Global();
  EXPECT_EQ(t.GetText("Alpha", 3), "line 3");
  EXPECT_EQ(t.GetLines("Alpha"),
            (std::vector<std::string>{"line 0", "  line 1 keeps its blanks  ", "", "line 3"}));
  EXPECT_EQ(t.GetText("Alpha", 1), "  line 1 keeps its blanks  ");
  EXPECT_EQ(t.GetLines("Beta "), (std::vector<std::string>{"beta with blank"}));
}

TEST_F(GTexTest, SourceIsSetOnce) {
  // Neither file has to exist, as nothing is looked up.
  cmcGTex t;
  EXPECT_TRUE(t.SetFileName("a"));
  EXPECT_FALSE(t.SetFileName("b"));
}

TEST_F(GTexTest, ManySectionsAndRereadsInAnyOrder) {
  std::string text;
  for (int i = 0; i < 100; ++i)
    text += "#S" + std::to_string(i) + "\nv" + std::to_string(i) + "\nw" + std::to_string(i) + "\n";
  text += "#End_Of_Ovl\n";
  UseOverlay(text);
  cmcGTex& t = cmcGTex::Global();
  for (int round = 0; round < 3; ++round)
    for (int i = 99; i >= 0; i -= 7) {
      EXPECT_EQ(t.GetText("S" + std::to_string(i), 1), "w" + std::to_string(i));
      EXPECT_EQ(t.GetText("S" + std::to_string(i), 0), "v" + std::to_string(i));
    }
}

// The file is read at the first lookup and never again.
TEST_F(GTexTest, LaterLookupsAnswerFromTheTextReadAtTheFirst) {
  const std::string path = temp.Write("once.ovl", "#A\na0\n#B\nb0\n#End_Of_Ovl\n");
  cmcGTex t;
  t.SetFileName(path);
  EXPECT_EQ(t.GetText("A", 0), "a0");
  // B was not looked up before the file changed, so b0 shows that the first lookup, for A, took in
  // the whole text.
  temp.Write("once.ovl", "#A\nchanged\n#B\nchanged\n#End_Of_Ovl\n");
  EXPECT_EQ(t.GetText("B", 0), "b0");
  EXPECT_EQ(t.GetText("A", 0), "a0");
}

TEST_F(GTexTest, LastLineWithoutLineEndIsComplete) {
  UseOverlay("#A\nx\n#End_Of_Ovl");
  EXPECT_EQ(cmcGTex::Global().GetText("A", 1), "#End_Of_Ovl");
}

TEST_F(GTexTest, LongLineIsSplit) {
  // A line holds at most 8191 bytes. The 5 bytes beyond become a line of their own, which moves
  // the numbers of the lines after it by one.
  std::string longline(8191 + 5, 'x');
  UseOverlay("#A\n" + longline + "\n#End_Of_Ovl\n");
  EXPECT_EQ(cmcGTex::Global().GetText("A", 0).size(), 8191u);
  EXPECT_EQ(cmcGTex::Global().GetText("A", 1), "xxxxx");
}

using GTexDeathTest = GTexTest;

TEST_F(GTexDeathTest, FatalLookups) {
  struct Case {
    const char* overlay;
    const char* section;
    int line;
  } cases[] = {
      {kOverlay, "Missing", 0},         {kOverlay, "Beta", 0},  // the header has a trailing blank
      {kOverlay, "After", 0},                                   // behind End_Of_Ovl
      {"#A\nx\n#End_Of_Ovl\n", "A", 2}, {"#A\nx\n#Last\n", "Last", 0},
  };
  for (const Case& c : cases) {
    UseOverlay(c.overlay);
    // The lookup ends a child process, so the loop can go on with the next case.
    EXPECT_EXIT(cmcGTex::Global().GetText(c.section, c.line), ::testing::ExitedWithCode(3),
                "GTEX Error !\nThe index '" + std::string(c.section) + "' was not found.")
        << c.section;
  }
}

// GetLines needs a '#' line to stop at. Last exists, but none follows it, so the walk reaches the
// end of the file and fails like the lookup of a missing section.
TEST_F(GTexDeathTest, LinesThatRunOffTheFileAreFatal) {
  for (const char* section : {"Missing", "Last"}) {
    UseOverlay("#A\nx\n#Last\nno header follows\n");
    EXPECT_EXIT(cmcGTex::Global().GetLines(section), ::testing::ExitedWithCode(3),
                "GTEX Error !\nThe index '" + std::string(section) + "' was not found.")
        << section;
  }
}

TEST_F(GTexDeathTest, MissingFileIsFatalAtFirstLookup) {
  cmcGTex t;
  // A missing file is accepted here, since nothing is opened before the lookup.
  t.SetFileName(temp.File("none.ovl"));
  EXPECT_EXIT(t.GetText("GI_Sys_AppTitle", 0), ::testing::ExitedWithCode(3),
              "The index 'GI_Sys_AppTitle' was not found.");
}

// A file that cannot be read is named with the system's reason before the
// lookup that found nothing in it.
TEST_F(GTexDeathTest, AnUnreadableFileIsNamedWithItsReason) {
  const std::string folder = temp.File("folder.ovl");
  // A folder exists but cannot be read as a file, which gives a reason other than a missing file.
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {temp.File("none.ovl"), "No such file or directory"},
      {folder, "Is a directory"},
      {temp.File("none.ovl/below"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    const std::string failure = "Cannot read the overlay '" + c.path + "': " + c.reason + ".";
    cmcGTex t;
    t.SetFileName(c.path);
    // Asking for a section does not end the process, even when the file cannot be read. This is
    // the first lookup, so the reason has to be kept for the two exits below.
    EXPECT_FALSE(t.HasSection("GI_Sys_AppTitle")) << c.path;
    // Eq compares the whole error output, so the reason must come first and must not be repeated.
    EXPECT_EXIT(
        t.GetText("GI_Sys_AppTitle", 0), ::testing::ExitedWithCode(3),
        ::testing::Eq(failure + "\nGTEX Error !\nThe index 'GI_Sys_AppTitle' was not found.\n"))
        << c.path;
    EXPECT_EXIT(t.RequireComplete(), ::testing::ExitedWithCode(3), ::testing::Eq(failure + "\n"))
        << c.path;
  }
}

// An overlay without its last section has lost its end, whatever the lookups
// before would have found.
TEST_F(GTexDeathTest, RequireCompleteWantsTheLastSection) {
  const std::string whole = "#A\na0\n#B\nb0\n#End_Of_Ovl\n";
  // The longest cut drops the last letter of the closing header and its line feed. Dropping the
  // line feed alone leaves the overlay complete, as tested below. A cut of 0 gives an empty file,
  // which counts as incomplete and not as unreadable.
  for (size_t cut = 0; cut + 1 < whole.size(); ++cut) {
    const std::string path = temp.Write("cut.ovl", whole.substr(0, cut));
    cmcGTex t;
    t.SetFileName(path);
    EXPECT_EXIT(t.RequireComplete(), ::testing::ExitedWithCode(3),
                ::testing::Eq("The overlay '" + path +
                              "' is incomplete: it ends before its last section '#End_Of_Ovl'.\n"))
        << cut;
  }
  for (const std::string& complete :
       {whole, whole.substr(0, whole.size() - 1), whole + "#After\n"}) {
    cmcGTex t;
    t.SetFileName(temp.Write("whole.ovl", complete));
    // Has to return here: neither a missing last line end nor a section behind the closing one
    // makes the overlay incomplete.
    t.RequireComplete();
    EXPECT_EQ(t.GetText("B", 0), "b0");
  }
}

}  // namespace
