/*
 * Checks the two committed initial image files, one per radio model, and the Python script that
 * generates them. The file tests run once per entry of kModels: they compare the script's fresh
 * output with the committed file, read the file into an EEPROM image and check single bytes,
 * derived values and the result of normalising it. The script tests run the tool as a child
 * process and judge it by exit code and printed text. They feed it edited copies of its
 * descriptions or data files, written to the temporary folder of the fixture, so the source tree
 * serves only as input.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/NormalizeImage.h"
#include "app/dstInitialImages.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "image/cmcEeprom.h"
#include "image/cmcZcfFile.h"
#include "support/TestPlatform.h"

namespace {

// The build passes the data folder in as a macro. The tools folder is found as its sibling, so the
// two must stay next to each other in the source tree.
const std::string kDataDir = QX_SOURCE_DATA_DIR;
const std::string kToolsDir = kDataDir + "/../tools";
const std::string kScript = kToolsDir + "/initial_image.py";

// The exit code stays -1 when the command could not be started or was ended by a signal, so it
// cannot be confused with a real exit status.
struct CommandResult {
  int exit_code = -1;
  std::string output;  // standard output and standard error
};

// Single quotes keep the shell from splitting or expanding the path. The path itself must hold no
// single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Runs the command through the shell and collects its output until end of file. The appended
// redirection merges standard error into the pipe, so script error messages can be searched too.
CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  char buffer[512];
  size_t count;
  // The pipe is drained before pclose waits for the child; a child with more output than the pipe
  // holds would otherwise never finish normally.
  while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.output.append(buffer, count);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

// The -B option stops Python from writing bytecode caches into the source tree.
CommandResult RunScript(const std::string& arguments) {
  return RunCommand("python3 -B " + Quoted(kScript) + " " + arguments);
}

// Splits at CR LF only, so a lone LF stays inside its line. A final line end adds no empty line:
// "a\r\nb\r\n" and "a\r\nb" both give two lines. A test that cares about the last line end must
// check it separately.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Reads a number stored with its high byte first, so the bytes 0x25 0x80 give 9600. The size must
// be at most 4, or the upper bytes are shifted out.
uint32_t Value(const cmcEeprom& image, int32_t address, int32_t size) {
  uint32_t value = 0;
  for (int32_t i = 0; i < size; ++i) value = value << 8 | image.GetByte(address + i);
  return value;
}

struct ModelCase {
  const char* file;
  bool cps;
  uint32_t own_ident;         // word 0xD2D
  uint32_t despatcher_ident;  // word 0xEB7
};

// Worked out for the second entry: member 200 is the base itself, 2, and member 201 is one above
// it, 3.
const ModelCase kModels[] = {
    {"QX48DN_CPS.ZCF", true, 2, 1},   // 20201 and 20200 in the Cps fleet plan
    {"QX48DN_MPT.ZCF", false, 3, 2},  // members 201 and 200 of the fleet with base 2
};

// GoogleTest finds this by argument-dependent lookup and prints the file name in place of the raw
// bytes of the struct.
void PrintTo(const ModelCase& model, std::ostream* out) { *out << model.file; }

class InitialFileTest : public PlatformTest, public ::testing::WithParamInterface<ModelCase> {
 protected:
  std::string Committed() const { return kDataDir + "/" + GetParam().file; }

  // Reads the committed file as the program reads an initial file.
  int32_t ReadCommitted(cmcEeprom& image) const {
    // The model code and model word together make up the first line of the file, 24570000, and the
    // revision test accepts just the number in its #MapRev line. The result is that of Read, 0 on
    // success.
    image.SetSize(cmcEeprom::kImageSize);
    cmcZcfFile file;
    file.SetImage(image);
    file.SetModelCode(0x2457);
    file.SetModelWord(0);
    file.SetMapRevisionTest([](int32_t revision) { return revision == 5; });
    return file.Read(Committed());
  }
};

TEST_P(InitialFileTest, ScriptWritesTheCommittedFile) {
  const CommandResult result = RunScript("--data " + Quoted(temp.Path()));
  // Stops here when the script fails, so the report shows the script's own message and not a
  // misleading difference between files.
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(ReadWholeFile(temp.File(GetParam().file)), ReadWholeFile(Committed()));
}

TEST_P(InitialFileTest, HasTheHeaderAnd512DataLinesEndedByCrLf) {
  const std::string text = ReadWholeFile(Committed());
  // Guards the substr below, whose start would wrap around for a shorter text.
  ASSERT_GE(text.size(), 2u);
  // SplitCrLf gives the same lines with or without the last line end, so this is checked on the
  // raw text.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::vector<std::string> lines = SplitCrLf(text);
  ASSERT_EQ(lines.size(), 3u + 512u);
  EXPECT_EQ(lines[0], "24570000");
  EXPECT_EQ(lines[1], "#Comment=");
  EXPECT_EQ(lines[2], "#MapRev=5");
  for (int32_t i = 0; i < 512; ++i) {
    const std::string& line = lines[3 + i];
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%04X10", i * 16);
    ASSERT_EQ(line.size(), 38u) << "line " << i;
    EXPECT_EQ(line.substr(0, 6), prefix);
    EXPECT_EQ(line.find_first_not_of("0123456789ABCDEF"), std::string::npos) << line;
  }
}

TEST_P(InitialFileTest, ReadsBackAndSavesIdentically) {
  cmcEeprom image;
  ASSERT_EQ(ReadCommitted(image), 0);
  // Reading must succeed silently: a message box would mean that the program had something to tell
  // the user about the file.
  EXPECT_TRUE(boxes.Boxes().empty());

  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(0x2457);
  file.SetModelWord(0);
  file.SetMapRevision(5);
  file.SetComment("");
  // The range is inclusive and spans the whole image. Header values are set again because this is
  // a new file object, and the output is compared byte for byte, header lines included.
  ASSERT_EQ(file.Write(temp.File("saved.zcf"), {{0x0000, 0x1FFF}}), 0);
  EXPECT_EQ(ReadWholeFile(temp.File("saved.zcf")), ReadWholeFile(Committed()));
}

TEST_P(InitialFileTest, HoldsTheIdentityModelAndRevision) {
  cmcEeprom image;
  ASSERT_EQ(ReadCommitted(image), 0);
  EXPECT_EQ(image.GetByte(0), 0x23);
  EXPECT_EQ(image.GetByte(1), 0x36);
  EXPECT_EQ(image.GetByte(2), 1);
  std::string maker;
  for (int32_t a = 128; a < 136; ++a) maker += static_cast<char>(image.GetByte(a));
  EXPECT_EQ(maker, "Velk Inc");
  EXPECT_EQ(image.GetByte(136), 5);
  EXPECT_EQ(image.GetByte(3513) != 0, GetParam().cps);
  EXPECT_EQ(image.GetByte(4399), 2);
  // The 32 comment bytes must be blanks already; normalisation turns bytes outside the character
  // set into blanks, so zeros here would make a new image change.
  for (int32_t a = 576; a < 608; ++a) EXPECT_EQ(image.GetByte(a), ' ') << a;
}

TEST_P(InitialFileTest, HoldsTheNumbersAndChannelRange) {
  cmcEeprom image;
  ASSERT_EQ(ReadCommitted(image), 0);
  EXPECT_EQ(Value(image, 0xD2C, 1), 0u);  // own prefix, shown 200
  EXPECT_EQ(Value(image, 0xD2D, 2), GetParam().own_ident);
  EXPECT_EQ(Value(image, 0xEB7, 2), GetParam().despatcher_ident);
  EXPECT_EQ(Value(image, 0xEC0, 2), 1u);
  EXPECT_EQ(Value(image, 0xEC2, 2), 1023u);
  EXPECT_EQ(Value(image, 0x4F4, 2), 1u);  // block frequencies start at the lowest channel
}

// Recomputes the dependent fields from the inputs stored in the same image, so most of these
// checks still hold when a description value changes. The formulas match those tested for
// NormalizeImage.
TEST_P(InitialFileTest, HoldsTheDerivedValues) {
  cmcEeprom image;
  ASSERT_EQ(ReadCommitted(image), 0);
  EXPECT_EQ(Value(image, 0x10D0, 2), 9600u);
  // For 9600 this is 400 + 100 = 500.
  EXPECT_EQ(Value(image, 0x10D6, 4), 3840000u / 9600u + 100u);
  const uint32_t t3 = Value(image, 0x10DE, 4), n3 = image.GetByte(0x10E8);
  EXPECT_EQ(Value(image, 0x10E2, 4), t3 * n3 + 1000u);
  // The cast makes a high nibble of 0 wrap to 255, as the stored byte does.
  EXPECT_EQ(image.GetByte(0x10E6), static_cast<uint8_t>((image.GetByte(0x10CF) >> 4) - 1));
  EXPECT_EQ(Value(image, 0x1022, 2), static_cast<uint32_t>(image.GetByte(0x1063) * 106.7 + 500));
  const bool pll_reference = image.GetByte(0x0B) & 0x04;
  EXPECT_EQ(Value(image, 0x13, 2), pll_reference ? 0x393Fu : 0x3B41u);
  EXPECT_EQ(image.GetByte(0x97), 255);  // no conventional channel in use
  EXPECT_EQ(image.GetByte(0x98), 0);    // no directory memory with a number
  // The byte is 2 only when the query status call is row 1 of its list, else 1.
  EXPECT_EQ(image.GetByte(0x99), image.GetByte(0xB6) == 1 ? 2 : 1);
}

// A new image of either model is ready to be written to a radio: the program
// loads the file as the model's template, and the new image taken from it
// stays as it is through the normalisation and passes the identity test.
TEST_P(InitialFileTest, IsANormalisedImageOfItsModel) {
  UseProjectOverlay();
  indMain main;
  main.DataDir = kDataDir;
  main.Radio.ModelIsCps = GetParam().cps ? 1 : 0;
  main.LoadInitialFile();
  // Starts the edited image as an exact copy, so a difference after NormalizeImage can only come
  // from a byte that the normalisation wanted otherwise.
  main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
  NormalizeImage(main.Radio);
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(main.Radio.ReferenceImage));
  // False is the good result for both of these checks.
  EXPECT_FALSE(indFileHandling::CheckImageHeader(main.Radio.CurrentImage, true));
  EXPECT_FALSE(indFileHandling::IsNewerDataLocked(main.Radio.CurrentImage));
}

// The tool reads both initial files once, in its check of the data folder,
// and hands the images to every controller of the run: a controller sharing
// that folder loads its model's image from them, with no file left to read.
TEST_P(InitialFileTest, IsTakenFromTheImagesAlreadyRead) {
  UseProjectOverlay();
  auto images = std::make_shared<dstInitialImages>();
  // Each image gets its own fill byte, so taking the wrong model's image would show, and neither
  // pattern could come from a file.
  for (const bool cps : {true, false}) {
    images->Of(cps).SetSize(cmcEeprom::kImageSize);
    images->Of(cps).Fill(cps ? 0x11 : 0x22);
  }
  indMain checked;
  checked.DataDir = temp.Path();  // holds no initial file
  checked.InitialImages = images;
  indMain sibling;
  // Must come before LoadInitialFile, as it is what gives the sibling the folder and the images
  // already read.
  sibling.UseDataFolderOf(checked);
  sibling.Radio.ModelIsCps = GetParam().cps ? 1 : 0;
  sibling.LoadInitialFile();
  EXPECT_EQ(sibling.DataDir, checked.DataDir);
  EXPECT_TRUE(sibling.Radio.ReferenceImage.Equals(images->Of(GetParam().cps)));
}

// Test names may hold only letters, digits and underscores, so the file name with its dot cannot
// serve as the suffix.
INSTANTIATE_TEST_SUITE_P(Models, InitialFileTest, ::testing::ValuesIn(kModels),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                           return std::string(info.param.cps ? "Cps" : "Mpt");
                         });

class InitialImageScriptTest : public PlatformTest {
 protected:
  // A copy of the descriptions with one line replaced (or, for an empty
  // find, one line added) in the named file.
  std::string EditedDescriptions(const std::string& part, const std::string& find,
                                 const std::string& replacement) {
    // Copies all three description files, since the script gets this folder in place of its own,
    // and edits just the one named by part. Only the first occurrence of find is replaced.
    std::string dir = temp.File("descriptions");
    std::filesystem::create_directory(dir);
    for (const char* name : {"common.txt", "cps.txt", "mpt.txt"}) {
      std::string text = ReadWholeFile(kToolsDir + "/initial/" + name);
      if (part == name) {
        if (find.empty()) {
          text += replacement + "\n";
        } else {
          const size_t at = text.find(find);
          // An EXPECT is used because ASSERT needs a function returning void. The condition below
          // then keeps replace from throwing when the text was not found.
          EXPECT_NE(at, std::string::npos) << find;
          if (at != std::string::npos) text.replace(at, find.size(), replacement);
        }
      }
      temp.Write(std::string("descriptions/") + name, text);
    }
    return dir;
  }
};

TEST_F(InitialImageScriptTest, CheckAcceptsTheCommittedFiles) {
  const CommandResult result = RunScript("--check");
  EXPECT_EQ(result.exit_code, 0) << result.output;
}

TEST_F(InitialImageScriptTest, CheckReportsAChangedFile) {
  // Both files are copied, so the untouched one is present and its absence from the report means
  // that it was compared and found equal.
  for (const ModelCase& model : kModels)
    temp.Write(model.file, ReadWholeFile(kDataDir + "/" + model.file));
  std::string text = ReadWholeFile(temp.File("QX48DN_MPT.ZCF"));
  // The search finds the start of the second data line; the two characters before it are the last
  // data byte of the first, at address 0x000F. The replacement has the same length, so only the
  // value changes and not the layout.
  text.replace(text.find("\r\n0010") - 2, 2, "FE");
  temp.Write("QX48DN_MPT.ZCF", text);
  const CommandResult result = RunScript("--check --data " + Quoted(temp.Path()));
  // The script tells its results apart by exit code: 0 for success, 1 for a file that differs and
  // 2 for a refused description.
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_NE(result.output.find("QX48DN_MPT.ZCF differs"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("QX48DN_CPS.ZCF"), std::string::npos) << result.output;
}

// One edit of the descriptions and the text that the script must print for it. The name becomes
// part of the test name, so it must be unique and purely alphanumeric.
struct Refusal {
  const char* name;
  const char* part;
  const char* find;  // empty: the replacement is added as a new line
  const char* replacement;
  const char* message;
};

// The find texts must occur in the description files, so changing a value there means changing it
// here. Several cases go just past a limit: 17 where 16 is the highest, or "QX-48DN radio" with 13
// characters for 12. The GivenTwice message stops before the line number, which may move.
const Refusal kRefusals[] = {
    {"UnknownField", "cps.txt", "", "CL_Nonsense = 1", "unknown field CL_Nonsense"},
    {"OutOfRange", "common.txt", "CL_TE_NV = 3", "CL_TE_NV = 17",
     "CL_TE_NV: 17 is outside 1 to 16"},
    {"NotANumber", "common.txt", "CL_Map27_N2 = 3", "CL_Map27_N2 = x",
     "CL_Map27_N2: 'x' is not a decimal number"},
    {"GivenTwice", "mpt.txt", "", "CL_TE_NV = 3", "CL_TE_NV is given twice (first at common.txt:"},
    {"DerivedField", "cps.txt", "", "Map27SpeedDerived = 500",
     "Map27SpeedDerived is derived from other fields"},
    {"MissingField", "common.txt", "CL_Map27_T3 = 1000", "",
     "mpt: description: no value for CL_Map27_T3"},
    {"OffRaster", "common.txt", "420.0125", "420.0126", "420.0126 MHz lies on no channel raster"},
    {"NoCpsNumber", "cps.txt", "= 20201", "= 21201",
     "21201 is no individual number of the fleet plan"},
    {"NoMptMember", "mpt.txt", "= 201", "= 950", "950 is no individual member of the own fleet"},
    {"BlocksDecrease", "common.txt", "CL_NetFleet_SmallFleet = 4", "CL_NetFleet_SmallFleet = 3",
     "the fleet block ends must not decrease"},
    {"FleetsOverlap", "common.txt", "CL_Person_FleetGrp = 2400", "CL_Person_FleetGrp = 2100",
     "the own group fleet overlaps the individual fleet"},
    {"TextTooLong", "common.txt", "CL_Comm_OpeningText = \"QX-48DN\"",
     "CL_Comm_OpeningText = \"QX-48DN radio\"", "13 characters for a field of 12"},
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

class InitialImageRefusalTest : public InitialImageScriptTest,
                                public ::testing::WithParamInterface<Refusal> {};

TEST_P(InitialImageRefusalTest, RefusesTheDescriptionAndWritesNothing) {
  const Refusal& refusal = GetParam();
  const std::string descriptions =
      EditedDescriptions(refusal.part, refusal.find, refusal.replacement);
  const CommandResult result =
      RunScript("--descriptions " + Quoted(descriptions) + " --data " + Quoted(temp.File("out")));
  EXPECT_EQ(result.exit_code, 2);
  EXPECT_NE(result.output.find(refusal.message), std::string::npos) << result.output;
  // The folder must not even be created, so a refused description leaves nothing half written.
  EXPECT_FALSE(std::filesystem::exists(temp.File("out")));
}

INSTANTIATE_TEST_SUITE_P(Descriptions, InitialImageRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param.name);
                         });

// The word A takes the bytes 0x10 and 0x11, so bit C at 0x11 lies within it, while bit B at 0x12
// is just past its end and must not be reported. Calling sys.exit with a string prints it to
// standard error and ends with code 1, which is why RunCommand has to merge the two streams.
TEST_F(InitialImageScriptTest, LayoutCheckFindsFieldsSharingABit) {
  const std::string program =
      "import sys; sys.path.insert(0, sys.argv[1])\n"
      "from initial.layout import bit, word, check_layout\n"
      "from initial.codecs import Flag, Number\n"
      "errors = check_layout([word('A', 0x10, Number(0, 65535)), bit('B', 0x12, 3, Flag()),"
      " bit('C', 0x11, 3, Flag())])\n"
      "sys.exit('\\n'.join(errors))\n";
  temp.Write("layout_check.py", program);
  const CommandResult result =
      RunCommand("python3 -B " + Quoted(temp.File("layout_check.py")) + " " + Quoted(kToolsDir));
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.output, "fields A and C overlap at 0x0011\n");
}

}  // namespace
