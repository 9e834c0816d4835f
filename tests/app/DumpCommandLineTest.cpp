// The tool's dump and apply, run as a user runs them on clone files in a
// temporary folder: the text of an image typed into a new image of its model
// gives the image back, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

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
            Saved(Scrambled(initial, 0x0010, spread, seed,
                            "scrambled.zcf"),
                  "saved.zcf");
        if (saved.empty()) continue;
        ++opened;
        ExpectRoundTrip(saved);
      }
  EXPECT_GT(opened, 12);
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
