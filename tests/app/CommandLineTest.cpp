/*
 * Runs the command line tool on small made-up clone files and compares its exit status, standard
 * output, standard error and the files it leaves. The fixture builds a private data folder from
 * the project's overlay and two generated initial files, so a test may damage that folder without
 * touching the source tree. MakeImage supplies the bytes, WriteImage turns them into a clone file,
 * and Run starts the tool with data_ as its folder. Expected statuses separate wrong arguments
 * (64), an unusable data folder (78) and the reader's own result codes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "image/cmcZcfFile.h"
#include "overlay/FillPlaces.h"
#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

// Runs the tool as a user would, with the data folder given.
class CommandLineTest : public PlatformTest {
 protected:
  // The two initial files differ in model flag and fill byte, 1 and 0x11 against 0 and 0x22, so a
  // test can tell from an image which one it came from. The folder must exist before WriteImage
  // runs. The checks here are EXPECT because googletest's ASSERT macros return from the function,
  // which a constructor does not allow.
  CommandLineTest() {
    data_ = temp.Path() + "/data";
    std::string mk = "mkdir -p '" + data_ + "' && cp '" + std::string(QX_SOURCE_DATA_DIR) +
                     "/QX48DN.OVL' '" + data_ + "/'";
    EXPECT_EQ(std::system(mk.c_str()), 0);
    WriteImage(data_ + "/QX48DN_CPS.ZCF", 1, 0x11);
    WriteImage(data_ + "/QX48DN_MPT.ZCF", 0, 0x22);
  }

  // The fill must come first: the bytes set after it are fixed whatever the fill, and a later Fill
  // would wipe them out. The highest offset set here is 4399, so everything above it still shows
  // the fill byte.
  static void MakeImage(cmcEeprom& image, uint8_t model_flag, uint8_t fill) {
    image.SetSize(8192);
    image.Fill(fill);
    const uint8_t identity[] = {0x23, 0x36, 1};
    for (int i = 0; i < 3; ++i) image.SetByte(i, identity[i]);
    image.SetByte(136, 5);
    const char* maker = "Velk Inc";
    for (int i = 0; i < 8; ++i) image.SetByte(128 + i, static_cast<uint8_t>(maker[i]));
    image.SetByte(3513, model_flag);
    image.SetByte(4399, 2);
  }

  // A failed ASSERT leaves this helper but not the calling test, which then runs on without a good
  // file. The model code and revision are the ones NewWritesTheModelsTemplate expects when it
  // reads a file back.
  static void WriteImage(const std::string& path, uint8_t model_flag, uint8_t fill) {
    cmcEeprom image;
    MakeImage(image, model_flag, fill);
    cmcZcfFile file;
    file.SetImage(image);
    file.SetModelCode(0x2457);
    file.SetMapRevision(5);
    // 0x1FFF is 8191, the last offset of the 8192-byte image, so the range covers it whole.
    ASSERT_EQ(file.Write(path, {{0, 0x1FFF}}), 0);
  }

  ToolResult Run(const std::vector<std::string>& args) {
    return RunCommandLineTool(data_, args, temp);
  }

  // Replaces the first line of the overlay copy that equals from.
  void ChangeOverlayLine(const std::string& from, const std::string& to) {
    const std::string path = data_ + "/QX48DN.OVL";
    std::string text = ReadWholeFile(path);
    // The newlines on both sides make a whole line match, not a part of a longer one. The
    // overlay's very first line has no newline before it and so is not found. With the match at
    // 100 the text to replace starts at 101, which keeps the newline in front.
    const size_t at = text.find("\n" + from + "\n");
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at + 1, from.size(), to);
    // The path is relative to the temporary folder and names the same file as path above, because
    // data_ is that folder's "data".
    temp.Write("data/QX48DN.OVL", text);
  }

  std::string data_;
};

TEST_F(CommandLineTest, UsageErrors) {
  // Nothing here creates f.zcf, so status 64 also shows that the arguments are judged before the
  // file is opened.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"check"},
      {"new", "cps"},
      {"new", "abc", "-o", "x"},
      {"get", "f.zcf", "CL_NoSuchCell"},
      {"get", "f.zcf", "CT_Nowhere.CL_Null"},
      {"get", "f.zcf", "CL_Null[x]"},
      {"act", "f.zcf", "-o", "o.zcf", "CL_Null", "jump"},
      {"set", "f.zcf", "CL_Null=1"},
      {"-o"},
  };
  for (const auto& args : cases) {
    ToolResult r = Run(args);
    // The empty case has no args[0], so the label must test for it first.
    EXPECT_EQ(r.status, 64) << (args.empty() ? "" : args[0]);
    EXPECT_NE(r.err.find("usage: qx48dn-cli"), std::string::npos);
    EXPECT_TRUE(r.out.empty());
  }
  // Help that was asked for is a success and goes to standard output, whereas the same usage text
  // after a mistake goes to standard error.
  ToolResult help = Run({"set", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: qx48dn-cli"), std::string::npos);
}

// --version names the program and its version; COMMAND --help lists that
// command's lines with the notes, on standard output.
TEST_F(CommandLineTest, VersionAndACommandsHelpGoToStandardOutput) {
  const ToolResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("qx48dn-cli ") + QX48DN_VERSION + "\n");
  const ToolResult help = Run({"export", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("  export FILE SHEET"), std::string::npos) << help.out;
  // The import line must be absent, which shows that the help is narrowed to the command asked
  // for.
  EXPECT_EQ(help.out.find("  import FILE"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("The exit status is 0"), std::string::npos) << help.out;
  EXPECT_TRUE(help.err.empty()) << help.err;
}

// The pages, diff and the tables count channels from 1; a CELLREF's row
// counts from 0, and the help says so.
TEST_F(CommandLineTest, TheHelpSaysThatRowsCountFromZero) {
  const ToolResult help = Run({"--help"});
  EXPECT_NE(help.out.find("Rows count from 0: [3] is channel 4"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("set, act and import exit 65"), std::string::npos) << help.out;
}

// A row outside the cell's list is refused before the file is even read (it
// does not exist here).
TEST_F(CommandLineTest, RowsOutsideTheCellsListAreUsageErrors) {
  const std::string f = temp.File("none.zcf");
  const std::string o = temp.File("out.zcf");
  // The message names the table when the cell belongs to one, even if the argument left it out, as
  // the CT_Conv answer to a bare CL_PersConv_FreqRx shows. 99999999999 does not fit in 32 bits and
  // must still come back digit for digit, not wrapped into some other row.
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } cases[] = {
      {{"get", f, "CL_Key_Conve[9999999]"}, "row 9999999 is outside CL_Key_Conve (rows 0 to 7)"},
      {{"set", f, "-o", o, "CT_Conv.CL_PersConv_FreqRx[32]=450.1"},
       "row 32 is outside CT_Conv (rows 0 to 31)"},
      {{"set", f, "-o", o, "CT_Dtmf.CL_DtmfCode[5]=123456"},
       "row 5 is outside CT_Dtmf (rows 0 to 3)"},
      {{"act", f, "-o", o, "CT_Aad.CL_Aad_Type[9999999]", "space"},
       "row 9999999 is outside CT_Aad (rows 0 to 99)"},
      {{"act", f, "-o", o, "CL_Key_Conve[100]", "space"},
       "row 100 is outside CL_Key_Conve (rows 0 to 7)"},
      {{"get", f, "CT_Conv.CL_PersConv_FreqRx[-1]"}, "row -1 is outside CT_Conv (rows 0 to 31)"},
      {{"get", f, "CL_PersConv_FreqRx[99999999999]"},
       "row 99999999999 is outside CT_Conv (rows 0 to 31)"},
      {{"get", f, "CL_Set_Backlight[5]"}, "row 5 is outside CL_Set_Backlight (rows 0 to 0)"},
  };
  for (const auto& c : cases) {
    const ToolResult r = Run(c.args);
    EXPECT_EQ(r.status, 64) << c.problem;
    // Just the first line is compared; should there be no newline, find gives npos and substr
    // takes the whole text.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("qx48dn-cli: ") + c.problem);
    EXPECT_TRUE(r.out.empty()) << c.problem;
  }
}

// An overlay or data folder that cannot be used ends the tool with 78 and the
// window's text, never with a signal.
TEST_F(CommandLineTest, AnInconsistentOverlayOrDataFolderIsAConfigurationError) {
  WriteImage(temp.File("in.zcf"), 1, 0);
  const std::string in = temp.File("in.zcf");
  // Kept unchanged in memory, so that each case starts from a sound overlay and its one change is
  // the sole cause of the error.
  const std::string overlay = ReadWholeFile(data_ + "/QX48DN.OVL");
  const struct {
    const char* name;
    const char* from;  // a line of the overlay, or null: the initial file is missing
    const char* to;
    std::vector<std::string> args;
    const char* text;
  } cases[] = {
      {"ModelReferringToItself",
       "<-WH",
       "($PageLabel)",
       {"sheet", in, "GI_Page_CallOption"},
       "cell model 'PageLabel' refers to itself"},
      {"EndlessLoop",
       ":(LoopFrom 6)",
       ":(LoopFrom 2000000000)",
       {"sheet", in, "GI_Page_CallRange_Cps"},
       "Sheet 'GI_Page_CallRange_Cps' would have more than 10000 rows."},
      {"MissingSection",
       "#GI_Sheet_Sel_Backlight_Cells",
       "#GI_Sheet_Sel_Gone_Cells",
       {"get", in, "CL_Set_Backlight"},
       "The index 'GI_Sheet_Sel_Backlight_Cells' was not found."},
      {"MissingInitialFile", nullptr, nullptr, {"get", in, "CL_Null"}, "Cannot open '"},
  };
  for (const auto& c : cases) {
    temp.Write("data/QX48DN.OVL", overlay);
    if (c.from) ChangeOverlayLine(c.from, c.to);
    const bool remove_initial = std::string(c.name) == "MissingInitialFile";
    if (remove_initial) std::remove((data_ + "/QX48DN_CPS.ZCF").c_str());
    const ToolResult r = Run(c.args);
    EXPECT_EQ(r.status, 78) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.text), std::string::npos) << c.name << ": " << r.err;
    // Put back for any case that may be added after this one, since the overlay is restored at the
    // top of the loop but the initial file is not.
    if (remove_initial) WriteImage(data_ + "/QX48DN_CPS.ZCF", 1, 0x11);
  }
}

// The texts of the overlay are filled in, never taken as printf formats.
TEST_F(CommandLineTest, ConversionsInAnOverlayTextAreCopied) {
  // Given to printf, the replacement would fetch arguments nobody passed, and %n would write
  // through them, so an ordinary exit with 0 is what counts here.
  WriteImage(temp.File("in.zcf"), 1, 0);
  ChangeOverlayLine("The data have been changed. Save the changes to '%s'?",
                    "%s%s%s%s%s%s%s%s%s%s%n%n%n%n");
  const ToolResult r =
      Run({"set", temp.File("in.zcf"), "-o", temp.File("out.zcf"), "CL_Set_Contrast=Level 2"});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(CommandLineTest, CheckGivesTheResultCodeAndTheWindowsMessage) {
  WriteImage(temp.File("good.zcf"), 1, 0);
  ToolResult good = Run({"check", temp.File("good.zcf")});
  EXPECT_EQ(good.status, 0);
  EXPECT_TRUE(good.out.empty());
  EXPECT_TRUE(good.err.empty());

  // The first line carries the model code, 2457 in the files WriteImage makes; 2458 is another
  // model and gives result 3.
  temp.Write("model.zcf", "24580000\r\n#MapRev=5\r\n");
  ToolResult model = Run({"check", temp.File("model.zcf")});
  EXPECT_EQ(model.status, 3);
  // The blank line parts the message's headline from its text.
  EXPECT_EQ(model.err.find("\n\n") != std::string::npos, true) << model.err;

  ToolResult missing = Run({"check", temp.File("none.zcf")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_FALSE(missing.err.empty());
}

TEST_F(CommandLineTest, NewWritesTheModelsTemplate) {
  ToolResult r = Run({"new", "mpt", "-o", temp.File("new.zcf")});
  ASSERT_EQ(r.status, 0) << r.err;
  cmcEeprom image;
  image.SetSize(8192);
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(0x2457);
  // The reader leaves the judgement of the revision to this function, which accepts just the 5
  // that WriteImage stores.
  file.SetMapRevisionTest([](int32_t rev) { return rev == 5; });
  ASSERT_EQ(file.Read(temp.File("new.zcf")), 0);
  // 0x1200 is 4608, above the fixed bytes of MakeImage, so it still holds the fill: 0x22 for the
  // mpt file, where the cps file would give 0x11.
  EXPECT_EQ(image.GetByte(0x1200), 0x22);
  EXPECT_EQ(image.GetByte(3513), 0);
}

// The same path is given for both, so comparing the bytes shows that the refusal comes before
// anything is written.
TEST_F(CommandLineTest, OutMustNotBeTheInputFile) {
  WriteImage(temp.File("in.zcf"), 1, 0);
  const std::string before = ReadWholeFile(temp.File("in.zcf"));
  ToolResult r = Run({"set", temp.File("in.zcf"), "-o", temp.File("in.zcf")});
  EXPECT_EQ(r.status, 64);
  EXPECT_EQ(ReadWholeFile(temp.File("in.zcf")), before);
}

TEST_F(CommandLineTest, SetWithoutAssignmentsOnlyOpensAndSaves) {
  // The fill 0x44 is the letter D, which makes the image's comment readable in the saved header.
  WriteImage(temp.File("in.zcf"), 0, 0x44);
  ToolResult r = Run({"set", temp.File("in.zcf"), "-o", temp.File("out.zcf")});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string out = ReadWholeFile(temp.File("out.zcf"));
  const std::string comment(32, 'D');  // both comment fields hold the fill byte
  EXPECT_EQ(out.substr(0, out.find("#MapRev")), "24570000\r\n#Comment=" + comment + "\r\n");
  // The saved file is normalised: saving it again changes nothing.
  ASSERT_EQ(Run({"set", temp.File("out.zcf"), "-o", temp.File("again.zcf")}).status, 0);
  EXPECT_EQ(ReadWholeFile(temp.File("again.zcf")), out);
}

// The first two lines match a good file's, so it is the third that the reader refuses, with code
// 6.
TEST_F(CommandLineTest, OpenFailureGivesTheReadersCode) {
  temp.Write("bad.zcf", "24570000\r\n#MapRev=5\r\n00001000\r\n");
  ToolResult r = Run({"get", temp.File("bad.zcf"), "CL_Null"});
  EXPECT_EQ(r.status, 6);
  EXPECT_TRUE(r.out.empty());
}

}  // namespace

namespace {

TEST_F(CommandLineTest, SheetPrintsOneLinePerGridRow) {
  WriteImage(temp.File("in.zcf"), 1, 0);
  ToolResult r = Run({"sheet", temp.File("in.zcf"), "GI_Page_Map27"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')).substr(0, 9), "Interface");
  EXPECT_NE(r.out.find("\nMAP27\t"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nLine speed\t"), std::string::npos) << r.out;
}

// A file-size limit far below a clone file stands for a full disk: the save
// fails with the system's reason and OUT stays as it was.
TEST_F(CommandLineTest, ASaveOnAFullDiskKeepsOutAndSaysWhy) {
  WriteImage(temp.File("in.zcf"), 1, 0);
  const std::string out = temp.Write("out.zcf", "previous");
  const ToolResult r =
      RunCommandLineTool(data_, {"set", temp.File("in.zcf"), "-o", out}, temp, "ulimit -f 8; ");
  // By default, passing the file-size limit raises SIGXFSZ and kills the process, so this status
  // also requires that the tool outlives the signal and sees the write fail.
  EXPECT_EQ(r.status, FE_FileAccess);
  // The expected message is built in the test's own process, which has to load the overlay before
  // it can look up the texts.
  UseProjectOverlay();
  cmcGTex& texts = cmcGTex::Global();
  EXPECT_EQ(r.err, texts.GetText("GI_Mess_FileErr_Headline", 0) + "\n\n" +
                       FillPlaces(texts.GetText("GI_Mess_FileErr_FileAccess", 0),
                                  {out, std::string("File too large")}) +
                       "\n");
  EXPECT_EQ(ReadWholeFile(out), "previous");
}

}  // namespace
