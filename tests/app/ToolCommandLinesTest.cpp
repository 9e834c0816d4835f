/*
 * Checks the text layout of a command table: where the help starts, where long rows break, and
 * that rows keep the table's order. ToolCommandLines gets rows of name, arguments, help and
 * handler and returns one string, which is compared whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli/ToolCommandLines.h"

namespace {

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Fills the handler field of the rows; the expected text does not depend on it.
int Ran(const dstToolOptions&) { return 0; }

// The help starts in column 37, beside the command when it leaves room;
// every line ends by column 90, a continued command under its arguments.
TEST(ToolCommandLinesTest, LaysOutEachRow) {
  // The rows sit at the limits. With OUT12 the command is 35 characters long and two blanks reach
  // column 37; OUT123 makes it 36, so the help moves down. "ten" ends at 85 and " eleven" would
  // reach 92. In the sim row "[--save FILE]" ends at 75 and " [--serial TEXT]" would reach 91.
  const struct {
    dstToolCommand row;
    std::string lines;
  } cases[] = {
      {{"check", "FILE", "checks FILE", Ran}, "  check FILE" + Blanks(25) + "checks FILE\n"},
      {{"ports", "", "lists the ports", Ran}, "  ports" + Blanks(30) + "lists the ports\n"},
      // Two columns between the arguments and the help at the least.
      {{"import", "FILE SHEET IN.csv -o OUT12", "types", Ran},
       "  import FILE SHEET IN.csv -o OUT12  types\n"},
      {{"import", "FILE SHEET IN.csv -o OUT123", "types", Ran},
       "  import FILE SHEET IN.csv -o OUT123\n" + Blanks(37) + "types\n"},
      {{"say", "WORD", "one two three four five six seven eight nine ten eleven twelve", Ran},
       "  say WORD" + Blanks(27) + "one two three four five six seven eight nine ten\n" +
           Blanks(37) + "eleven twelve\n"},
      // An optional argument in brackets is never split.
      {{"sim",
        "[--model cps|mpt | --image FILE] [--link PATH] [--pace] [--save FILE] [--serial TEXT]",
        "plays", Ran},
       "  sim [--model cps|mpt | --image FILE] [--link PATH] [--pace] [--save FILE]\n" + Blanks(6) +
           "[--serial TEXT]\n" + Blanks(37) + "plays\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.name + " " + c.row.arguments);
    const std::string lines = ToolCommandLines({c.row});
    EXPECT_EQ(lines, c.lines);
    // Measures the lines without their newline; the search ends when no further newline is found.
    for (size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos;
         start = end + 1)
      EXPECT_LE(end - start, 90u);
  }
}

// Rows that share the name "clone" stay separate and unsorted.
TEST(ToolCommandLinesTest, RowsFollowTheTablesOrder) {
  const std::vector<dstToolCommand> rows = {{"new", "OUT", "makes", Ran},
                                            {"clone", "info", "asks", Ran},
                                            {"clone", "read", "reads", Ran}};
  EXPECT_EQ(ToolCommandLines(rows), "  new OUT" + Blanks(28) + "makes\n" + "  clone info" +
                                        Blanks(25) + "asks\n" + "  clone read" + Blanks(25) +
                                        "reads\n");
}

}  // namespace
