// The project's overlay file: the keys the program reads, and the menus, tool
// bars, context menus and choice lists it builds from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cells/CellIds.h"
#include "cells/cmcCellObj.h"
#include "support/TestPlatform.h"

namespace {

// The kind decides how EveryKeyExistsWithTheLinesTheProgramReads checks a key. Text, Whole and
// List name one section that must hold content. Sheet and Menu names are only stems: GI_Menu_Main
// itself is not looked up, but GI_Menu_Main_BasicCell and GI_Menu_Main_Body are, and there the
// test only asks that the headers exist.
enum class Kind {
  Text,   // lines 0 .. count - 1 are read one by one
  Whole,  // read with GetAllText
  List,   // read line by line up to the next header
  Sheet,  // _Style, _BasicCell and _Cells
  Menu,   // _BasicCell and _Body (menus and tool bars)
};

struct Key {
  const char* name;
  Kind kind;
  // Stays 0 for the other kinds, where it is not used. It is a minimum: a section with more lines
  // than this still passes.
  int lines;  // Text: how many lines the program reads
};

// Every key the program asks for that this overlay defines (the tree, the pages
// and the warning check list come from the page definitions).
const Key kKeys[] = {
    {"GI_Sys_AppTitle", Kind::Text, 1},
    {"GI_Form_Main_BasicCell", Kind::Text, 1},
    {"GI_Menu_Main", Kind::Menu, 0},
    {"GI_ToolBar_Main", Kind::Menu, 0},
    {"GI_AppInd_Model", Kind::Text, 2},
    {"GI_Sys_TreeChangeDelay", Kind::Text, 1},
    {"GI_AppMess_ChangeModel", Kind::Whole, 0},
    {"GI_App_InitialFile_CPS", Kind::Text, 1},
    {"GI_App_InitialFile_MPT", Kind::Text, 1},
    {"GI_Sys_Dialog_FOpen", Kind::Text, 2},
    {"GI_Mess_Confirm_WriteAnother", Kind::Text, 1},
    {"GI_Mess_Confirm_WriteFile", Kind::Text, 1},
    {"GI_Sys_LockoutNewerData", Kind::Text, 1},
    {"GI_Mess_FileErr_Headline", Kind::Text, 1},
    {"GI_Mess_FileErr_FileOpen", Kind::Text, 1},
    {"GI_Mess_FileErr_FileAccess", Kind::Text, 1},
    {"GI_Mess_FileErr_Model", Kind::Text, 1},
    {"GI_Mess_FileErr_Extra", Kind::Text, 1},
    {"GI_Mess_FileErr_MapRev", Kind::Text, 1},
    {"GI_Mess_FileErr_Format", Kind::Text, 1},
    {"GI_Mess_FileErr_Coverage", Kind::Text, 1},
    {"GI_Mess_FileErr_Data", Kind::Text, 1},
    {"GI_Mess_FileErr_Newer", Kind::Text, 1},
    {"GI_Mess_BackupErr_Read", Kind::Text, 1},
    {"GI_Mess_BackupErr_Write", Kind::Text, 1},
    {"GI_Sys_Printer_NoPrinter", Kind::Whole, 0},
    {"GI_Sys_Printer_PrintingDialog", Kind::Text, 3},
    {"GI_Sys_Printer_Margins", Kind::Text, 1},
    {"GI_Sys_Printer_FontPoints", Kind::Text, 1},
    {"GI_Sys_Printer_FrameFont", Kind::Text, 1},
    {"GI_Sys_Printer_CannotStart", Kind::Whole, 0},
    {"GI_Sys_Printer_Preview", Kind::Text, 3},
    {"GI_Sys_AppTitleRev", Kind::Text, 1},
    {"GI_Sys_Maker", Kind::Text, 1},
    {"GI_App_About_Caption", Kind::Text, 1},
    {"GI_App_About_Button", Kind::Text, 1},
    {"GI_Mess_Maker_Caution", Kind::Whole, 0},
    {"GI_StatusPanel_Maker", Kind::Text, 1},
    {"GI_Mess_DataError", Kind::Whole, 0},
    {"GI_Mess_Confirm_CloneWrite", Kind::Whole, 0},
    {"GI_Mess_CloneWrite_Succeeded", Kind::Whole, 0},
    {"GI_Sheet_CloneInfo", Kind::Sheet, 0},
    {"GI_Mess_CloneErr_Head", Kind::Text, 17},
    {"GI_Mess_CloneErr_Check", Kind::Text, 6},
    {"GI_AppInd_OutofCh", Kind::Text, 2},
    {"GI_AppInd_TimerOff", Kind::Text, 1},
    {"GI_AppItem_Ctcss", Kind::List, 0},
    {"GI_Sheet_Sel_Ctcss", Kind::Sheet, 0},
    {"GI_Sheet_Sel_Misc_Enable", Kind::Sheet, 0},
    {"GI_AppMess_CRange_Delete", Kind::Whole, 0},
    {"GI_AppMess_SelGroup_Delete", Kind::Whole, 0},
    {"GI_AppMess_Call_Memory_Delete", Kind::Whole, 0},
    {"GI_AppMess_Groups_Delete", Kind::Whole, 0},
    {"GI_AppMess_5Digit_Delete", Kind::Whole, 0},
    {"GI_AppMess_HuntCh_Delete", Kind::Whole, 0},
    {"GI_AppMess_Aad_Delete", Kind::Whole, 0},
    {"GI_AppMess_Ndd_Delete", Kind::Whole, 0},
    {"GI_AppMess_BlockFreq_Delete", Kind::Whole, 0},
    {"GI_AppMess_Conv_Delete", Kind::Whole, 0},
    {"GI_AppMess_Conv_Overflow", Kind::Whole, 0},
    {"GI_AppMess_Dtmf_Delete", Kind::Whole, 0},
    {"GI_AppMess_Confirm_CEdit_Delete", Kind::Whole, 0},
    {"GI_AppMess_Confirm_CpsFleet", Kind::Whole, 0},
    {"GI_AppInd_CpsOnly", Kind::Text, 1},
    {"GI_AppInd_MptOnly", Kind::Text, 1},
    {"GI_AppInd_AbbreviatedPSTN_Disable", Kind::Text, 1},
    {"GI_AppInd_NameNetOpid", Kind::Text, 2},
    {"GI_AppInd_FallbackChOff", Kind::Text, 1},
    {"GI_AppInd_CLIM_NoLimit", Kind::Text, 1},
    {"GI_AppInd_ScrmCodeOff", Kind::Text, 1},
    {"GI_AppInd_TimerOff2", Kind::Text, 1},
    {"GI_AppInd_NoQuery", Kind::Text, 1},
    {"GI_AppInd_DirM_Dyn_Cps", Kind::Text, 1},
    {"GI_Mess_CloneInfo_PllRef", Kind::Text, 8},
    {"GI_Mess_CloneInfo_Opt_OpA", Kind::Text, 1},
    {"GI_Mess_CloneInfo_Opt_OpB", Kind::Text, 1},
    {"GI_Mess_CloneInfo_Opt_OpC", Kind::Text, 1},
    {"GI_Mess_CloneInfo_OverVolt", Kind::Text, 1},
    {"GI_Sys_MyHelpFile", Kind::Text, 1},
    {"GI_AppInd_CharacterEditorCaption", Kind::Text, 1},
    {"GI_AppInd_Button_OkCancel", Kind::Text, 2},
    {"GI_ToolBar_CEdit", Kind::Menu, 0},
    {"GI_AppMess_Confirm_CEdit_Clear", Kind::Whole, 0},
    {"GI_Sheet_Sel_Text", Kind::Sheet, 0},
};

// The choice lists that the memory map names, with the values their fields can
// hold: every item must lie in [lo, hi]; with exact, the items are exactly the
// required values, otherwise the required values must be among them.
struct ChoiceList {
  // Stem of a sheet; SheetCells adds _Style, _BasicCell and _Cells to it.
  const char* name;
  // Both ends are inclusive and are compared with the Row of each Flex0 cell, not with its
  // caption.
  int32_t lo, hi;
  // May be empty when exact is false. The list is then held only to its range, to having no
  // repeated value and to offering at least two items.
  std::vector<int32_t> required;
  // Example: GI_Sheet_Sel_StepCLIM_Cps allows 0 to 255 but is exact with {0, 2}, so an item with
  // value 1 is in range and still fails. GI_Sheet_Sel_Pers_RfPower is not exact: 0, 1 and 2 must
  // be there, and 3 may be added.
  bool exact;
};

// The two values of a one-bit field. Entries that pair it with a wider range and exact set to
// false need both values but accept further ones.
const std::vector<int32_t> kBit = {0, 1};
// Full int32_t range, for a list whose values have no limit worth checking; the range test then
// passes for whatever Row holds.
constexpr int32_t kMin32 = INT32_MIN, kMax32 = INT32_MAX;

const ChoiceList kChoiceLists[] = {
    {"GI_Sheet_Sel_Misc_Enable", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Misc_Enable_I", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Misc_YesNo", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Misc_OnOff", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Misc_OnOff_I", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Misc_OnOff2", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Pers_RfPower", 0, 3, {0, 1, 2}, false},
    {"GI_Sheet_Sel_QueueDel", 0, 1, kBit, true},
    {"GI_Sheet_Sel_DynGrp_Cps", 0, 255, kBit, false},
    {"GI_Sheet_Sel_DynGrp_Mpt", 0, 255, kBit, false},
    {"GI_Sheet_Sel_Send8PABX", 0, 1, kBit, true},
    {"GI_Sheet_Sel_NetworkType", 0, 1, kBit, true},
    {"GI_Sheet_Sel_ControlCategory", 0, 255, kBit, false},
    {"GI_Sheet_Sel_SyncCodeword", 0, 255, kBit, false},
    {"GI_Sheet_Sel_FFSK_Modulation", 0, 1, kBit, true},
    {"GI_Sheet_Sel_ChSpacing", 0, 1, kBit, true},
    {"GI_Sheet_Sel_ChStep", -32768, 32767, {-25000, -12500, -6250, 6250, 12500, 25000}, true},
    {"GI_Sheet_Sel_AadType", 0, 3, {0, 1, 2, 3}, true},
    {"GI_Sheet_Sel_CLIME", kMin32, kMax32, kBit, false},
    {"GI_Sheet_Sel_TSCLIM", 0, 1, kBit, true},
    {"GI_Sheet_Sel_StepCLIM_Cps", 0, 255, {0, 2}, true},
    {"GI_Sheet_Sel_StepCLIM_Mpt", 0, 255, {0, 1}, true},
    {"GI_Sheet_Sel_KeyAssign_UpOnly", 0, 255, {0}, false},
    {"GI_Sheet_Sel_KeyAssign_DownOnly", 0, 255, {0}, false},
    {"GI_Sheet_Sel_KeyAssign_Trunk", 0, 255, {0}, false},
    {"GI_Sheet_Sel_KeyAssign_Conve", 0, 255, {0}, false},
    {"GI_Sheet_Sel_Backlight", 0, 3, {0, 1}, false},
    {"GI_Sheet_Sel_Ringer", 0, 15, {0, 5}, false},
    {"GI_Sheet_Sel_Contrast", 0, 255, {}, false},
    {"GI_Sheet_Sel_MicGain", 0, 255, {}, false},
    {"GI_Sheet_Sel_VoxGain", 0, 15, {}, false},
    {"GI_Sheet_Sel_VoxDelay", 0, 15, {}, false},
    {"GI_Sheet_Sel_Scrambler", 0, 5, {0, 1, 2, 3, 4, 5}, true},
    {"GI_Sheet_Sel_Ch_Nar", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Ch_RfPower", 0, 2, {0, 1, 2}, true},
    {"GI_Sheet_Sel_Ch_Lockout", 0, 3, {0, 1, 2, 3}, true},
    {"GI_Sheet_Sel_Comm_StartScr", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Map27Baud", 0, 65535, {1200, 2400, 4800, 9600, 19200}, true},
    {"GI_Sheet_Sel_Scrm_Type", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Scrm_Syn", 0, 3, {}, false},
    {"GI_Sheet_Sel_Scrm_Timing", 0, 3, {}, false},
    {"GI_Sheet_Sel_Ctcss_Burst", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Query", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Maker_DtcsPolarity", 0, 1, kBit, true},
    {"GI_Sheet_Sel_Maker_PllRef", 0, 1, kBit, true},
};

// The context menus that list pages name, with the entries each one offers.
const std::map<std::string, std::set<int32_t>> kContextMenus = {
    {"GI_PMenu_Conv",
     {CL_PMenu_Edit, CL_PMenu_Copy, CL_PMenu_Paste, CL_PMenu_CarryUp, CL_PMenu_CarryDown,
      CL_PMenu_Clear, CL_PMenu_Delete, CL_PMenu_Insert, CL_PMenu_TxInh}},
    {"GI_PMenu_CEdit",
     {CL_PMenu_Edit, CL_PMenu_Copy, CL_PMenu_Paste, CL_PMenu_CarryUp, CL_PMenu_CarryDown,
      CL_PMenu_Delete}},
    {"GI_PMenu_List", {CL_PMenu_Edit, CL_PMenu_CarryUp, CL_PMenu_CarryDown, CL_PMenu_Delete}},
    {"GI_PMenu_Sorted", {CL_PMenu_Edit, CL_PMenu_Delete}},
    {"GI_PMenu_Fixed", {CL_PMenu_Edit, CL_PMenu_CarryUp, CL_PMenu_CarryDown}},
};

// The single test for the end of a section. It follows that a content line of the overlay cannot
// start with '#', because Lines would stop there and FirstLine would report the section as empty.
bool IsHeader(const std::string& line) { return !line.empty() && line[0] == '#'; }

// Gives one part more than there are separators and keeps empty parts: "a,,b" becomes "a", "",
// "b", and an empty text becomes one empty part. A stray trailing comma therefore raises the
// count, which the callers' size checks notice.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  // The loop stores a part only when it finds a separator after it, so the last part, or the whole
  // text if there is no separator, is added here.
  parts.push_back(text.substr(start));
  return parts;
}

class OverlayTextsTest : public PlatformTest {
 protected:
  // The overlay is reached in two ways. UseProjectOverlay comes first for the reads through
  // cmcGTex::Global(), and the raw file text is kept beside it so that headers and the end marker
  // can be searched without asking the reader for a key that may be missing.
  OverlayTextsTest() {
    UseProjectOverlay();
    file_ = ReadWholeFile(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
  }

  // Looks for the header line itself, so that a missing key fails the test
  // instead of ending the program.
  bool HasSection(const std::string& name) const {
    // The closing newline makes the match cover the whole name: without it, looking for
    // GI_Sys_AppTitle would also be satisfied by #GI_Sys_AppTitleRev.
    const std::string header = "#" + name + "\n";
    // The first line of the file has no newline before it, so it is compared separately.
    // Everywhere else the newline in front keeps a '#' in the middle of a line from counting as a
    // header.
    return file_.compare(0, header.size(), header) == 0 ||
           file_.find("\n" + header) != std::string::npos;
  }

  // The lines a structured reader takes: up to the next header.
  std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::string> lines;
    // The loop has no upper bound: it counts on GetText running past the end of the section and
    // returning the next header. For the last section that header is the end marker, which
    // EndsWithTheEndMarker checks.
    for (int n = 0;; ++n) {
      std::string line = cmcGTex::Global().GetText(name, n);
      if (IsHeader(line)) return lines;
      lines.push_back(std::move(line));
    }
  }

  // Line 0 of a section, which must belong to it.
  std::string FirstLine(const std::string& name) {
    EXPECT_TRUE(HasSection(name)) << name;
    // The early return keeps GetText from being called with a missing key, which would end the
    // program and lose the results of the remaining tests.
    if (!HasSection(name)) return "";
    std::string line = cmcGTex::Global().GetText(name, 0);
    EXPECT_FALSE(IsHeader(line)) << name << " is empty";
    return line;
  }

  // Every cell definition of a line, parsed against the basic cell.
  std::vector<cmcCellObj> Cells(const std::string& line, const cmcCellObj& basic) {
    std::vector<cmcCellObj> cells;
    std::string_view rest = line;
    // The body runs before the test, so even an empty line gives one cell. MenuItems depends on
    // this when it calls front().
    do {
      cells.emplace_back();
      // All cells parsed in one test share loop_vars_, so whatever a cell leaves there is still
      // present for the cells and lines after it. Parsing in file order therefore matters.
      rest = cells.back().Parse(rest, loop_vars_, &basic);
      cells.back().Template = nullptr;  // the basic cell does not outlive the caller
    } while (!rest.empty());
    return cells;
  }

  // The basic cell is the base of the others, so it is parsed with neither loop variables nor a
  // basic cell of its own.
  cmcCellObj BasicCell(const std::string& name) {
    cmcCellObj basic;
    basic.Parse(FirstLine(name + "_BasicCell"), nullptr, nullptr);
    return basic;
  }

  // One cell per body line; for menus the text after the first '+'.
  std::vector<cmcCellObj> MenuItems(const std::string& name, bool indented) {
    const cmcCellObj basic = BasicCell(name);
    std::vector<cmcCellObj> items;
    for (const std::string& line : Lines(name + "_Body")) {
      const size_t plus = line.find('+');
      // Only the first '+' is cut at, so those inside a shortcut such as Ctrl+Shift+S stay in the
      // definition. A menu line without any '+' becomes an empty definition and still yields one
      // cell.
      const std::string definition = !indented                   ? line
                                     : plus == std::string::npos ? ""
                                                                 : line.substr(plus + 1);
      std::vector<cmcCellObj> cells = Cells(definition, basic);
      // A line with several cells is reported here, and only its first cell goes into the result,
      // so that items and body lines keep matching one to one.
      EXPECT_EQ(cells.size(), 1u) << name << ": " << line;
      items.push_back(cells.front());
    }
    return items;
  }

  // Every cell of a sheet body (directive lines skipped).
  std::vector<cmcCellObj> SheetCells(const std::string& name) {
    // Called only for its checks that the style section exists and is not empty; the text itself
    // is not needed.
    FirstLine(name + "_Style");
    const cmcCellObj basic = BasicCell(name);
    std::vector<cmcCellObj> all;
    for (const std::string& line : Lines(name + "_Cells")) {
      // Lines starting with ':' are not cell definitions and would otherwise be parsed into cells
      // that the sheet does not have.
      if (!line.empty() && line[0] == ':') continue;
      for (cmcCellObj& cell : Cells(line, basic)) all.push_back(std::move(cell));
    }
    return all;
  }

  // The pointers refer to elements of the vector passed in. Keep that vector in a named variable
  // for as long as they are used, and do not add to it; passing the result of SheetCells directly
  // would leave them dangling.
  static std::vector<const cmcCellObj*> WithId(const std::vector<cmcCellObj>& cells, int32_t id) {
    std::vector<const cmcCellObj*> found;
    for (const cmcCellObj& cell : cells)
      if (cell.CellId == id) found.push_back(&cell);
    return found;
  }

  // Raw text of the overlay, used by HasSection and by the end marker test.
  std::string file_;
  // gtest builds a new fixture for each test, so these start at zero in each one.
  int32_t loop_vars_[10] = {};
};

TEST_F(OverlayTextsTest, EveryKeyExistsWithTheLinesTheProgramReads) {
  for (const Key& key : kKeys) {
    SCOPED_TRACE(key.name);
    switch (key.kind) {
      case Kind::Text:
        // ASSERT ends the whole test at the first missing key, because the reads below would
        // otherwise end the program. The Sheet and Menu cases read nothing, so they use EXPECT and
        // can report each missing part.
        ASSERT_TRUE(HasSection(key.name));
        for (int n = 0; n < key.lines; ++n) {
          const std::string line = cmcGTex::Global().GetText(key.name, n);
          // A section that is too short shows up as the next header. If GI_Sys_Printer_Preview had
          // two lines instead of three, n = 2 would return that header.
          EXPECT_FALSE(IsHeader(line)) << "line " << n << " missing";
          EXPECT_FALSE(line.empty()) << "line " << n << " empty";
        }
        break;
      case Kind::Whole:
        ASSERT_TRUE(HasSection(key.name));
        EXPECT_GT(cmcGTex::Global().GetAllText(key.name).size(), 1u);
        break;
      case Kind::List:
        ASSERT_TRUE(HasSection(key.name));
        EXPECT_FALSE(Lines(key.name).empty());
        break;
      case Kind::Sheet:
        for (const char* part : {"_Style", "_BasicCell", "_Cells"})
          EXPECT_TRUE(HasSection(std::string(key.name) + part)) << part;
        break;
      case Kind::Menu:
        for (const char* part : {"_BasicCell", "_Body"})
          EXPECT_TRUE(HasSection(std::string(key.name) + part)) << part;
        break;
    }
  }
}

TEST_F(OverlayTextsTest, EndsWithTheEndMarker) {
  // With fewer than 12 characters the subtraction below would wrap around and substr would throw.
  ASSERT_GE(file_.size(), 12u);
  // The marker is 11 characters plus its newline, 12 in all. It must be the very end of the file,
  // so even a blank line after it fails.
  EXPECT_EQ(file_.substr(file_.size() - 12), "#End_Of_Ovl\n");
}

TEST_F(OverlayTextsTest, FixedValues) {
  EXPECT_EQ(FirstLine("GI_App_InitialFile_CPS"), "_CPS.ZCF");
  EXPECT_EQ(FirstLine("GI_App_InitialFile_MPT"), "_MPT.ZCF");
  EXPECT_EQ(FirstLine("GI_Sys_LockoutNewerData"), "1");
  // atoi gives 0 for text that does not start with a number, so this rejects words as well as zero
  // and negative values.
  EXPECT_GT(std::atoi(FirstLine("GI_Sys_TreeChangeDelay").c_str()), 0);
  EXPECT_GT(std::atoi(FirstLine("GI_Sys_Printer_FontPoints").c_str()), 0);
  EXPECT_GT(std::atoi(FirstLine("GI_Sys_Printer_FrameFont").c_str()), 0);
  const std::vector<std::string> margins = SplitAt(FirstLine("GI_Sys_Printer_Margins"), ',');
  // Four numbers separated by commas. A trailing comma would make a fifth, empty part and fail
  // here.
  ASSERT_EQ(margins.size(), 4u);
  for (const std::string& m : margins) EXPECT_GT(std::atoi(m.c_str()), 0) << m;
}

TEST_F(OverlayTextsTest, FormatTextsTakeExactlyTheirArgument) {
  // regex_match has to cover the whole line and the text around %d may not contain '%'. A second
  // conversion, a width such as %5d and an escaped %% are therefore all refused, so the text takes
  // one plain int and nothing else.
  const std::regex one_integer("[^%]*%d[^%]*");
  const std::regex one_string("[^%]*%s[^%]*");
  EXPECT_TRUE(std::regex_match(cmcGTex::Global().GetText("GI_Mess_CloneErr_Head", 2), one_integer));
  EXPECT_TRUE(std::regex_match(FirstLine("GI_Mess_Confirm_WriteFile"), one_string));
}

TEST_F(OverlayTextsTest, CloneErrorHeadHasALinePerResultCode) {
  const std::vector<std::string> lines = Lines("GI_Mess_CloneErr_Head");
  // The line number is the result code, so 18 lines stand for codes 0 to 17. Inserting or removing
  // a line in the middle would shift the messages of all codes after it.
  ASSERT_EQ(lines.size(), 18u);
  for (size_t code = 0; code < lines.size(); ++code) {
    EXPECT_FALSE(lines[code].empty()) << code;
    if (code != 2) {
      EXPECT_EQ(lines[code].find('%'), std::string::npos) << code;
    }
  }
  EXPECT_EQ(Lines("GI_Mess_CloneErr_Check").size(), 6u);
}

TEST_F(OverlayTextsTest, CloneAdviceNamesTheDialoutGroup) {
  bool found = false;
  // One line naming the group is enough. On Debian-like Linux systems, dialout is the group that
  // gives users access to serial ports, so the word has to appear exactly as the system spells it.
  for (const std::string& line : Lines("GI_Mess_CloneErr_Check"))
    found = found || line.find("dialout") != std::string::npos;
  EXPECT_TRUE(found);
}

TEST_F(OverlayTextsTest, MainMenuOffersEveryCommand) {
  // CellId alone does not identify a command, since several entries share one and differ in Row:
  // the port number for CL_Menu_Port_Com, the percentage for CL_Menu_View_FontSize, the position
  // for CL_Menu_File_Recent.
  std::set<std::pair<int32_t, int32_t>> commands;
  // Any number of modifiers, then one key: "Ctrl+Shift+S", "F5" and "Del" match, while "Ctrl+s"
  // and "Ctrl+Enter" do not.
  const std::regex shortcut("((Ctrl|Shift|Alt)\\+)*([A-Z0-9]|F[0-9]{1,2}|Up|Down|Del|Ins)");
  for (const cmcCellObj& item : MenuItems("GI_Menu_Main", true)) {
    // Labels offer no command and are left out, but their Param is still checked below.
    if (!item.IsLabel()) commands.insert({item.CellId, item.Row});
    if (!item.Param.empty()) {
      EXPECT_TRUE(std::regex_match(item.Param, shortcut)) << item.Param;
    }
  }
  std::set<std::pair<int32_t, int32_t>> wanted = {{CL_Menu_File_New, 0},
                                                  {CL_Menu_File_Open, 0},
                                                  {CL_Menu_File_Save, 0},
                                                  {CL_Menu_File_SaveAs, 0},
                                                  {CL_Menu_File_Print_Current, 0},
                                                  {CL_Menu_File_Print_All, 0},
                                                  {CL_Menu_File_Exit, 0},
                                                  {CL_Menu_View_ToolBar, 0},
                                                  {CL_Menu_Port_SpeedHigh, 0},
                                                  {CL_Menu_Port_SpeedHigh, 1},
                                                  {CL_Menu_Clone_Read, 0},
                                                  {CL_Menu_Clone_Write, 0},
                                                  {CL_Menu_Clone_Info, 0},
                                                  {CL_Model_Cps, 0},
                                                  {CL_Model_Mpt, 0},
                                                  {CL_Help_Contents, 0},
                                                  {CL_Help_About, 0}};
  for (int32_t row = 0; row < 10; ++row) wanted.insert({CL_Menu_File_Recent, row});
  for (int32_t port = 1; port <= 8; ++port) wanted.insert({CL_Menu_Port_Com, port});
  for (int32_t percent : {75, 100, 200}) wanted.insert({CL_Menu_View_FontSize, percent});
  // Checks one direction only: each wanted command must be in the menu, and additional commands do
  // not fail the test. To protect a new command, add it to wanted.
  for (const auto& command : wanted)
    EXPECT_EQ(commands.count(command), 1u) << command.first << "[" << command.second << "]";
}

TEST_F(OverlayTextsTest, ToolBarsShowTheirImages) {
  // Keyed by image, so each image must stand for one command. If two buttons shared an image, the
  // later one would replace the earlier one here.
  std::map<uint32_t, std::pair<int32_t, int32_t>> buttons;
  for (const cmcCellObj& item : MenuItems("GI_ToolBar_Main", false))
    if (item.GetCaption() != "-") buttons[item.ImageIndex] = {item.CellId, item.Row};
  const std::map<uint32_t, std::pair<int32_t, int32_t>> wanted = {
      {0, {CL_Menu_File_New, 0}},  {1, {CL_Menu_File_Open, 0}},  {2, {CL_Menu_File_Save, 0}},
      {3, {CL_Menu_Port_Com, 1}},  {4, {CL_Menu_Port_Com, 2}},   {5, {CL_Menu_Port_Com, 3}},
      {6, {CL_Menu_Port_Com, 4}},  {7, {CL_Menu_Clone_Read, 0}}, {8, {CL_Menu_Clone_Write, 0}},
      {9, {CL_Menu_Clone_Info, 0}}};
  // Full equality, unlike the main menu test: a button with an image outside 0 to 9 fails as well
  // as a missing one.
  EXPECT_EQ(buttons, wanted);

  std::set<uint32_t> images;
  for (const cmcCellObj& item : MenuItems("GI_ToolBar_CEdit", false))
    if (item.GetCaption() != "-") images.insert(item.ImageIndex);
  // Only the images are compared for this tool bar, not the commands behind them. Image 0 is used
  // by both tool bars.
  EXPECT_EQ(images, (std::set<uint32_t>{0, 10, 11, 12}));
}

TEST_F(OverlayTextsTest, ContextMenusOfferTheOperationsOfTheirLists) {
  for (const auto& [name, wanted] : kContextMenus) {
    SCOPED_TRACE(name);
    std::set<int32_t> entries;
    for (const cmcCellObj& item : MenuItems(name, true)) {
      // Applies to labels too, so it stands before the IsLabel test.
      EXPECT_EQ(item.Category, CT_PopupMenu);
      if (!item.IsLabel()) {
        // A repeated entry would vanish in the set and the comparison below would still succeed,
        // so it is caught while inserting.
        EXPECT_TRUE(entries.insert(item.CellId).second) << item.CellId;
      }
    }
    EXPECT_EQ(entries, wanted);
  }
}

TEST_F(OverlayTextsTest, ChoiceListsCoverTheirFields) {
  for (const ChoiceList& list : kChoiceLists) {
    SCOPED_TRACE(list.name);
    // Has to be a named variable, because WithId returns pointers into it.
    const std::vector<cmcCellObj> cells = SheetCells(list.name);
    // A vector, so that repeated values survive until their number is compared with that of the
    // set below.
    std::vector<int32_t> values;
    for (const cmcCellObj* item : WithId(cells, Flex0)) {
      values.push_back(item->Row);
      EXPECT_FALSE(item->GetCaption().empty()) << item->Row;
      EXPECT_TRUE(item->Selectable()) << item->Row;
    }
    const std::set<int32_t> distinct(values.begin(), values.end());
    EXPECT_EQ(distinct.size(), values.size()) << "repeated value";
    EXPECT_GE(values.size(), 2u);
    for (int32_t v : values) EXPECT_TRUE(v >= list.lo && v <= list.hi) << v;
    const std::set<int32_t> required(list.required.begin(), list.required.end());
    if (list.exact) {
      EXPECT_EQ(distinct, required);
    }
    // For an exact list this repeats the comparison above, but it names the particular value that
    // is missing.
    for (int32_t v : required) EXPECT_EQ(distinct.count(v), 1u) << v;
  }
}

TEST_F(OverlayTextsTest, CtcssToneListHasTheFiftyStandardTonesInOrder) {
  std::vector<std::string> tones;
  // The tones may be spread over several lines, with commas only between tones of the same line; a
  // comma at a line end would add an empty tone and break the count.
  for (const std::string& line : Lines("GI_AppItem_Ctcss"))
    for (const std::string& item : SplitAt(line, ',')) tones.push_back(item);
  ASSERT_EQ(tones.size(), 50u);
  EXPECT_EQ(tones.front(), "67.0");
  EXPECT_EQ(tones.back(), "254.1");
  for (size_t i = 1; i < tones.size(); ++i)
    EXPECT_LT(std::stod(tones[i - 1]), std::stod(tones[i])) << tones[i];
  for (const std::string& tone : tones)
    EXPECT_TRUE(std::regex_match(tone, std::regex("[0-9]+\\.[0-9]")));

  const std::vector<cmcCellObj> cells = SheetCells("GI_Sheet_Sel_Ctcss");
  // Maps Row to caption. The Row is an index into the tone list, so row 0 must read 67.0 and row
  // 49 must read 254.1.
  std::map<int32_t, std::string> items;
  for (const cmcCellObj* item : WithId(cells, Flex0))
    EXPECT_TRUE(items.emplace(item->Row, item->GetCaption()).second) << item->Row;
  // 50 tones plus the off item at row 52. The size has to be checked before the loop below,
  // because operator[] adds an empty entry for a row that is missing.
  ASSERT_EQ(items.size(), 51u);
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(items[i], tones[i]) << i;
  EXPECT_EQ(items.count(52), 1u) << "no off item";
  // FlexDtcs cells are not among the Flex0 items counted above; the sheet needs exactly one, and
  // it must be selectable.
  const std::vector<const cmcCellObj*> dtcs = WithId(cells, FlexDtcs);
  ASSERT_EQ(dtcs.size(), 1u);
  EXPECT_TRUE(dtcs.front()->Selectable());
}

TEST_F(OverlayTextsTest, CharacterTableHoldsCodes16To255) {
  const std::vector<cmcCellObj> cells = SheetCells("GI_Sheet_Sel_Text");
  std::set<int32_t> codes;
  for (const cmcCellObj* item : WithId(cells, Flex0)) {
    EXPECT_TRUE(codes.insert(item->Row).second) << item->Row;
    EXPECT_TRUE(item->Selectable()) << item->Row;
  }
  // 255 - 16 + 1 = 240. Distinct codes, this count and the two ends together prove that no code in
  // between is missing. ASSERT also keeps begin and rbegin from being dereferenced on an empty
  // set.
  ASSERT_EQ(codes.size(), 240u);
  EXPECT_EQ(*codes.begin(), 16);
  EXPECT_EQ(*codes.rbegin(), 255);
}

TEST_F(OverlayTextsTest, CloneInformationShowsEveryInformationCell) {
  std::set<int32_t> shown;
  for (const cmcCellObj& cell : SheetCells("GI_Sheet_CloneInfo"))
    if (!cell.IsLabel()) shown.insert(cell.CellId);
  // Compares sets, so a cell that is missing or unexpected fails, while the order and repetition
  // of cells do not matter.
  EXPECT_EQ(shown,
            (std::set<int32_t>{CL_CloneInfo_Model, CL_CloneInfo_Revision, CL_CloneInfo_Comment,
                               CL_CloneInfo_PllRef, CL_CloneInfo_Option, CL_CloneInfo_OverVolt,
                               CL_CloneInfo_Esn}));
}

TEST_F(OverlayTextsTest, MainWindowFontIsAGenericFace) {
  cmcCellObj cell;
  cell.Parse(FirstLine("GI_Form_Main_BasicCell"), nullptr, nullptr);
  // Font is optional and is dereferenced on the next line, so the test must stop here if the cell
  // sets none.
  ASSERT_TRUE(cell.Font.has_value());
  // Both are generic names that font systems such as fontconfig map to an installed font, so the
  // window does not depend on one particular font being present.
  EXPECT_TRUE(cell.Font->name == "Sans" || cell.Font->name == "Monospace") << cell.Font->name;
}

}  // namespace
