// The tool's dump and apply, run as a user runs them on clone files in a
// temporary folder: the text of an image typed into a new image of its model
// gives the image back, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "memmap/indEditedRadio.h"
#include "support/CloneFiles.h"
#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

const std::string kDataDir = QX_SOURCE_DATA_DIR;
const std::string kCps = kDataDir + "/QX48DN_CPS.ZCF";
const std::string kMpt = kDataDir + "/QX48DN_MPT.ZCF";

class DumpCommandLineTest : public PlatformTest {
 protected:
  ToolResult Run(const std::vector<std::string>& args, const std::string& first = "") {
    return RunCommandLineTool(kDataDir, args, temp, first + "timeout 120 ");
  }
  bool Written(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
  // The file as the tool saves it (opened and saved, which normalises it),
  // or empty when the tool does not open it.
  std::string Saved(const std::string& file, const std::string& name) {
    return Run({"set", file, "-o", temp.File(name)}).status == 0 ? temp.File(name) : "";
  }
  // Whether apply NEW dump(saved) gives saved's bytes.
  void ExpectRoundTrip(const std::string& saved) {
    const ToolResult dumped = Run({"dump", saved});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    const bool cps = dumped.out.rfind("QX-48DN radio text version 1 model cps\n", 0) == 0;
    std::ofstream(temp.File("dump.txt"), std::ios::binary) << dumped.out;
    ASSERT_EQ(Run({"new", cps ? "cps" : "mpt", "-o", temp.File("new.zcf")}).status, 0);
    const ToolResult applied =
        Run({"apply", temp.File("new.zcf"), temp.File("dump.txt"), "-o", temp.File("back.zcf")});
    ASSERT_EQ(applied.status, 0) << saved << ": " << applied.err;
    EXPECT_EQ(ReadWholeFile(temp.File("back.zcf")), ReadWholeFile(saved)) << saved;
  }
  // The model's initial image with bytes from start on drawn at random, one
  // byte in every spread, saved as name.
  std::string Scrambled(const std::string& initial, int32_t start, int spread, unsigned seed,
                        const std::string& name) {
    cmcEeprom image;
    ReadCloneFile(initial, image);
    std::mt19937 random(seed);
    for (int32_t a = start; a < cmcEeprom::kImageSize; ++a)
      if (a != indEditedRadio::kDataRevisionOffset &&
          static_cast<int>(random() % static_cast<unsigned>(spread)) == 0)
        image.SetByte(a, static_cast<uint8_t>(random()));
    WriteCloneFile(temp.File(name), image);
    return temp.File(name);
  }
};

TEST_F(DumpCommandLineTest, TheInitialFilesComeBackByteForByte) {
  for (const std::string& initial : {kCps, kMpt}) ExpectRoundTrip(Saved(initial, "saved.zcf"));
}

// Random bytes fill lists to their counts and beyond, put user characters and
// texts longer than their fields into the cells and change maker settings.
TEST_F(DumpCommandLineTest, ScrambledImagesComeBackByteForByte) {
  int opened = 0;
  for (unsigned seed = 1; seed <= 6; ++seed)
    for (const std::string& initial : {kCps, kMpt})
      for (const int spread : {1, 7}) {
        const std::string saved =
            Saved(Scrambled(initial, 0x0010, spread, seed, "scrambled.zcf"), "saved.zcf");
        if (saved.empty()) continue;
        ++opened;
        ExpectRoundTrip(saved);
      }
  EXPECT_GE(opened, 8);
}

// A cell whose value no typing gives becomes a note, its value in the bytes,
// and the cells after it are typed all the same.
TEST_F(DumpCommandLineTest, ValuesNoTypingGivesAreNotesAndComeBackByteForByte) {
  for (const std::string& initial : {kCps, kMpt}) {
    const std::string saved = Saved(Scrambled(initial, 0x0010, 7, 1, "scrambled.zcf"), "saved.zcf");
    ASSERT_FALSE(saved.empty());
    const ToolResult dumped = Run({"dump", saved});
    EXPECT_NE(dumped.out.find("\n#~ "), std::string::npos) << initial;
    ExpectRoundTrip(saved);
  }
}

TEST_F(DumpCommandLineTest, EveryFuzzCorpusImageThatOpensComesBackByteForByte) {
  int opened = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(kDataDir + "/../fuzzers/corpus")) {
    if (!entry.is_regular_file()) continue;
    const std::string saved = Saved(entry.path().string(), "saved.zcf");
    if (saved.empty()) continue;
    ++opened;
    ExpectRoundTrip(saved);
  }
  EXPECT_GT(opened, 0);
}

}  // namespace

namespace {
// A value the cell does not take, and a reference no page has: each is
// reported with its text's line, and nothing is written.
TEST_F(DumpCommandLineTest, ABadLineIsReportedWithItsNumberAndNothingIsWritten) {
  const struct {
    const char* cells;
    std::string message;
  } cases[] = {
      {"CT_Conv.CL_PersConv_FreqRx[0] = 146.51250\n"
       "CT_Conv.CL_PersConv_FreqRx[1] = 146.5126\n",
       ":3: CT_Conv.CL_PersConv_FreqRx[1] does not take \"146.5126\"; it shows"},
      {"Own identity/Own ident = 20231\n"
       "Channels/1/RX frequencies = 147.00000\n",
       ":3: the page 'Channels' has no column 'RX frequencies'; the closest: 'RX frequency'"},
  };
  for (const auto& c : cases) {
    std::ofstream(temp.File("t.txt")) << "QX-48DN radio text version 1 model cps\n" << c.cells;
    const ToolResult r = Run({"apply", kCps, temp.File("t.txt"), "-o", temp.File("out.zcf")});
    EXPECT_EQ(r.status, 65) << c.cells;
    EXPECT_EQ(r.err.rfind(temp.File("t.txt") + c.message, 0), 0u) << r.err;
    EXPECT_FALSE(Written(temp.File("out.zcf")));
  }
}

TEST_F(DumpCommandLineTest, AOneCellChangeIsAOneLineGitDiffThroughTheTextconvFilter) {
  if (std::system("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no git";
  const std::string repo = temp.File("repo");
  const std::string tool = std::string(QX_BIN_DIR) + "/qx48dn-cli --data " + kDataDir + " dump";
  const std::string git = "git -C " + repo + " ";
  ASSERT_EQ(std::system(("git init -q " + repo + " && " + git + "config diff.zcf.textconv '" +
                         tool + "' && echo '*.zcf diff=zcf' > " + repo + "/.gitattributes && cp " +
                         kCps + " " + repo + "/radio.zcf && " + git + "add -A && " + git +
                         "-c user.name=t -c user.email=t@t commit -qm base")
                            .c_str()),
            0);
  ASSERT_EQ(Run({"set", kCps, "-o", repo + "/radio.zcf", "CL_Person_OwnNumber_Cps=20231"}).status,
            0);
  ASSERT_EQ(std::system((git + "diff -U0 radio.zcf > " + temp.File("diff.txt")).c_str()), 0);
  int removed = 0;
  int added = 0;
  std::ifstream in(temp.File("diff.txt"));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("---", 0) == 0 || line.rfind("+++", 0) == 0) continue;
    removed += line.rfind("-", 0) == 0;
    added += line.rfind("+", 0) == 0;
    if (line.rfind("+", 0) == 0) {
      EXPECT_EQ(line, "+Own identity/Own ident = 20231");
    }
  }
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(added, 1);
}

// A cell line names its cell as the page does, exactly as cells prints it.
TEST_F(DumpCommandLineTest, ADumpNamesEachCellAsItsPageDoes) {
  const std::string edited = temp.File("edited.zcf");
  ASSERT_EQ(Run({"set", kCps, "-o", edited, "Channels/1/RX frequency=147.0000"}).status, 0);
  const ToolResult dumped = Run({"dump", edited});
  ASSERT_EQ(dumped.status, 0) << dumped.err;
  for (const char* line : {"\nChannels/1/RX frequency = 147.00000\n",
                           "\n[GI_Page_Person_Cps] Own identity\nOwn identity/Own prefix = 200\n"
                           "Own identity/Own ident = 20201\n"})
    EXPECT_NE(dumped.out.find(line), std::string::npos) << line;
  const ToolResult cells = Run({"cells", edited, "GI_Page_Conv"});
  ASSERT_EQ(cells.status, 0) << cells.err;
  EXPECT_EQ(cells.out.rfind("Channels/1/RX frequency\t147.00000\n", 0), 0u) << cells.out;
}

// Texts of the page form and of the overlay's form (older dumps) type the same.
TEST_F(DumpCommandLineTest, TheOverlaysFormOfOlderTextsStillApplies) {
  const std::string wanted = temp.File("wanted.zcf");
  ASSERT_EQ(Run({"set", kCps, "-o", wanted, "CT_Conv.CL_PersConv_FreqRx[0]=147.0000",
                 "CL_Person_OwnNumber_Cps=20231"})
                .status,
            0);
  const std::string header = "QX-48DN radio text version 1 model cps\n";
  for (const char* cells :
       {"Channels/1/RX frequency = 147.00000\nOwn identity/Own ident = 20231\n",
        "channels / 1 / rx FREQUENCY = 147.00000\nOwn identity/Own ident = 20231\n",
        "CT_Conv.CL_PersConv_FreqRx[0] = 147.00000\nCL_Person_OwnNumber_Cps = 20231\n"}) {
    std::ofstream(temp.File("t.txt"), std::ios::binary) << header + cells;
    const ToolResult r = Run({"apply", kCps, temp.File("t.txt"), "-o", temp.File("out.zcf")});
    ASSERT_EQ(r.status, 0) << cells << r.err;
    EXPECT_EQ(ReadWholeFile(temp.File("out.zcf")), ReadWholeFile(wanted)) << cells;
  }
}

TEST_F(DumpCommandLineTest, DumpWritesToStandardOutputAndApplyReadsStandardInput) {
  const ToolResult dumped = Run({"dump", kCps, "-o", "-"});
  ASSERT_EQ(dumped.status, 0);
  std::ofstream(temp.File("t.txt")) << dumped.out;
  const ToolResult r =
      Run({"apply", kCps, "-", "-o", temp.File("out.zcf")}, "cat '" + temp.File("t.txt") + "' | ");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadWholeFile(temp.File("out.zcf")), ReadWholeFile(Saved(kCps, "saved.zcf")));
}
}  // namespace
