// qx48dn-cli print: the pages of Print All, or one page, into a PDF file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/CommandLineTool.h"
#include "support/FaultTargets.h"
#include "support/PdfTools.h"
#include "support/PrintedTitles.h"
#include "support/TestPlatform.h"

namespace {

const std::string kDataDir = QX_BIN_DIR;

// Skips leading spaces, newlines and form feeds, so "\f  Title\nrest" gives "Title". Without a
// later newline the length is huge and substr cuts it at the end of the text; blank text gives an
// empty string.
std::string FirstLine(const std::string& text) {
  const size_t start = text.find_first_not_of(" \n\f");
  return start == std::string::npos ? "" : text.substr(start, text.find('\n', start) - start);
}

class PrintCommandLineTest : public PlatformTest {
 protected:
  PrintCommandLineTest() { UseProjectOverlay(); }
  ToolResult Run(const std::vector<std::string>& args) {
    return RunCommandLineTool(kDataDir, args, temp);
  }
  // stat follows links, so a link whose target is missing counts as not existing.
  static bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
  }
};

TEST_F(PrintCommandLineTest, BothInitialFilesPrintEveryPrintablePageOfTheirTree) {
  struct Model {
    const char* file;
    bool cps;
    const char* png;
  };
  for (const Model& m : {Model{"QX48DN_CPS.ZCF", true, "print-cps-page1.png"},
                         Model{"QX48DN_MPT.ZCF", false, "print-mpt-page9.png"}}) {
    SCOPED_TRACE(m.file);
    const std::string out = temp.File(std::string(m.file) + ".pdf");
    const ToolResult r = Run({"print", kDataDir + "/" + m.file, "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out + r.err, "");
    // The .part name beside OUT must be gone once the print has succeeded.
    EXPECT_FALSE(Exists(out + ".part"));
    const std::vector<std::string> titles = PrintedTitles(m.cps);
    // Has to hold before the loop, which takes the title at index n as that of PDF page n + 1.
    ASSERT_EQ(PdfPageCount(out), static_cast<int>(titles.size()));
    for (size_t page = 0; page < titles.size(); ++page) {
      const std::string text = PdfPageText(out, static_cast<int>(page) + 1);
      // Compares only as many characters as the title has, because the extracted first line may go
      // on with other text of the page.
      EXPECT_EQ(FirstLine(text).substr(0, titles[page].size()), titles[page]) << page + 1;
      EXPECT_NE(text.find("QX-48DN Programming Software"), std::string::npos) << page + 1;
      EXPECT_NE(text.find("Velk Inc."), std::string::npos) << page + 1;
    }
    // The page to render matches the number in the picture's name: 1 for the CPS file, 9 for the
    // MPT file. The picture goes into the folder above QX_BIN_DIR.
    const int shown = m.cps ? 1 : 9;
    EXPECT_TRUE(RenderPdfPage(out, shown, std::string(QX_BIN_DIR) + "/../" + m.png));
  }
}

TEST_F(PrintCommandLineTest, OneSheetPrintsOnePage) {
  const std::string out = temp.File("conv.pdf");
  const ToolResult r =
      Run({"print", kDataDir + "/QX48DN_MPT.ZCF", "-o", out, "--sheet", "GI_Page_Conv"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(PdfPageCount(out), 1);
  const std::string text = PdfPageText(out, 1);
  // 21 is the length of "Conventional channels"; change both together.
  EXPECT_EQ(FirstLine(text).substr(0, 21), "Conventional channels");
  EXPECT_NE(text.find("32"), std::string::npos);  // the last channel's row is on the paper
}

TEST_F(PrintCommandLineTest, RefusedRequestsWriteNothing) {
  const std::string file = kDataDir + "/QX48DN_CPS.ZCF";
  const std::string out = temp.File("x.pdf");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  // The statuses tell the kinds of failure apart: 64 for a request that cannot be carried out as
  // written, 1 for an input file that is missing, 73 for an output that cannot be created.
  const Case cases[] = {
      {{"print", file}, 64, "print takes FILE and -o OUT.pdf"},
      {{"print", file, "-o", out, "--sheet", "GI_Page_Folder"}, 64, "is not printed"},
      {{"print", file, "-o", out, "--sheet", "GI_Page_Nowhere"}, 64, "is named 'GI_Page_Nowhere'"},
      {{"print", temp.File("missing.zcf"), "-o", out}, 1, ""},
      {{"print", file, "-o", temp.File("no/such/folder.pdf")}, 73, "could not be started"},
  };
  for (const Case& c : cases) {
    const ToolResult r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The cases share this path, so a file left by one of them would also fail those after it.
    EXPECT_FALSE(Exists(out));
  }
}

// A target that is not a regular file, a full disk and a file-size limit:
// the print exits 73 with OUT and the reason, and what was there stays.
TEST_F(PrintCommandLineTest, AFailedWriteExitsWith73AndKeepsWhatWasThere) {
  SmallFileSystem full(temp.File("full"));
  ASSERT_TRUE(full.Mounted()) << "a tmpfs could not be mounted";
  // Must be larger than the size limit used below. ulimit -f counts blocks of 512 or 1024 bytes,
  // depending on the shell, so 8 blocks are at most 8192 bytes, well under 20000.
  const std::string previous(20000, 'p');
  struct Case {
    const char* name;
    std::string out;
    std::string shell_first;
    const char* reason;
    // Run after the print; tells whether the target is still what it was before, by its kind for
    // the device and the pipe and by its content for the two regular files.
    std::function<bool()> kept;
  };
  const std::string device = temp.File("device.pdf");
  const std::string fifo = temp.File("pipe.pdf");
  const std::string on_full = temp.Write("full/keep.pdf", previous);
  const std::string limited = temp.Write("limited.pdf", previous);
  ASSERT_TRUE(MakeCharDevice(device));
  ASSERT_TRUE(MakeFifo(fifo));
  // Comes after keep.pdf was written, as the full file system would have no room for it.
  full.Fill();
  const Case cases[] = {
      {"device", device, "", "Operation not supported", [&] { return IsKind(device, S_IFCHR); }},
      {"pipe", fifo, "", "Operation not supported", [&] { return IsKind(fifo, S_IFIFO); }},
      {"full disk", on_full, "", "No space left on device",
       [&] { return ReadWholeFile(on_full) == previous; }},
      {"size limit", limited, "ulimit -f 8; ", "File too large",
       [&] { return ReadWholeFile(limited) == previous; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The shell text runs ahead of the tool, so the size limit holds for that run and not for the
    // test process, which writes its own files without it.
    const ToolResult r = RunCommandLineTool(
        kDataDir, {"print", kDataDir + "/QX48DN_CPS.ZCF", "-o", c.out}, temp, c.shell_first);
    EXPECT_EQ(r.status, 73) << r.err;
    EXPECT_NE(r.err.find(c.out), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_TRUE(c.kept());
  }
  // Looks for remains on the full disk: besides the old document and the filler no partly written
  // file may stay. Directory order is unspecified, hence the sort before comparing.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(temp.File("full")))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"filler", "keep.pdf"}));
}

// The document is written into a file of its own making: a link planted
// beside OUT is never followed.
TEST_F(PrintCommandLineTest, ALinkPlantedBesideOutIsNotFollowed) {
  const std::string victim = temp.Write("victim.txt", "kept");
  const std::string out = temp.File("rep.pdf");
  // The link takes the .part name beside OUT. Writing through it would replace the text of
  // victim.txt, which is checked after the print.
  std::filesystem::create_symlink(victim, out + ".part");
  const ToolResult r =
      Run({"print", kDataDir + "/QX48DN_CPS.ZCF", "-o", out, "--sheet", "GI_Page_Conv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadWholeFile(victim), "kept");
  EXPECT_TRUE(IsKind(out, S_IFREG));
  EXPECT_EQ(PdfPageCount(out), 1);
}

}  // namespace
