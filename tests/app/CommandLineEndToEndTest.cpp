// The command-line tool run as a user runs it, with the project's overlay and
// initial files, on clone files in a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/indMain.h"
#include "cells/cmcCellObj.h"
#include "image/cmcEeprom.h"
#include "overlay/cmcGTex.h"
#include "support/CloneFiles.h"
#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

const std::string kDataDir = QX_SOURCE_DATA_DIR;

// Splits at newlines and keeps empty lines, since get prints an empty line for a cell that shows
// nothing: "a\n\nb\n" gives a, an empty string and b. A newline at the end starts no further line,
// and a last line without one is still taken.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

struct Model {
  const char* name;
  bool cps;
  const char* file;
};

// Cps() and Mpt() pick their model by its place in this list.
const Model kModels[] = {{"Cps", true, "QX48DN_CPS.ZCF"}, {"Mpt", false, "QX48DN_MPT.ZCF"}};

class CommandLineEndToEndTest : public PlatformTest {
 protected:
  CommandLineEndToEndTest() { UseProjectOverlay(); }

  ToolResult Run(const std::vector<std::string>& args) {
    return RunCommandLineTool(kDataDir, args, temp);
  }
  // The lines that get prints for the cells; a failed run gives none.
  std::vector<std::string> Get(const std::string& file, const std::vector<std::string>& cells) {
    std::vector<std::string> args = {"get", file};
    args.insert(args.end(), cells.begin(), cells.end());
    const ToolResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // A failed run gives an empty list, so the caller's comparison fails too instead of reading
    // lines of a broken output.
    return r.status == 0 ? Lines(r.out) : std::vector<std::string>();
  }
  // Saves to out what the tool makes of in. With no assignments the file is just opened and
  // written again, which is how tests see what opening and saving change by themselves.
  void Set(const std::string& in, const std::string& out,
           const std::vector<std::string>& assignments) {
    std::vector<std::string> args = {"set", in, "-o", out};
    args.insert(args.end(), assignments.begin(), assignments.end());
    const ToolResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
  }

  // The model's initial file with the bytes given written over it, saved as a
  // clone file of the temporary folder.
  std::string CloneOf(const Model& model,
                      const std::vector<std::pair<int32_t, std::vector<uint8_t>>>& bytes,
                      const std::string& name = "in.zcf") {
    cmcEeprom image;
    ReadCloneFile(kDataDir + "/" + model.file, image);
    // The blocks are written in order, so a later one may overwrite part of an earlier one, as the
    // channel cases do with the bytes at 0x268. Since the default name is in.zcf, a further call
    // without a name replaces the file of the one before.
    for (const auto& [offset, values] : bytes)
      image.SetBlock(offset, values.data(), static_cast<int32_t>(values.size()));
    WriteCloneFile(temp.File(name), image);
    return temp.File(name);
  }
  std::vector<uint8_t> BytesOf(const std::string& file, int32_t offset, int32_t count) {
    cmcEeprom image;
    ReadCloneFile(file, image);
    std::vector<uint8_t> bytes(count);
    image.GetBlock(offset, bytes.data(), count);
    return bytes;
  }
};

const Model& Cps() { return kModels[0]; }
const Model& Mpt() { return kModels[1]; }

// The sheets of the model's tree in maker mode: the tree leaves out the nodes
// of the other model, and a node that is left out takes its children along.
std::set<std::string> SheetsOfTree(bool cps) {
  cmcGTex& text = cmcGTex::Global();
  cmcCellObj basic;
  // Lines of the tree are parsed with this cell as their base, so it has to be read first.
  basic.Parse(text.GetText("GI_Tree_Main_BasicCell", 0), nullptr, nullptr);
  std::set<std::string> sheets;
  size_t left_out_at = std::string::npos;  // the depth of the node left out
  for (const std::string& line : Lines(text.GetAllText("GI_Tree_Main_Body"))) {
    // The place of the plus sign is the depth of the node; lines without one are no nodes.
    const size_t depth = line.find('+');
    if (depth == std::string::npos) continue;
    // While nothing is left out, left_out_at is npos, and no depth is above that. If a node at
    // depth 2 is left out, those at 3 and 4 after it are skipped, and the next one at 2 or less
    // ends the skipping and is judged by its own flags.
    if (depth > left_out_at) continue;
    left_out_at = std::string::npos;
    cmcCellObj node;
    node.Parse(line.substr(depth + 1), nullptr, &basic);
    if (node.Flag(cps ? TreeFlag::MptOnly : TreeFlag::CpsOnly))
      left_out_at = depth;
    else
      sheets.insert(node.Param);
  }
  return sheets;
}

TEST_F(CommandLineEndToEndTest, InitialFilesPassEveryCheck) {
  for (const Model& model : kModels) {
    const std::string file = CloneOf(model, {});
    for (const char* command : {"check", "warnings"}) {
      const ToolResult r = Run({command, file});
      EXPECT_EQ(r.status, 0) << model.name << " " << command << ": " << r.out << r.err;
      EXPECT_EQ(r.out + r.err, "") << model.name << " " << command;
    }

    indMain main;
    main.DataDir = kDataDir;
    main.Radio.ModelIsCps = model.cps ? 1 : 0;
    main.LoadInitialFile();
    // The same verdict is asked of the controller in this process, with the content of the
    // reference image copied into the current one first.
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    std::vector<std::string> sheets;
    EXPECT_TRUE(main.CheckWarnings(&sheets)) << model.name;
    EXPECT_TRUE(sheets.empty()) << model.name << ": " << (sheets.empty() ? "" : sheets[0]);
  }
}

// Bytes written over an initial file, the cell that shows the result (as get
// prints it, " !" for a warning) and the page that warnings lists for it
// (none: the file passes every check and Clone Write takes it).
struct WarningCase {
  const char* what;
  bool cps;
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> bytes;
  const char* cell;
  const char* shown;
  const char* page;
};

// Conventional channel 1 in use on 146.5 MHz, without tones.
const std::pair<int32_t, std::vector<uint8_t>> kUsedChannel = {
    0x260, {0x08, 0xBB, 0x69, 0xA0, 0x08, 0xBB, 0x69, 0xA0, 0x80, 0x00, 0x80, 0x00, 0x20}};

// The blocks of a case are applied in order. {0x268, {0x00, 52}} after kUsedChannel replaces the
// ninth and tenth of its bytes, as 0x268 is 8 past 0x260, and a block at 0x26A the next two; the
// rest of the channel stays as it was.
const WarningCase kWarningCases[] = {
    {"free hunt rows hold channel 1 below the lowest channel 5",
     true,
     {{0x4F5, {5}}, {0xEC1, {5}}, {0xECE, {3}}, {0xED0, {5}}, {0xED3, {6}}, {0xED6, {7}}},
     "CT_HuntCh.CL_HuntNCh[3]",
     "",
     nullptr},
    {"a used hunt row below the lowest channel",
     true,
     {{0x4F5, {5}}, {0xEC1, {5}}, {0xECE, {3}}, {0xED0, {5}}, {0xED3, {6}}, {0xED6, {1}}},
     "CT_HuntCh.CL_HuntNCh[2]",
     "1 !",
     "GI_Page_HuntCh\tHunt channels"},
    {"own prefix byte 0x80 (Cps)",
     true,
     {{0xD2C, {0x80}}},
     "CL_Person_OwnPrefix",
     "200 !",
     "GI_Page_Person_Cps\tOwn identity"},
    {"own prefix byte 0x80 (Mpt)",
     false,
     {{0xD2C, {0x80}}},
     "CL_Person_OwnPrefix",
     "200 !",
     "GI_Page_Person_Mpt\tOwn identity and fleets"},
    {"despatcher prefix byte 0xFF",
     true,
     {{0xEB6, {0xFF}}},
     "CL_CallOp_DespatcherPfix_Cps",
     "200 !",
     "GI_Page_CallOption_Cps\tCps call options"},
    {"national network with operator identity 100",
     true,
     {{0x1012, {0x80 | 100}}},
     "CL_NetId_OperatorID",
     "100 !",
     "GI_Page_NetId\tNetwork identity"},
    {"CTCSS index 52 with the tone on",
     false,
     {kUsedChannel, {0x268, {0x00, 52}}},
     "CT_Conv.CL_PersConv_ToneRx[0]",
     "Off !",
     "GI_Page_Conv\tChannels"},
    {"CTCSS index past the tone list",
     false,
     {kUsedChannel, {0x26A, {0x00, 60}}},
     "CT_Conv.CL_PersConv_ToneTx[0]",
     " !",
     "GI_Page_Conv\tChannels"},
    {"a listed CTCSS tone",
     false,
     {kUsedChannel, {0x268, {0x00, 5}}},
     "CT_Conv.CL_PersConv_ToneRx[0]",
     "79.7",
     nullptr},
    {"used channel on 0 MHz",
     false,
     {kUsedChannel, {0x260, {0, 0, 0, 0, 0, 0, 0, 0}}},
     "CT_Conv.CL_PersConv_FreqRx[0]",
     "0.00000 !",
     "GI_Page_Conv\tChannels"},
    {"used block row on 0 MHz",
     true,
     {{0x500, {0x00, 0x02}}},
     "CT_BlockFreq.CL_NetBlock_FreqRx[1]",
     "0.00000 !",
     "GI_Page_BlockFreq\tBlock frequencies"},
    {"used block row with step 0",
     true,
     {{0x500, {0x00, 0x02, 0x19, 0x08, 0xE1, 0xD4, 0x18, 0x70, 0x4B, 0x54, 0x00, 0x00}}},
     "CT_BlockFreq.CL_NetBlock_FreqStep[1]",
     " !",
     "GI_Page_BlockFreq\tBlock frequencies"},
};

TEST_F(CommandLineEndToEndTest, ValuesTheRadioCannotUseAreMarkedAndListedAndNoOthers) {
  for (const WarningCase& c : kWarningCases) {
    const std::string file = CloneOf(c.cps ? Cps() : Mpt(), c.bytes);
    EXPECT_EQ(Get(file, {c.cell}), std::vector<std::string>{c.shown}) << c.what;
    // The output is compared whole: a case passes only if its page is the single one listed, with
    // exit code 1, or if nothing is listed and the code is 0.
    const ToolResult r = Run({"warnings", file});
    EXPECT_EQ(r.status, c.page ? 1 : 0) << c.what;
    EXPECT_EQ(r.out, c.page ? std::string(c.page) + "\n" : "") << c.what;
  }
}

// A block row started on the page takes the step of the row above.
// The tool's messages reach the terminal in UTF-8, a path beyond ASCII too.
TEST_F(CommandLineEndToEndTest, AFileErrorNamesAPathBeyondAsciiAsItIs) {
  const std::string missing = temp.File("n\u00f6n-\u00e4scii.zcf");
  const ToolResult r = Run({"get", missing, "CL_Person_LastInd"});
  EXPECT_NE(r.status, 0);
  // The path is looked for byte for byte, so an escaped or replaced letter in the message would
  // fail.
  EXPECT_NE(r.err.find("The file " + missing + " cannot be opened"), std::string::npos) << r.err;
}

TEST_F(CommandLineEndToEndTest, NewBlockRowTakesTheStepOfTheRowAbove) {
  const std::string started = temp.File("started.zcf");
  // Entering a channel in row 1 puts that row in use. The step was not entered, yet it shows the
  // +12.50 kHz of row 0.
  Set(CloneOf(Cps(), {}), started, {"CT_BlockFreq.CL_NetBlock_FreqCH[1]=2"});
  EXPECT_EQ(Get(started,
                {"CT_BlockFreq.CL_NetBlock_FreqStep[0]", "CT_BlockFreq.CL_NetBlock_FreqStep[1]"}),
            (std::vector<std::string>{"+12.50 kHz", "+12.50 kHz"}));
  const ToolResult r = Run({"warnings", started});
  EXPECT_EQ(r.out, "GI_Page_BlockFreq\tBlock frequencies\n");  // its frequencies are still 0 MHz
}

TEST_F(CommandLineEndToEndTest, EveryPageOfTheModelsTreePrintsWithoutTheOtherModelsText) {
  for (const Model& model : kModels) {
    // The text that marks the other model: a Cps page must not show the one for Mpt only, and the
    // other way round.
    const std::string other =
        cmcGTex::Global().GetText(model.cps ? "GI_AppInd_MptOnly" : "GI_AppInd_CpsOnly", 0);
    const std::string file = CloneOf(model, {});
    const std::set<std::string> sheets = SheetsOfTree(model.cps);
    // An empty or nearly empty set would let the loop below pass without printing a page.
    EXPECT_GT(sheets.size(), 20u);
    for (auto& s : sheets) printf("%s %s\n", model.name, s.c_str());
    for (const std::string& sheet : sheets) {
      const ToolResult r = Run({"sheet", file, sheet});
      EXPECT_EQ(r.status, 0) << model.name << " " << sheet << ": " << r.err;
      EXPECT_EQ(r.err, "") << model.name << " " << sheet;
      EXPECT_NE(r.out, "") << model.name << " " << sheet;
      EXPECT_EQ(r.out.find(other), std::string::npos) << model.name << " " << sheet;
    }
  }
}

TEST_F(CommandLineEndToEndTest, HighestMemberOutsideTheNumberingPlanIsShownAs20) {
  // The two bytes hold 150, high byte first; the cell shows 20 for it as soon as the file is read.
  const std::string file = CloneOf(Mpt(), {{0x0DBE, {0, 150}}});
  EXPECT_EQ(Get(file, {"CL_Person_LastInd"}), std::vector<std::string>{"20"});
  // Typing 150 stores 20 (PersonalityCellsTest): the tool says so and writes nothing.
  const ToolResult refused =
      Run({"set", file, "-o", temp.File("150.zcf"), "CL_Person_LastInd=150"});
  // 65 is the tool's exit code for a refused value. The refusal rests on the cell: after 150 is
  // entered it shows 20, not what was asked for.
  EXPECT_EQ(refused.status, 65);
  EXPECT_EQ(refused.err, "CL_Person_LastInd does not take \"150\"; it shows \"20\"\n");
  Set(file, temp.File("250.zcf"), {"CL_Person_LastInd=250"});
  EXPECT_EQ(Get(temp.File("250.zcf"), {"CL_Person_LastInd"}), std::vector<std::string>{"250"});
}

TEST_F(CommandLineEndToEndTest, FiveDigitCodesKeepTheirOrderAsTheyAreAdded) {
  const std::string file = CloneOf(Mpt(), {});
  // The codes are entered as 250, 27, 21 and come out as 250, 21, 27, so a code added later may
  // move ahead of one already there and shift its row. The row after the last shows a lone space.
  Set(file, temp.File("codes.zcf"),
      {"CT_5Digit.CL_Pers5digit_chars[0]=250", "CT_5Digit.CL_Pers5digit_chars[1]=27",
       "CT_5Digit.CL_Pers5digit_chars[2]=21"});
  EXPECT_EQ(Get(temp.File("codes.zcf"),
                {"CT_5Digit.CL_Pers5digit_chars[0]", "CT_5Digit.CL_Pers5digit_chars[1]",
                 "CT_5Digit.CL_Pers5digit_chars[2]", "CT_5Digit.CL_Pers5digit_chars[3]"}),
            (std::vector<std::string>{"250 ", "21 ", "27 ", " "}));
  // This byte is 3 once three codes are stored.
  EXPECT_EQ(BytesOf(temp.File("codes.zcf"), 0x0DC2, 1), std::vector<uint8_t>{3});
}

TEST_F(CommandLineEndToEndTest, CounterNtShowsTwelveTenthsAndSpaceStoresTheNextValue) {
  // The cell shows twelve tenths of the stored number: 100 gives 120. Space adds 1 to the stored
  // number, and 101 gives 121.2, shown as 121.
  const std::string file = CloneOf(Cps(), {{0x106E, {0, 100}}});
  EXPECT_EQ(Get(file, {"CL_TE_NT"}), std::vector<std::string>{"120"});
  const ToolResult r = Run({"act", file, "-o", temp.File("nt.zcf"), "CL_TE_NT", "space"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(BytesOf(temp.File("nt.zcf"), 0x106E, 2), (std::vector<uint8_t>{0, 101}));
  EXPECT_EQ(Get(temp.File("nt.zcf"), {"CL_TE_NT"}), std::vector<std::string>{"121"});
}

TEST_F(CommandLineEndToEndTest, NegativeIntermediateFrequencyIsStoredWithItsSignBit) {
  Set(CloneOf(Cps(), {}), temp.File("if.zcf"), {"CL_Maker_IFFrequency=-10.7"});
  // The sign is the top bit of the first byte. Without it 0x81 is 0x01, and the digits of the
  // three bytes read 01 07 00 for 10.7.
  EXPECT_EQ(BytesOf(temp.File("if.zcf"), 0x0010, 3), (std::vector<uint8_t>{0x81, 0x07, 0x00}));
  EXPECT_EQ(Get(temp.File("if.zcf"), {"CL_Maker_IFFrequency"}),
            std::vector<std::string>{"-10.70000"});
}

TEST_F(CommandLineEndToEndTest, Map27LineSpeedGivesItsDerivedValueInTheSavedFile) {
  struct Speed {
    std::vector<std::string> keys;  // pressed on the speed cell of the 9600 baud image
    std::string shown;
    std::vector<uint8_t> derived;
  };
  // Space walks through the speeds and wraps round: from 9600 one press gives 19200 and two give
  // 1200. The derived bytes are one number, high byte first: 0x0D48 is 3400 for 1200, 0x01F4 is
  // 500 for 9600 and 0x012C is 300 for 19200.
  const Speed speeds[] = {
      {{"space", "space"}, "1200 bps", {0x00, 0x00, 0x0D, 0x48}},
      {{}, "9600 bps", {0x00, 0x00, 0x01, 0xF4}},
      {{"space"}, "19200 bps", {0x00, 0x00, 0x01, 0x2C}},
  };
  // The derived value is cleared first, so what is found there later was put there by the run, not
  // left from the initial file. With no keys, act still opens and saves the file.
  const std::string file = CloneOf(Cps(), {{0x10D6, {0, 0, 0, 0}}});
  for (const Speed& speed : speeds) {
    std::vector<std::string> args = {"act", file, "-o", temp.File("speed.zcf"),
                                     "CL_Map27_ConnectionSpeed"};
    args.insert(args.end(), speed.keys.begin(), speed.keys.end());
    const ToolResult r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Get(temp.File("speed.zcf"), {"CL_Map27_ConnectionSpeed"}),
              std::vector<std::string>{speed.shown});
    EXPECT_EQ(BytesOf(temp.File("speed.zcf"), 0x10D6, 4), speed.derived) << speed.shown;
  }
  // 100 baud is no item of the list; the derivation takes 300 in its place.
  Set(CloneOf(Cps(), {{0x10D0, {0, 100}}}), temp.File("100.zcf"), {});
  // 0x33F4 is 13300, the value for 300 baud, though the file went in with 100 at 0x10D0.
  EXPECT_EQ(BytesOf(temp.File("100.zcf"), 0x10D6, 4),
            (std::vector<uint8_t>{0x00, 0x00, 0x33, 0xF4}));
}

TEST_F(CommandLineEndToEndTest, ImageOfDataRevisionZeroIsUpgradedWhenOpened) {
  // Slots 36 to 50 are 15 of 12 bytes each, 180 in all. They start at 0x12E5, so slot 35 starts 12
  // bytes earlier, at 0x12D9, where the last check writes its X.
  const std::vector<uint8_t> old_texts(180, 'X');  // message slots 36 to 50
  const std::string file =
      CloneOf(Cps(), {{0x112F, {0}}, {0x0F49, {6}}, {0x0F54, {0x40, 0x00}}, {0x12E5, old_texts}});
  // Reading alone already shows the upgraded values, as the image is upgraded when it is opened,
  // before anything is saved.
  EXPECT_EQ(Get(file, {"CT_Aad.CL_Aad_Type[5]", "CL_SysMes_LowBattery", "CL_SysMes_US_Scrambler",
                       "CL_SysMes_Ch"}),
            (std::vector<std::string>{"Zone (LZ bits)", "Low Battery", "Scrambler", "Ch"}));
  Set(file, temp.File("upgraded.zcf"), {});
  EXPECT_EQ(BytesOf(temp.File("upgraded.zcf"), 0x112F, 1), std::vector<uint8_t>{2});
  // The upgrade adds the top bit and keeps the one already set: 0x40 becomes 0xC0.
  EXPECT_EQ(BytesOf(temp.File("upgraded.zcf"), 0x0F54, 2), (std::vector<uint8_t>{0xC0, 0x00}));
  EXPECT_EQ(BytesOf(temp.File("upgraded.zcf"), 0x12E5, 180),
            BytesOf(kDataDir + "/" + Cps().file, 0x12E5, 180));
  // Slot 35 lies before the upgraded texts.
  EXPECT_EQ(Get(CloneOf(Cps(), {{0x12D9, {'X', 0}}, {0x112F, {0}}}), {"CL_SysMes_Ch"}),
            std::vector<std::string>{"X"});
}

// The query status call and a channel's scan tag are the user's picks: saving
// keeps them.
TEST_F(CommandLineEndToEndTest, TheQueryStatusCallAndTheScanTagSurviveTheSave) {
  for (const Model& model : kModels) {
    const std::string query = temp.File("query.zcf");
    ASSERT_EQ(Run({"act", CloneOf(model, {}), "-o", query, "CT_StCall.CL_CallSC_Query[4]", "space"})
                  .status,
              0);
    // Choosing row 4 has to leave 4 in the byte at 0x00B6 of the saved file; a save that put a
    // fixed value there would lose the choice.
    EXPECT_EQ(BytesOf(query, 0x00B6, 1), std::vector<uint8_t>{4}) << model.name;
    EXPECT_EQ(BytesOf(query, 0x0099, 1), std::vector<uint8_t>{1}) << model.name;

    const std::string rx = "CT_Conv.CL_PersConv_FreqRx[0]";
    const std::string scan = "CT_Conv.CL_PersConv_ScanTag[0]";
    const std::string started = temp.File("started.zcf");
    Set(CloneOf(model, {}), started, {rx + "=146.5125"});
    // A channel just started has its scan tag on, so the test has to switch it off to see whether
    // saving turns it on again.
    EXPECT_EQ(Get(started, {scan}), std::vector<std::string>{"On"}) << model.name;
    const std::string off = temp.File("off.zcf");
    ASSERT_EQ(Run({"act", started, "-o", off, scan, "space"}).status, 0);
    EXPECT_EQ(Get(off, {scan}), std::vector<std::string>{"Off"}) << model.name;
    // The tag is bit 0x20 in the byte 12 past the start of the first channel, the last one given
    // in kUsedChannel.
    EXPECT_EQ(BytesOf(off, 0x0260 + 12, 1)[0] & 0x20, 0) << model.name;
    // Another plain open and save must leave the tag off as well.
    Set(off, temp.File("again.zcf"), {});
    EXPECT_EQ(Get(temp.File("again.zcf"), {scan}), std::vector<std::string>{"Off"}) << model.name;
  }
}

TEST_F(CommandLineEndToEndTest, ConventionalChannelThroughGetSetAndAct) {
  const std::string rx = "CT_Conv.CL_PersConv_FreqRx[0]";
  const std::string tx = "CT_Conv.CL_PersConv_FreqTx[0]";
  const std::string started = temp.File("started.zcf");
  Set(CloneOf(Mpt(), {}), started, {rx + "=146.5125"});
  // The arrow stands for a transmit frequency equal to the receive frequency, which a new channel
  // starts with.
  EXPECT_EQ(Get(started, {rx, tx}), (std::vector<std::string>{"146.51250", "<-"}));

  // The transmit frequency follows the receive frequency while they are equal.
  const std::string split = temp.File("split.zcf");
  // The assignments act in order within one run: 146.6 takes the transmit frequency along, 147
  // parts the two, and 146.7 then changes the receive frequency alone.
  Set(started, split, {rx + "=146.6", tx + "=147", rx + "=146.7"});
  EXPECT_EQ(Get(split, {rx, tx}), (std::vector<std::string>{"146.70000", "147.00000"}));

  const std::string inhibited = temp.File("inhibited.zcf");
  // txinh works as a switch, and the frequency is kept while transmitting is inhibited: the second
  // use brings 147 back.
  ASSERT_EQ(Run({"act", split, "-o", inhibited, tx, "txinh"}).status, 0);
  EXPECT_EQ(Get(inhibited, {rx, tx}), (std::vector<std::string>{"146.70000", "Inhibit"}));
  ASSERT_EQ(Run({"act", inhibited, "-o", temp.File("again.zcf"), tx, "txinh"}).status, 0);
  EXPECT_EQ(Get(temp.File("again.zcf"), {tx}), std::vector<std::string>{"147.00000"});

  // With --cancel the question is answered by Cancel, so the run succeeds and the channel stays;
  // without it, as below, the delete goes ahead.
  const ToolResult kept =
      Run({"act", split, "-o", temp.File("kept.zcf"), "--cancel", rx, "delete"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_NE(kept.err.find("Delete this conventional channel?"), std::string::npos) << kept.err;
  EXPECT_EQ(Get(temp.File("kept.zcf"), {rx, tx}),
            (std::vector<std::string>{"146.70000", "147.00000"}));

  ASSERT_EQ(Run({"act", split, "-o", temp.File("deleted.zcf"), rx, "delete"}).status, 0);
  EXPECT_EQ(Get(temp.File("deleted.zcf"), {rx, tx}), (std::vector<std::string>{"", ""}));
  // A deleted channel has to match the initial file in the 18 bytes from 0x0260, so no part of the
  // old one stays behind there.
  EXPECT_EQ(BytesOf(temp.File("deleted.zcf"), 0x0260, 18),
            BytesOf(kDataDir + "/" + Mpt().file, 0x0260, 18));
}

// A value or an action that its cell does not take ends set and act with 65,
// one line that says what the cell shows instead, and no OUT.
TEST_F(CommandLineEndToEndTest, SetAndActRefuseWhatTheCellDoesNotTake) {
  // The refusals below depend on what this file has in use: channel rows 0 and 1 and hunt row 0.
  // The next hunt row is therefore 1, which is the one the tool names when row 5 is asked for.
  const std::string base = temp.File("base.zcf");
  Set(CloneOf(Cps(), {}), base,
      {"CT_Conv.CL_PersConv_FreqRx[0]=446.00625", "CT_Conv.CL_PersConv_FreqRx[1]=446.01875",
       "CT_HuntCh.CL_HuntNCh[0]=1"});
  // The part shared by refusals of a row that cannot be started yet; the cell that has to be
  // filled first follows it.
  const std::string unused = ": the row is not in use yet: its column ";
  // args starts with the command, and the rest goes after the output file. err is the whole of the
  // error output but for the final newline, so a second line would fail the case.
  const struct {
    std::vector<std::string> args;  // after FILE -o OUT
    std::string err;
  } cases[] = {
      {{"set", "CT_StCall.CL_CallSC_Query[3]=Bogus"},
       "CT_StCall.CL_CallSC_Query[3] does not take \"Bogus\"; it shows \"None\": \"Bogus\" is not "
       "one "
       "of the choices: Query, -; the closest is \"Query\""},
      {{"set", "CT_Conv.CL_PersConv_FreqRx[0]=146.513"},
       "CT_Conv.CL_PersConv_FreqRx[0] does not take \"146.513\"; it shows \"446.00625\""},
      {{"set", "CT_Conv.CL_PersConv_FreqRx[1]=abc"},
       "CT_Conv.CL_PersConv_FreqRx[1] does not take \"abc\"; it shows \"446.01875\""},
      {{"set", "CT_Conv.CL_PersConv_FreqRx[2]=none"},
       "CT_Conv.CL_PersConv_FreqRx[2] does not take \"none\"; it shows \"\""},
      {{"set", "CL_Person_OwnNumber_Cps=20999"},
       "CL_Person_OwnNumber_Cps does not take \"20999\"; it shows \"20201\""},
      {{"set", "CL_Person_OwnNumber_Cps=2O232"},
       "CL_Person_OwnNumber_Cps does not take \"2O232\"; it shows \"20201\""},
      {{"set", "CT_Conv.CL_PersConv_FreqTx[2]=146.5125"},
       "CT_Conv.CL_PersConv_FreqTx[2] does not take \"146.5125\"; it shows \"\"" + unused +
           "\"CT_Conv.CL_PersConv_FreqRx[2]\" comes first"},
      {{"set", "CL_CallOp_DespatcherNumber=21200"},
       "CL_CallOp_DespatcherNumber does not take \"21200\"; it shows \"20200\""},
      {{"set", "CT_HuntCh.CL_HuntNCh[5]=3"},
       "CT_HuntCh.CL_HuntNCh[5] does not take \"3\"; it shows \"\"" + unused +
           "\"CT_HuntCh.CL_HuntNCh[1]\" comes first"},
      {{"set", "CT_BlockFreq.CL_NetBlock_FreqCH[5]=3"},
       "CT_BlockFreq.CL_NetBlock_FreqCH[5] does not take \"3\"; it shows \"\"" + unused +
           "\"CT_BlockFreq.CL_NetBlock_FreqCH[1]\" comes first"},
      {{"set", "CT_PrefNdd.CL_Ndd_Value[2]=3"},
       "CT_PrefNdd.CL_Ndd_Value[2] does not take \"3\"; it shows \"\"" + unused +
           "\"CT_PrefNdd.CL_Ndd_Length[0]\" comes first"},
      {{"set", "CT_Conv.CL_PersConv_ToneRx[0]=88.4"},
       "CT_Conv.CL_PersConv_ToneRx[0] does not take \"88.4\"; it shows \"Off\": \"88.4\" is not "
       "one of "
       "the choices: Off, 67.0, 94.8, 131.8, 171.3, 203.5, 69.3, 97.4, 136.5, 173.8, 206.5, 71.9, "
       "100.0, 141.3, 177.3, 210.7, 74.4, 103.5, 146.2, 179.9, 218.1, 77.0, 107.2, 151.4, 183.5, "
       "225.7, 79.7, 110.9, 156.7, 186.2, 229.1, 82.5, 114.8, 159.8, 189.9, 233.6, 85.4, 118.8, "
       "162.2, 192.8, 241.8, 88.5, 123.0, 165.5, 196.6, 250.3, 91.5, 127.3, 167.9, 199.5, 254.1; "
       "the closest is \"88.5\""},
      // The first refused value ends the work: the ones before it are not saved.
      {{"set", "CL_Person_OwnNumber_Cps=20202", "CL_Person_OwnNumber_Cps=20999",
        "CL_Person_OwnNumber_Cps=20203"},
       "CL_Person_OwnNumber_Cps does not take \"20999\"; it shows \"20202\""},
      {{"act", "CT_HuntCh.CL_HuntNCh[5]", "space"},
       "CT_HuntCh.CL_HuntNCh[5] does not take space; it shows \"\"" + unused +
           "\"CT_HuntCh.CL_HuntNCh[1]\" comes first"},
  };
  const std::string out = temp.File("out.zcf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = {c.args[0], base, "-o", out};
    args.insert(args.end(), c.args.begin() + 1, c.args.end());
    const ToolResult r = Run(args);
    EXPECT_EQ(r.status, 65);
    EXPECT_EQ(r.err, c.err + "\n");
    // The cases share one output path, so it must not exist after any of them; a file left by one
    // would fail those that follow too.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// What the import takes, the tool takes: choices by their text, a value that
// Space reaches, a decimal comma; and an action that changes nothing is no
// refusal.
TEST_F(CommandLineEndToEndTest, SetTakesWhatTheImportTakes) {
  const std::string base = temp.File("base.zcf");
  Set(CloneOf(Cps(), {}), base, {"CT_Conv.CL_PersConv_FreqRx[0]=446.00625"});
  // FreqRx[6] is taken although rows 1 to 5 are free, so a channel, unlike a hunt row, may be
  // started further down the list.
  const struct {
    std::string assignment;
    std::string cell;
    std::string shown;
  } cases[] = {
      {"CT_Conv.CL_PersConv_Nar[0]=Wide", "CT_Conv.CL_PersConv_Nar[0]", "Wide"},
      {"CT_Conv.CL_PersConv_RfPower[0]=Low", "CT_Conv.CL_PersConv_RfPower[0]", "Low"},
      {"CT_Conv.CL_PersConv_ToneRx[0]=88,5", "CT_Conv.CL_PersConv_ToneRx[0]", "88.5"},
      {"CT_Conv.CL_PersConv_FreqRx[1]=146,5125", "CT_Conv.CL_PersConv_FreqRx[1]", "146.51250"},
      // Without its category, a cell of one list is that list's cell.
      {"CL_PersConv_FreqRx[6]=999.5", "CT_Conv.CL_PersConv_FreqRx[6]", "999.50000"},
      {"CL_Person_OwnNumber_Cps=20232", "CL_Person_OwnNumber_Cps", "20232"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assignment);
    // Each case starts from the same base and overwrites out.zcf, so no case sees the change of
    // another.
    Set(base, temp.File("out.zcf"), {c.assignment});
    EXPECT_EQ(Get(temp.File("out.zcf"), {c.cell}), std::vector<std::string>{c.shown});
  }
  EXPECT_EQ(Get(base, {"CL_PersConv_FreqRx[0]", "CT_Conv.CL_PersConv_FreqRx[0]"}),
            (std::vector<std::string>{"446.00625", "446.00625"}));
  const ToolResult space =
      Run({"act", base, "-o", temp.File("space.zcf"), "CL_Person_OwnNumber_Cps", "space"});
  EXPECT_EQ(space.status, 0) << space.err;
}

// The README's batch loop: a mistyped ident stops it before a radio is
// programmed with the file of the one before.
TEST_F(CommandLineEndToEndTest, TheBatchLoopStopsAtARefusedIdent) {
  const std::string base = CloneOf(Cps(), {}, "base.zcf");
  const std::string tool = std::string(QX_BIN_DIR) + "/qx48dn-cli --data '" + kDataDir + "'";
  // A plain exit passes on the code of the command before it, so the loop ends with the tool's 65.
  // The line written to programmed takes the place of programming the radio and is reached only
  // when set succeeded.
  const std::string script =
      temp.Write("batch.sh", "for ident in 20201 20999 20203; do\n  " + tool + " set '" + base +
                                 "' -o '" + temp.File("radio-$ident.zcf") +
                                 "' \"CL_Person_OwnNumber_Cps=$ident\" || exit\n" +
                                 "  echo \"$ident\" >> '" + temp.File("programmed") + "'\ndone\n");
  const std::string command = "sh '" + script + "' 2>'" + temp.File("batch.err") + "'";
  // system returns a wait status, from which WEXITSTATUS takes the exit code of the shell.
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 65);
  // 20201 was set and noted; 20999 stopped the loop before its own line, and 20203 was never
  // tried.
  EXPECT_EQ(ReadWholeFile(temp.File("programmed")), "20201\n");
  EXPECT_FALSE(std::filesystem::exists(temp.File("radio-20999.zcf")));
  EXPECT_FALSE(std::filesystem::exists(temp.File("radio-20203.zcf")));
}

}  // namespace
