/*
 * Checks the dot font, its drawing and the Python script that generates it from a text source. The
 * font tests read 22-byte records through Pattern, or draw into a RecordingCanvas and compare its
 * call log with positions worked out by hand. A record holds nineteen dot rows in bytes 1 to 19,
 * with the high bit at the left. The source tests run the script on edited copies of the font text
 * and check the exit code, the messages and the output file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <bitset>
#include <cstdlib>
#include <fstream>

#include "cells/DisplayFont.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "platform/RecordingCanvas.h"
#include "support/TestPlatform.h"

namespace {
// Cuts the nineteen dot rows out of the record, so index 0 of the result is row 1.
std::vector<uint8_t> Rows(uint8_t code) {
  const uint8_t* record = DisplayFont::Pattern(code, nullptr);
  return std::vector<uint8_t>(record + 1, record + 20);
}

// Counts the set dots of a record, which lets tests compare how full two glyphs are without fixing
// their shapes.
int Dots(const uint8_t* record) {
  int n = 0;
  for (int r = 1; r <= 19; ++r) n += static_cast<int>(std::bitset<8>(record[r]).count());
  return n;
}

// Keeps only the fill calls, in their order, for tests that care about positions and not about
// brushes.
std::vector<std::string> Fills(const RecordingCanvas& canvas) {
  std::vector<std::string> fills;
  for (const std::string& call : canvas.Calls())
    if (call.rfind("Fill", 0) == 0) fills.push_back(call);
  return fills;
}

// The canvas collects calls for the whole life of the fixture, so a test that compares its log
// should draw only once.
class DisplayFontTest : public PlatformTest {
 protected:
  // Draws text into rect and returns the canvas.
  const RecordingCanvas& Draw(const std::vector<uint8_t>& text, datRect rect, int32_t field = 10,
                              bool frame = false, uint8_t align = cmcCellObj::AlignLeft) {
    // The alignment belongs to the cell and not to the capsule, so it has to be set before the
    // capsule is drawn.
    cell.SetHAlign(align);
    cmcCellCapsule c;
    c.Cell = &cell;
    c.Canvas = &canvas;
    c.CellRect = rect;
    DisplayFont::DrawPatternText(c, text, field, frame, users);
    return canvas;
  }
  cmcCellObj cell;
  RecordingCanvas canvas;
  // Sixteen records of 22 bytes for the codes 16 to 31. They start blank, so only the dots a test
  // sets are drawn.
  uint8_t users[16 * 22] = {};
};
}  // namespace

TEST_F(DisplayFontTest, TheTellingRowsOfTheFont) {
  EXPECT_EQ(Rows('A'),
            (std::vector<uint8_t>{0x10, 0x28, 0x28, 0x28, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44, 0x7C,
                                  0x82, 0x82, 0x82, 0x82, 0x82, 0x82, 0x00, 0x00}));
  EXPECT_EQ(Rows('#'),
            (std::vector<uint8_t>{0x44, 0x44, 0x44, 0x44, 0xFE, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44,
                                  0x44, 0xFE, 0x44, 0x44, 0x44, 0x44, 0x00, 0x00}));
  EXPECT_EQ(Rows(' '), std::vector<uint8_t>(19, 0));
  // Code 160 fills all nineteen rows, including the bottom two that A and # leave empty.
  EXPECT_EQ(Rows(160), std::vector<uint8_t>(19, 0xFF));
}

TEST_F(DisplayFontTest, EveryGlyphIsARecordAndOnlyTheSpaceIsBlank) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int code = 32; code <= 255; ++code) {
    const uint8_t* record = DisplayFont::Pattern(static_cast<uint8_t>(code), nullptr);
    EXPECT_EQ(record[0], 0) << code;
    EXPECT_EQ(record[20], 0) << code;
    EXPECT_EQ(record[21], 0) << code;
    if (code != 32) {
      EXPECT_GT(Dots(record), 0) << code;
    }
  }
}

// Each loop starts one code after the first of its series, as every glyph is compared with its
// predecessor: 129 with 128, and 134 with 133.
TEST_F(DisplayFontTest, BarsFillFromTheLeftAndLevelsGrow) {
  for (int code = 129; code <= 132; ++code) {
    EXPECT_GT(Dots(DisplayFont::Pattern(code, nullptr)),
              Dots(DisplayFont::Pattern(code - 1, nullptr)));
    // The high bit is the leftmost dot column, so each bar has to touch the left edge in its first
    // row.
    EXPECT_EQ(Rows(code)[0] & 0x80, 0x80);
  }
  for (int code = 134; code <= 138; ++code)
    EXPECT_GT(Dots(DisplayFont::Pattern(code, nullptr)),
              Dots(DisplayFont::Pattern(code - 1, nullptr)));
}

TEST_F(DisplayFontTest, PatternsOfTheControlAndUserCodes) {
  // Comparing pointers shows that these codes share the record of the space and do not merely look
  // alike.
  EXPECT_EQ(DisplayFont::Pattern(0, users), DisplayFont::Pattern(' ', users));
  EXPECT_EQ(DisplayFont::Pattern(15, users), DisplayFont::Pattern(' ', users));
  EXPECT_EQ(DisplayFont::Pattern(16, users), users);
  // The last user code lies 31 - 16 = 15 records in, at byte 330 of the 352.
  EXPECT_EQ(DisplayFont::Pattern(31, users), users + 15 * 22);
  // A user code without a user table has to give a blank record instead of an address computed
  // from null.
  EXPECT_EQ(Dots(DisplayFont::Pattern(20, nullptr)), 0);
}

// Uses two opposite corner dots to pin down the grid. At one pixel a dot, row 19 lies at y = 1 +
// 18 = 19 and column 7 at x = 4 + 7 = 11.
TEST_F(DisplayFontTest, DrawsOneDotAPixelBandInANineteenRowCell) {
  users[1] = 0x80;   // row 1, column 0
  users[19] = 0x01;  // row 19, column 7
  Draw({0x10}, {0, 0, 100, 22});
  // h = 19, w = 8, x = 4, y = (22 - 19 - 1) / 2 = 1.
  const std::vector<std::string> expected = {"Brush 80000008", "Fill 4,1,5,2", "Fill 11,19,12,20",
                                             "Brush 80000005"};
  EXPECT_EQ(canvas.Calls(), expected);
}

// A cell 43 high has 40 pixels for the dots, cut to 38 so that each row gets exactly two. The
// lower dot is then at x = 18 + 7 * 2 = 32 and y = 22 + 18 * 2 = 58.
TEST_F(DisplayFontTest, ScalesToWholeMultiplesOfTheDots) {
  users[1] = 0x80;
  users[19] = 0x01;
  Draw({0x10}, {10, 20, 200, 63});
  // h = 40 - 2 = 38, w = 16, x = 18, y = 20 + (43 - 38 - 1) / 2 = 22: dots of 2 x 2.
  EXPECT_EQ(Fills(canvas), (std::vector<std::string>{"Fill 18,22,20,24", "Fill 32,58,34,60"}));
}

TEST_F(DisplayFontTest, SmallCellsGetWiderCharactersAndOnePixelBands) {
  // Sets the left column in every row, so there is one fill for each row.
  for (int r = 1; r <= 19; ++r) users[r] = 0x80;
  Draw({0x10}, {0, 0, 50, 13});
  // h = 10, w = 10 * 8 / 19 = 4, times 1.5 = 6; x = 3, y = 1. Each of the
  // 19 rows is at least one pixel high.
  const std::vector<std::string> fills = Fills(canvas);
  ASSERT_EQ(fills.size(), 19u);
  EXPECT_EQ(fills[0], "Fill 3,1,4,2");
  // Ten pixels have to hold nineteen rows, so neighbours overlap: row 2 starts at 1 + 10 / 19 = 1,
  // the same as row 1, and row 19 at 1 + 180 / 19 = 10.
  EXPECT_EQ(fills[1], "Fill 3,1,4,2");
  EXPECT_EQ(fills[18], "Fill 3,10,4,11");
}

// The field holds two characters, so the third is still drawn but with another brush. The fifth is
// not drawn, because it comes after the zero.
TEST_F(DisplayFontTest, AdvancesAndMarksTextBeyondTheField) {
  users[1] = 0x80;
  Draw({0x10, 0x10, 0x10, 0, 0x10}, {0, 0, 100, 22}, 2);
  // x advances by w + w / 8 + 1 = 10; the zero ends the text.
  const std::vector<std::string> expected = {"Brush 80000008", "Fill 4,1,5,2",   "Brush 80000008",
                                             "Fill 14,1,15,2", "Brush 00008080", "Fill 24,1,25,2",
                                             "Brush 80000005"};
  EXPECT_EQ(canvas.Calls(), expected);
}

TEST_F(DisplayFontTest, CentredAndFramed) {
  // Spaces have no dots, which leaves only the frames in the log. The first runs from 46 - 1 = 45
  // to 46 + 8 + 1 = 55, where the next one begins.
  Draw({' ', ' '}, {0, 0, 101, 22}, 10, true, cmcCellObj::AlignCentre);
  // x = (101 - 8 - 1) / 2 = 46; the frame runs one pixel around each character.
  const std::vector<std::string> expected = {"Brush 80000008", "Brush 00808080", "Frame 45,0,55,21",
                                             "Brush 80000008", "Brush 00808080", "Frame 55,0,65,21",
                                             "Brush 80000005"};
  EXPECT_EQ(canvas.Calls(), expected);
}

// The capsule's Canvas stays unset, so the call has to return without drawing through it.
TEST_F(DisplayFontTest, DrawsNothingWithoutACanvas) {
  cmcCellCapsule c;
  c.Cell = &cell;
  c.CellRect = {0, 0, 100, 22};
  DisplayFont::DrawPatternText(c, {'A'}, 1, true, users);
  EXPECT_TRUE(canvas.Calls().empty());
}

namespace {
// Calls to Generate within one test share their file names. A test that expects no out.cpp must
// therefore not run a valid source first.
class DisplayFontSourceTest : public PlatformTest {
 protected:
  // Runs the generator on source and returns its exit code; its messages go to errors.
  int Generate(const std::string& source) {
    const std::string in = temp.Write("font.txt", source);
    // The paths are quoted for the shell, and error output goes to a file because std::system
    // returns only a status.
    const std::string command = "python3 '" + std::string(QX_SOURCE_DATA_DIR) +
                                "/../tools/gen_display_font.py' '" + in + "' '" +
                                temp.File("out.cpp") + "' 2>'" + temp.File("errors.txt") + "'";
    const int status = std::system(command.c_str());
    errors = ReadWholeFile(temp.File("errors.txt"));
    // The status is a wait status and not the exit code itself. A script that did not exit
    // normally gives -1, which matches none of the expected codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The project's source with line `line` (from 0) of the block of code replaced.
  std::string Edited(int code, int line, const std::string& replacement) {
    std::string text = ReadWholeFile(std::string(QX_SOURCE_DATA_DIR) + "/DisplayFont.txt");
    // The newline ties the match to the start of a line, and the blank after the number keeps code
    // 20 from matching code 200.
    size_t at = text.find("\ncode " + std::to_string(code) + " ");
    EXPECT_NE(at, std::string::npos);
    ++at;
    for (int i = 0; i < line; ++i) at = text.find('\n', at) + 1;
    const size_t end = text.find('\n', at);
    // The line goes together with its newline, so a replacement brings its own. An empty one
    // deletes the line and one with two newlines adds a row.
    return text.replace(at, end - at + 1, replacement);
  }
  std::string errors;
};
}  // namespace

TEST_F(DisplayFontSourceTest, TheProjectSourceIsWellFormed) {
  EXPECT_EQ(Generate(ReadWholeFile(std::string(QX_SOURCE_DATA_DIR) + "/DisplayFont.txt")), 0);
  EXPECT_EQ(errors, "");
  // These are the first bytes of the record of A: the zero byte 0 and then its top rows.
  EXPECT_NE(ReadWholeFile(temp.File("out.cpp")).find("{0x00, 0x10, 0x28, 0x28, 0x28, 0x44"),
            std::string::npos);
}

// Each case damages one line of the block of A. Renaming its header to code 66 clashes with the
// real block 66, and doubling a row pushes the last one out of the block.
TEST_F(DisplayFontSourceTest, RejectsMalformedSources) {
  struct Case {
    int code, line;
    const char* replacement;
    const char* message;
  } cases[] = {
      {65, 5, "", "code 65 has 18 rows, it needs 19"},
      {65, 5, "........\n........\n", "a dot row outside a glyph block"},
      {65, 3, ".........\n", "row 3 of code 65 must be 8 characters"},
      {65, 3, "...#...\n", "row 3 of code 65 must be 8 characters"},
      {65, 3, "..x#....\n", "row 3 of code 65 must be 8 characters"},
      {65, 0, "code 66\n", "code 66 is defined twice"},
      {65, 0, "code 256\n", "code 256 is outside 32 to 255"},
      {65, 0, "glyph 65\n", "expected a header \"code N\""},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Generate(Edited(k.code, k.line, k.replacement)), 1) << k.message;
    EXPECT_NE(errors.find(k.message), std::string::npos) << errors;
    // A rejected source must not leave an output file behind that could be taken for a good one.
    EXPECT_FALSE(std::ifstream(temp.File("out.cpp")).good()) << k.message;
  }
}

TEST_F(DisplayFontSourceTest, RejectsAMissingCode) {
  std::string text = ReadWholeFile(std::string(QX_SOURCE_DATA_DIR) + "/DisplayFont.txt");
  const size_t from = text.find("\ncode 200 ");
  const size_t to = text.find("\ncode 201 ");
  // The cut starts at the newline before code 200 and stops at the one before code 201, so the
  // blocks around it stay whole.
  EXPECT_EQ(Generate(text.erase(from, to - from)), 1);
  EXPECT_NE(errors.find("codes without a glyph: 200"), std::string::npos) << errors;
}
