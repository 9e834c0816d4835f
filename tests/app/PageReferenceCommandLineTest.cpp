// The tool's pages and cells commands and the references a person writes,
// run as a user runs the built tool, with the project's overlay and initial files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

const std::string kDataDir = QX_SOURCE_DATA_DIR;
const char* const kInitialFiles[] = {"QX48DN_CPS.ZCF", "QX48DN_MPT.ZCF"};

// A line counts once its newline is found, so text after the last newline is dropped: "a\nb" gives
// just "a", and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// Splits at the first tab, so further tabs stay in the second part. "Channels/4\t12" gives
// "Channels/4" and "12"; a line without a tab comes back whole with an empty second part.
std::pair<std::string, std::string> Fields(const std::string& line) {
  const size_t tab = line.find('\t');
  return {line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)};
}

class PageReferenceCommandLineTest : public PlatformTest {
 protected:
  ToolResult Run(const std::vector<std::string>& args) {
    return RunCommandLineTool(kDataDir, args, temp);
  }
  std::string Initial(const char* file) { return kDataDir + "/" + file; }
};

TEST_F(PageReferenceCommandLineTest, PagesListTheTreeOfEachModelWithTheirTitles) {
  const ToolResult cps = Run({"pages", Initial("QX48DN_CPS.ZCF")});
  ASSERT_EQ(cps.status, 0) << cps.err;
  const std::vector<std::string> lines = Lines(cps.out);
  // Stops the test before the indexing below could run past the end of a short list.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "GI_Page_Person_Cps\tOwn identity");
  EXPECT_EQ(lines[1], "GI_Page_CallRange_Cps\tCall ranges");
  // The tree belongs to the model of the file: the other model's page is absent, and so is a maker
  // page, since --maker was not given.
  EXPECT_EQ(cps.out.find("GI_Page_Person_Mpt"), std::string::npos);
  EXPECT_EQ(cps.out.find("GI_Page_Maker_Radio"), std::string::npos);
  const ToolResult mpt = Run({"pages", Initial("QX48DN_MPT.ZCF")});
  ASSERT_EQ(mpt.status, 0) << mpt.err;
  EXPECT_EQ(Lines(mpt.out)[0], "GI_Page_Person_Mpt\tOwn identity and fleets");
  EXPECT_NE(mpt.out.find("GI_Page_Conv\tChannels\n"), std::string::npos);
  const ToolResult maker = Run({"pages", Initial("QX48DN_MPT.ZCF"), "--maker"});
  EXPECT_EQ(Lines(maker.out).back(), "GI_Page_Maker_PSave\tPower save");
}

// Every reference that cells prints, on every page of both models (maker
// pages too), is taken by get, which shows the same text, and by set, which
// takes the text typed back and leaves the file as it was.
TEST_F(PageReferenceCommandLineTest, EveryListedReferenceWorksInGetAndSet) {
  for (const char* file : kInitialFiles) {
    const std::string same = temp.File("same.zcf");
    // A set without assignments writes a plain copy. The later byte comparison is then between two
    // files that the tool itself wrote, so a difference can come only from the typed values.
    ASSERT_EQ(Run({"set", Initial(file), "-o", same}).status, 0);
    size_t pages = 0;
    for (const std::string& page : Lines(Run({"pages", same, "--maker"}).out)) {
      // The page is asked for by its title, the second field of the pages line, and not by its GI_
      // name.
      const ToolResult cells = Run({"cells", same, Fields(page).second, "--maker"});
      ASSERT_EQ(cells.status, 0) << page << cells.err;
      std::vector<std::string> get = {"get", same};
      std::vector<std::string> set = {"set", same, "-o", temp.File("typed.zcf")};
      std::vector<std::string> shown;
      for (const std::string& line : Lines(cells.out)) {
        const auto [reference, text] = Fields(line);
        get.push_back(reference);
        shown.push_back(text);
        // A text ending in " !" carries a mark that is not part of the value: "12 !" is typed back
        // as "12". The list for get keeps the mark, because get has to print the same text as
        // cells.
        const bool warned = text.size() >= 2 && text.compare(text.size() - 2, 2, " !") == 0;
        const std::string value = warned ? text.substr(0, text.size() - 2) : text;
        // Empty values and those holding a backslash followed by n are not typed back. Their
        // references still go through get.
        if (!value.empty() && value.find("\\n") == std::string::npos)
          set.push_back(std::string(reference).append("=").append(value));
      }
      ASSERT_FALSE(shown.empty()) << page;
      // One get call takes all references of the page, so its output must match in number and
      // order as well as in text.
      const ToolResult got = Run(get);
      EXPECT_EQ(got.status, 0) << page << got.err;
      EXPECT_EQ(Lines(got.out), shown) << page;
      const ToolResult typed = Run(set);
      // One refused cell fails the whole set call, so such a page has no typed file to compare and
      // is left out of the count.
      if (typed.status != 0) {
        // A cell that only shows its value refuses what is typed into it.
        EXPECT_NE(typed.err.find("it shows"), std::string::npos) << page << typed.err;
        continue;
      }
      EXPECT_EQ(ReadWholeFile(temp.File("typed.zcf")), ReadWholeFile(same)) << page;
      ++pages;
    }
    // Counts the pages whose values were typed back and compared. Without it the test would pass
    // even if set refused every page.
    EXPECT_GT(pages, 10u) << file;
  }
}

TEST_F(PageReferenceCommandLineTest, ReferencesNameRowsColumnsAndRepeatedLabels) {
  const std::string mpt = Initial("QX48DN_MPT.ZCF");
  // The title is written in another case than the page's own, and still has to find it.
  const ToolResult cells = Run({"cells", mpt, "own IDENTITY and fleets"});
  ASSERT_EQ(cells.status, 0) << cells.err;
  // The first of several equal labels has no number and the second gets #2. The tab in the
  // searched text keeps "Fleet" from matching the line of "Fleet#2".
  EXPECT_NE(cells.out.find("Own identity and fleets/Fleet\t"), std::string::npos);
  EXPECT_NE(cells.out.find("Own identity and fleets/Fleet#2\t"), std::string::npos);
  const std::string out = temp.File("out.zcf");
  // The second reference has spaces around its slashes and mixed case; both must be accepted.
  ASSERT_EQ(Run({"set", mpt, "-o", out, "Own identity and fleets/Fleet#2=2401",
                 "channels / 4 / rx FREQUENCY=146.5125"})
                .status,
            0);
  // The first two references use the page's GI_ name and its title. The third reads the same cell
  // as the second: rows count from 1 and the index from 0, so row 4 is [3]. The typed 146.5125
  // comes back with five decimals.
  const ToolResult got = Run({"get", out, "GI_Page_Person_Mpt/Fleet#2", "Channels/4/RX frequency",
                              "CT_Conv.CL_PersConv_FreqRx[3]"});
  EXPECT_EQ(got.out, "2401\n146.51250\n146.51250\n") << got.err;
  EXPECT_EQ(Run({"sheet", mpt, "channels"}).out, Run({"sheet", mpt, "GI_Page_Conv"}).out);
}

TEST_F(PageReferenceCommandLineTest, UnknownPagesRowsAndColumnsNameTheClosest) {
  const std::string cps = Initial("QX48DN_CPS.ZCF");
  // The problem is the start of the expected message, without the tool's name. A text such as "has
  // 1 cells" may be followed by more.
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"get", cps, "Chanels/4/RX frequency"},
       "no page of this model's tree is named 'Chanels'; the closest: 'Channels'"},
      {{"get", cps, "Channels/40/RX frequency"}, "the page 'Channels' has no row '40'"},
      {{"get", cps, "Channels/4/RX frequenz"},
       "the page 'Channels' has no column 'RX frequenz'; the closest: 'RX frequency'"},
      {{"get", cps, "Own identity/Own idnet"},
       "the page 'Own identity' has no row 'Own idnet'; the closest: 'Own ident'"},
      {{"set", cps, "-o", temp.File("o.zcf"), "Own identity/Own ident#2=20201"},
       "the page 'Own identity' has 1 cells"},
      {{"cells", cps, "Own identity and fleets"},
       "no page of this model's tree is named 'Own identity and fleets'"},
      {{"sheet", cps, "GI_Page_Nowhere"},
       "no page of this model's tree is named 'GI_Page_Nowhere'"},
      {{"export", cps, "Chanels", "-o", temp.File("o.csv")},
       "no page of this model's tree is named 'Chanels'; the closest: 'Channels'"},
  };
  for (const auto& c : cases) {
    const ToolResult r = Run(c.args);
    EXPECT_EQ(r.status, 64) << c.problem;
    // Position 0 means that the error output begins with the message, so nothing may be printed
    // before it.
    EXPECT_EQ(r.err.find(std::string("qx48dn-cli: ") + c.problem), 0u) << r.err;
  }
}

}  // namespace
