// The tree, the setting pages and the warning check list of the overlay (the
// block of data/QX48DN.OVL from its first page model on), read through the text
// table and parsed cell by cell as the tree and the sheets build them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cells/CellIds.h"
#include "cells/cmcCellObj.h"
#include "overlay/cmcGTex.h"
#include "support/TestPlatform.h"

namespace {

// The setting cells are taken as one unbroken run of ids from here to kLastSetting; an id added
// inside it is expected on a page unless kUnbound lists it.
constexpr int kFirstSetting = CL_Person_OwnPrefix;
constexpr int kLastSetting = CL_Maker_PSave_OnTimer2;

// Setting cells that the memory map leaves without a binding.
const std::set<int> kUnbound = {
    CL_GroupCalls_Number,
    CL_GroupCalls_Enable,
    CL_CallEmer_EmergencyCallEnable,
    CL_CallEmer_EmergencySWEnable,
    CL_CallEmer_EmergencySWONTimer,
    CL_CallEmer_EmergencySWOFFTimer,
    CL_CallEmer_EmergencyStartTimer,
    CL_CallEmer_ManDownEnable,
    CL_CallEmer_ManDownTimer,
    CL_CallEmer_IntervalTimer,
    CL_CallEmer_TransmissionTimer,
    CL_CallEmer_BeepLed,
    CL_NetId_SILLength,
    CL_NetId_PowerONRegistration,
    CL_TE_TD,
    CL_Comm_Password,
};

// Cells of one model: marked Cps only or Mpt only, named for one model, or
// belonging to that model's numbering plan (the consistency checks of one model
// look at them).
const std::set<int> kCpsOnly = {
    CL_Person_OwnNumber_Cps, CL_Person_DefaultIndFleet,    CL_Person_DefaultGrpFleet,
    CL_Person_CRangeInd_Min, CL_Person_CRangeInd_Max,      CL_Person_CRangeGrp_Min,
    CL_Person_CRangeGrp_Max, CL_SysMes_Killed_Cps,         CL_CallOp_DespatcherPfix_Cps,
    CL_CallOp_SdmPfix_Cps,   CL_CallOp_GroupCallMaint_Cps, CL_CallOp_GroupCallCheckPfix_Cps,
    CL_CallOp_Send8PABX_Cps, CL_CallOp_KilledEnable_Cps,   CL_CallEmer_EmergencyPfix_Cps,
    CL_NetFleet_LargeFleet,  CL_NetFleet_MiddleFleet,      CL_NetFleet_SmallFleet,
    CL_Comm_ManualHunt_Cps,
};
// A cell in neither of the two model sets is expected in both trees; one put in both sets would be
// expected in neither.
const std::set<int> kMptOnly = {
    CL_Person_OwnNumber_Mpt, CL_Person_FleetInd,   CL_Person_LastInd,       CL_Person_FleetGrp,
    CL_Person_LastGrp,       CL_Pers5digit_No,     CL_Pers5digit_chars,     CL_Pers5digit_pfix,
    CL_Pers5digit_fin,       CL_CallOp_InterFleet, CL_CallOp_InterFleetGrp,
};

// Relies on the maker cells being the last block of the setting ids.
bool IsMaker(int cell) { return cell >= CL_Maker_SQLDelay && cell <= kLastSetting; }

// The setting cells that are rows of a table, with the table's category and rows.
struct Table {
  uint32_t category;
  // Rows count from 0, so 16 rows means that the cells must appear with rows 0 to 15.
  int rows;
  std::vector<int> cells;
};
// The last two tables have CT_Null like a plain cell, so for them only the row check tells a table
// from a single value.
const Table kTables[] = {
    {CT_CRange_I, 6, {CL_Person_CRangeInd_Min, CL_Person_CRangeInd_Max}},
    {CT_CRange_G, 6, {CL_Person_CRangeGrp_Min, CL_Person_CRangeGrp_Max}},
    {CT_5Digit, 40, {CL_Pers5digit_No, CL_Pers5digit_chars, CL_Pers5digit_pfix, CL_Pers5digit_fin}},
    {CT_SelGrp, 16, {CL_SelGrp_Number, CL_SelGrp_Text}},
    {CT_DirM, 24, {CL_DirM_ChNo, CL_DirM_Number, CL_DirM_Text}},
    {CT_StCall, 32, {CL_CallSC_Query, CL_CallSC_Text}},
    {CT_Groups, 16, {CL_CallGroup_No, CL_CallGroup_Number}},
    {CT_HuntCh, 40, {CL_HuntNNo, CL_HuntNCh}},
    {CT_PrefNdd, 4, {CL_Ndd_No, CL_Ndd_Length, CL_Ndd_Value, CL_Ndd_Prio}},
    {CT_Aad, 100, {CL_Aad_No, CL_Aad_Type, CL_Aad_Value}},
    {CT_BlockFreq,
     40,
     {CL_NetBlock_FreqCH, CL_NetBlock_FreqRx, CL_NetBlock_FreqTx, CL_NetBlock_FreqStep}},
    {CT_Conv,
     32,
     {CL_PersConv_FreqRx, CL_PersConv_FreqTx, CL_PersConv_Nar, CL_PersConv_ToneRx,
      CL_PersConv_ToneTx, CL_PersConv_Tot, CL_PersConv_RfPower, CL_PersConv_Lockout,
      CL_PersConv_ScanTag}},
    {CT_Scrm, 5, {CL_Scrm_Code}},
    {CT_Dtmf, 4, {CL_DtmfCode}},
    {CT_CEdit, 16, {CL_Pcg}},
    {CT_Null, 8, {CL_Key_Trunk, CL_Key_Conve}},
    {CT_Null, 5, {CL_ScrmSel}},
};

// The row operations that each list carries out, as context-menu entries.
const std::set<int> kEdit = {CL_PMenu_Edit};
const std::set<int> kMove = {CL_PMenu_Edit, CL_PMenu_CarryUp, CL_PMenu_CarryDown, CL_PMenu_Delete};
const std::set<int> kDelete = {CL_PMenu_Edit, CL_PMenu_Delete};
const std::set<int> kCarry = {CL_PMenu_Edit, CL_PMenu_CarryUp, CL_PMenu_CarryDown};
const std::set<int> kCharacters = {CL_PMenu_Edit,    CL_PMenu_Copy,      CL_PMenu_Paste,
                                   CL_PMenu_CarryUp, CL_PMenu_CarryDown, CL_PMenu_Delete};
const std::set<int> kChannels = {CL_PMenu_Edit,    CL_PMenu_Copy,      CL_PMenu_Paste,
                                 CL_PMenu_CarryUp, CL_PMenu_CarryDown, CL_PMenu_Clear,
                                 CL_PMenu_Delete,  CL_PMenu_Insert,    CL_PMenu_TxInh};
// A category missing here, such as CT_Null, means that its selectable cells must name no context
// menu.
const std::map<uint32_t, std::set<int>> kListOperations = {
    {CT_CRange_I, kMove}, {CT_CRange_G, kMove}, {CT_5Digit, kDelete},    {CT_SelGrp, kMove},
    {CT_DirM, kMove},     {CT_StCall, kCarry},  {CT_Groups, kMove},      {CT_HuntCh, kMove},
    {CT_PrefNdd, kMove},  {CT_Aad, kMove},      {CT_BlockFreq, kDelete}, {CT_Conv, kChannels},
    {CT_Scrm, kCarry},    {CT_Dtmf, kMove},     {CT_CEdit, kCharacters},
};
// The entries of the context menus that the pages name.
const std::map<std::string, std::set<int>> kMenuEntries = {
    {"GI_PMenu_Conv", kChannels}, {"GI_PMenu_List", kMove},        {"GI_PMenu_Sorted", kDelete},
    {"GI_PMenu_Fixed", kCarry},   {"GI_PMenu_CEdit", kCharacters},
};

// Each consistency check, the setting cells it looks at and the models it runs for.
struct Check {
  int cell;
  // One of these on the check's sheet is enough for the test.
  std::set<int> looks_at;
  // Says whether this model's tree, outside maker mode, has the sheet that the check names. Where
  // the flag is false the sheet must be absent from that tree.
  bool cps;
  bool mpt;
};
// The number of entries has to equal the number of lines in GI_WarningCheckList; the order is
// free.
const Check kChecks[] = {
    {CL_Check_Person_Identity_Cps,
     {CL_Person_OwnPrefix, CL_Person_OwnNumber_Cps, CL_Person_DefaultIndFleet,
      CL_Person_DefaultGrpFleet},
     true,
     false},
    {CL_Check_Person_Identity_Mpt,
     {CL_Person_OwnPrefix, CL_Person_OwnNumber_Mpt, CL_Person_FleetInd, CL_Person_LastInd,
      CL_Person_FleetGrp, CL_Person_LastGrp},
     false,
     true},
    {CL_Check_Person_CallRange_Mpt, {CL_Person_FleetInd, CL_Person_FleetGrp}, false, true},
    {CL_Check_Person_CallRange_Cps,
     {CL_Person_CRangeInd_Min, CL_Person_CRangeInd_Max, CL_Person_CRangeGrp_Min,
      CL_Person_CRangeGrp_Max},
     true,
     false},
    {CL_Check_Person_5Digit_Mpt, {CL_Pers5digit_fin}, false, true},
    {CL_Check_SelGrp_Error, {CL_SelGrp_Number}, true, true},
    {CL_Check_Call_Group, {CL_CallGroup_Number}, true, true},
    {CL_Check_Call_Option, {CL_CallOp_DespatcherNumber, CL_CallOp_SdmNumber}, true, true},
    {CL_Check_Call_Emergency, {CL_CallEmer_EmergencyNumber}, true, true},
    {CL_Check_Network_BlockFreq,
     {CL_NetBlock_FreqCH, CL_NetBlock_FreqRx, CL_NetBlock_FreqTx, CL_NetBlock_FreqStep},
     true,
     true},
    {CL_Check_Network_AAD, {CL_Aad_Value}, true, true},
    {CL_Check_Hunt_Normal, {CL_HuntNCh}, true, true},
    {CL_Check_Hunt_Pref, {CL_Ndd_Length, CL_Ndd_Value}, true, true},
    {CL_Check_SetMode_Scrm, {CL_Set_Scrambler}, true, true},
    {CL_Check_Call_Prefix_Cps,
     {CL_CallOp_DespatcherPfix_Cps, CL_CallOp_SdmPfix_Cps, CL_CallEmer_EmergencyPfix_Cps},
     true,
     false},
    {CL_Check_Network_Identity, {CL_NetId_OperatorID}, true, true},
    {CL_Check_Conv_Channels,
     {CL_PersConv_FreqRx, CL_PersConv_FreqTx, CL_PersConv_ToneRx, CL_PersConv_ToneTx},
     true,
     true},
};

// The comparison takes at most prefix.size() characters, so a text shorter than the prefix just
// compares unequal.
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  // The length test comes first, since the subtraction below would wrap around for a text shorter
  // than the suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The texts inside parentheses (style and directive items; no escaping).
std::vector<std::string> Items(const std::string& line) {
  // "(LoopFrom 3)(NoPrint)" gives "LoopFrom 3" and "NoPrint". The search goes on from each closing
  // parenthesis, and an item without one ends the scan and is dropped.
  std::vector<std::string> items;
  for (size_t open = line.find('('); open != std::string::npos; open = line.find('(', open)) {
    const size_t close = line.find(')', open);
    if (close == std::string::npos) break;
    items.push_back(line.substr(open + 1, close - open - 1));
    open = close;
  }
  return items;
}

// One parsed cell of a page, with what the checks below need of it.
struct PageCell {
  int cell;
  uint32_t category;
  int row;
  bool selectable;
  // Marks a cell that belongs to the one on its left, such as a unit label.
  bool tail;
  std::string menu;
};

struct Page {
  bool no_print = false;
  std::vector<std::vector<PageCell>> rows;
};

struct Node {
  int cell;
  // The base name of the node's sheet, to which _Style, _BasicCell and _Cells are added.
  std::string param;
  bool maker_only;
  bool cps_only;
  bool mpt_only;
  // Index of the parent in the full list from BuildTree, or -1 at depth 0. It is not adjusted when
  // KeptNodes leaves nodes out.
  int parent;
};

// Reads the overlay in two ways: the raw file gives the section headers, and the global text table
// gives the section contents, which the static helpers turn into pages and trees. Lines and
// GridRows feed BuildPage; BuildTree feeds KeptNodes, which feeds PagesOf, whose names lead back
// to BuildPage. Nothing is cached, so each helper call parses again.
class OverlayPagesTest : public PlatformTest {
 protected:
  // The ASSERT macros return from the enclosing function, which a constructor does not allow, so
  // this work is done in SetUp.
  void SetUp() override {
    // The pages are the block of the overlay from their first attribute model
    // up to the end marker.
    const std::string file = ReadWholeFile(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
    const size_t from = file.find("#CellModel_PageBase\n");
    // Taking the last marker leaves an earlier one inside text_, where the header test would find
    // it.
    const size_t to = file.rfind("#End_Of_Ovl");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    text_ = file.substr(from, to - from);
    UseProjectOverlay();
    std::istringstream in(text_);
    for (std::string line; std::getline(in, line);) {
      // Stored without the '#', as GetText takes the names; a line with nothing after the '#' is
      // no header here.
      if (line.size() > 1 && line[0] == '#') headers_.push_back(line.substr(1));
    }
  }

  bool Defined(const std::string& section) const {
    for (const std::string& h : headers_)
      if (h == section) return true;
    return false;
  }

  bool SheetDefined(const std::string& name) const {
    return Defined(name + "_Style") && Defined(name + "_BasicCell") && Defined(name + "_Cells");
  }

  // Lines 0, 1, ... of a section up to the next header, as the structured readers take them.
  static std::vector<std::string> Lines(const std::string& section) {
    std::vector<std::string> lines;
    for (int n = 0;; ++n) {
      std::string line = cmcGTex::Global().GetText(section, n);
      // This is the only way out of the loop, so the text table has to yield a header line after
      // the section's last line. Empty lines are kept, since GridRows works with line indexes.
      if (!line.empty() && line[0] == '#') return lines;
      lines.push_back(line);
    }
  }

  // The body lines in grid order: row lines once, the rows of a loop repeated
  // to its count.
  static std::vector<int> GridRows(const std::vector<std::string>& lines) {
    std::vector<int> rows;
    int start = -1, end = -1, count = 0, body = 0;
    for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
      const std::string& line = lines[k];
      if (!line.empty() && line[0] == ':') {
        for (const std::string& item : Items(line)) {
          if (StartsWith(item, "LoopFrom ") && item.size() > 9) {
            start = k;
            // atoi gives 0 for a text without a number, and max turns that into one pass.
            count = std::max(1, std::atoi(item.c_str() + 9));
          } else if (StartsWith(item, "LoopTo")) {
            end = k;
          }
        }
        if (start >= 0 && end >= 0 && count > 0) {
          // The pass made while the lines were read counts as the first, so count - 1 more are
          // added. The body rows must follow the LoopFrom line directly, with no other ':' line
          // between, or start + j would miss them.
          for (int rep = 1; rep < count; ++rep)
            for (int j = 1; j <= body; ++j) rows.push_back(start + j);
          start = end = -1;
          body = 0;
        }
      } else {
        rows.push_back(k);
        body = (start >= 0 && end < 0) ? body + 1 : 0;
      }
    }
    return rows;
  }

  // Unrolls the sheet's loops and parses its cells in grid order. The basic cell comes first
  // because it is handed to the Parse of each cell. The EXPECTs only record a failure, so a page
  // comes back even when it is empty.
  static Page BuildPage(const std::string& name) {
    Page page;
    for (const std::string& item : Items(cmcGTex::Global().GetText(name + "_Style", 0)))
      if (item == "NoPrint") page.no_print = true;
    cmcCellObj basic;
    basic.Parse(cmcGTex::Global().GetText(name + "_BasicCell", 0) + "{(Font=,,,%100,,,)}", nullptr,
                nullptr);
    const std::vector<std::string> lines = Lines(name + "_Cells");
    // One set of counters, starting at 0, serves the whole page. A line repeated by a loop has the
    // same text each time, so its row number can change from pass to pass through these.
    int32_t loop_vars[10] = {};
    size_t columns = 0;
    for (int k : GridRows(lines)) {
      std::vector<PageCell> row;
      // Parse returns the text after the cell it read, and the row ends when nothing is left. The
      // view points into lines, which outlives the loop.
      for (std::string_view rest = lines[k]; !rest.empty();) {
        cmcCellObj cell;
        rest = cell.Parse(rest, loop_vars, &basic);
        row.push_back({cell.CellId, cell.Category, cell.Row, cell.Selectable(),
                       cell.Behaviour(cmcCellObj::kTail), cell.GetPopupMenu()});
      }
      columns = std::max(columns, row.size());
      page.rows.push_back(row);
    }
    EXPECT_GT(columns, 0u) << name;
    EXPECT_FALSE(page.rows.empty()) << name;
    return page;
  }

  static std::vector<Node> BuildTree() {
    cmcCellObj basic;
    basic.Parse(cmcGTex::Global().GetText("GI_Tree_Main_BasicCell", 0), nullptr, nullptr);
    std::vector<Node> nodes;
    std::vector<int> last_at_depth;
    int depth = 0;
    for (const std::string& line : Lines("GI_Tree_Main_Body")) {
      const size_t plus = line.find('+');
      // A line without '+' still makes a node, from an empty cell text, with its length as the
      // indent.
      const int indent = static_cast<int>(plus == std::string::npos ? line.size() : plus);
      // The column of the '+' gives the depth, but a node goes at most one level below the one
      // before it: after a node at depth 0, a '+' in column 3 gives depth 1. The first node is at
      // depth 0 whatever its indent.
      depth = nodes.empty() ? 0 : std::min(indent, depth + 1);
      cmcCellObj cell;
      cell.Parse(plus == std::string::npos ? "" : line.substr(plus + 1), nullptr, &basic);
      const int parent = depth == 0 ? -1 : last_at_depth[depth - 1];
      nodes.push_back({cell.CellId, cell.Param, cell.Flag(TreeFlag::MakerOnly),
                       cell.Flag(TreeFlag::CpsOnly), cell.Flag(TreeFlag::MptOnly), parent});
      // Grows by one for a child level, or drops the deeper entries of the branch just left;
      // afterwards the last entry is this node.
      last_at_depth.resize(depth + 1);
      last_at_depth[depth] = static_cast<int>(nodes.size()) - 1;
    }
    return nodes;
  }

  // The nodes that the main controller keeps for a model and mode; a removed
  // node takes its children with it.
  static std::vector<Node> KeptNodes(bool cps, bool maker) {
    std::vector<Node> all = BuildTree();
    std::vector<bool> kept(all.size());
    std::vector<Node> result;
    for (size_t i = 0; i < all.size(); ++i) {
      const Node& n = all[i];
      const bool removed = (!maker && n.maker_only) || (cps ? n.mpt_only : n.cps_only);
      // A parent stands before its children in the list, so its answer is already settled here,
      // and a removal passes down through any number of levels.
      kept[i] = !removed && (n.parent < 0 || kept[n.parent]);
      if (kept[i]) result.push_back(n);
    }
    return result;
  }

  static std::set<std::string> PagesOf(bool cps, bool maker) {
    std::set<std::string> pages;
    // Folder nodes have another cell id than CallSheet and are left out; a sheet named by several
    // nodes counts once.
    for (const Node& n : KeptNodes(cps, maker))
      if (n.cell == CallSheet) pages.insert(n.param);
    return pages;
  }

  // A cell of a table comes back once for each grid row that shows it, so callers can collect the
  // row numbers.
  static std::vector<PageCell> SettingCellsOf(const std::string& page) {
    std::vector<PageCell> cells;
    for (const auto& row : BuildPage(page).rows)
      for (const PageCell& c : row)
        if (c.cell >= kFirstSetting && c.cell <= kLastSetting) cells.push_back(c);
    return cells;
  }

  static std::set<int> CellIdsOf(bool cps, bool maker) {
    std::set<int> ids;
    for (const std::string& page : PagesOf(cps, maker))
      for (const PageCell& c : SettingCellsOf(page)) ids.insert(c.cell);
    return ids;
  }

  std::string text_;
  std::vector<std::string> headers_;
};

TEST_F(OverlayPagesTest, EverySectionOfTheFileParses) {
  ASSERT_FALSE(headers_.empty());
  EXPECT_EQ(text_[0], '#') << "lines before the first header would end the section before it";
  std::set<std::string> seen;
  for (const std::string& h : headers_) {
    EXPECT_TRUE(seen.insert(h).second) << "defined twice: " << h;
    EXPECT_NE(h, "End_Of_Ovl");
    if (StartsWith(h, "CellModel_Page")) {
      cmcCellObj model;
      // The section holds bare attributes, so braces are added to make it a cell. Nothing is
      // compared; the parse just has to get through.
      model.Parse("{" + cmcGTex::Global().GetText(h, 0) + "}", nullptr, nullptr);
    } else if (h == "GI_Tree_Main_Body") {
      EXPECT_FALSE(BuildTree().empty());
    } else if (h == "GI_WarningCheckList") {
      for (const std::string& line : Lines(h)) cmcCellObj().Parse(line, nullptr, nullptr);
    } else if (EndsWith(h, "_Cells")) {
      const std::string sheet = h.substr(0, h.size() - 6);
      EXPECT_TRUE(SheetDefined(sheet)) << sheet;
      // The page is thrown away; the EXPECTs inside BuildPage do the checking.
      BuildPage(sheet);
    } else {
      const bool part_of_sheet = EndsWith(h, "_Style") || EndsWith(h, "_BasicCell");
      // Other names in the block are an error, so a new kind of section needs a branch here.
      EXPECT_TRUE(part_of_sheet || h == "GI_Tree_Main_BasicCell") << "unexpected section " << h;
    }
  }
}

TEST_F(OverlayPagesTest, EveryTreeNodeNamesASheetAndFoldersAreNotPrinted) {
  const std::vector<Node> nodes = BuildTree();
  ASSERT_FALSE(nodes.empty());
  EXPECT_EQ(nodes[0].parent, -1);
  for (const Node& n : nodes) {
    ASSERT_TRUE(SheetDefined(n.param)) << "node sheet '" << n.param << "'";
    const Page page = BuildPage(n.param);
    if (n.cell == CallSheet)
      EXPECT_FALSE(page.no_print) << n.param;
    else
      EXPECT_TRUE(page.no_print) << "folder sheet " << n.param;
  }
}

TEST_F(OverlayPagesTest, EachModelShowsExactlyItsBoundSettings) {
  for (bool cps : {true, false}) {
    // Maker mode is on because the loop below runs through the maker cells too.
    const std::set<int> shown = CellIdsOf(cps, true);
    for (int cell = kFirstSetting; cell <= kLastSetting; ++cell) {
      const bool other_model = cps ? kMptOnly.count(cell) : kCpsOnly.count(cell);
      const bool applies = !kUnbound.count(cell) && !other_model;
      // Fails both ways: for a bound cell that no page shows, and for a shown cell that is unbound
      // or belongs to the other model.
      EXPECT_EQ(shown.count(cell) == 1, applies) << (cps ? "Cps" : "Mpt") << " tree, cell " << cell;
    }
  }
}

TEST_F(OverlayPagesTest, MakerSettingsOnlyInMakerMode) {
  for (bool cps : {true, false}) {
    std::set<int> expected;
    // The expected set comes from the maker view of the same tree, so leaving maker mode must take
    // away the maker cells and nothing else.
    for (int cell : CellIdsOf(cps, true))
      if (!IsMaker(cell)) expected.insert(cell);
    EXPECT_EQ(CellIdsOf(cps, false), expected);
  }
}

TEST_F(OverlayPagesTest, TableCellsCoverEveryRowOfTheirTable) {
  std::map<int, const Table*> table_of;
  for (const Table& t : kTables)
    for (int cell : t.cells) table_of[cell] = &t;
  for (bool cps : {true, false}) {
    // Collected over all pages of the model, so a table may be spread over several pages.
    std::map<int, std::set<int>> rows_of;
    for (const std::string& page : PagesOf(cps, true)) {
      for (const PageCell& c : SettingCellsOf(page)) {
        const auto t = table_of.find(c.cell);
        EXPECT_EQ(c.category, t == table_of.end() ? CT_Null : t->second->category)
            << page << ", cell " << c.cell;
        rows_of[c.cell].insert(c.row);
      }
    }
    for (const auto& [cell, rows] : rows_of) {
      const auto t = table_of.find(cell);
      // A cell outside the tables must appear with row 0 alone. For a table of 5 rows the loop
      // adds 1 to 4.
      std::set<int> expected = {0};
      if (t != table_of.end())
        for (int r = 1; r < t->second->rows; ++r) expected.insert(r);
      EXPECT_EQ(rows, expected) << "cell " << cell;
    }
  }
}

TEST_F(OverlayPagesTest, ListCellsOfferTheOperationsOfTheirList) {
  for (bool cps : {true, false}) {
    for (const std::string& page : PagesOf(cps, true)) {
      for (const PageCell& c : SettingCellsOf(page)) {
        if (!c.selectable) continue;
        const auto ops = kListOperations.find(c.category);
        if (ops == kListOperations.end()) {
          EXPECT_EQ(c.menu, "") << page << ", cell " << c.cell;
          continue;
        }
        // The entries come from kMenuEntries, not from the overlay, so a changed menu needs the
        // same change there.
        const auto entries = kMenuEntries.find(c.menu);
        ASSERT_NE(entries, kMenuEntries.end()) << page << ", cell " << c.cell << ": " << c.menu;
        EXPECT_EQ(entries->second, ops->second) << page << ", cell " << c.cell;
      }
    }
  }
}

TEST_F(OverlayPagesTest, UnitLabelsFollowTheirValue) {
  for (bool cps : {true, false}) {
    for (const std::string& name : PagesOf(cps, true)) {
      for (const auto& row : BuildPage(name).rows) {
        for (size_t c = 0; c < row.size(); ++c) {
          if (!row[c].tail) continue;
          // Column 0 has nothing to its left; the ASSERT also keeps row[c - 1] in range.
          ASSERT_GT(c, 0u) << name;
          // Several labels in a row are allowed; as the first column cannot be one, the chain
          // leads back to a selectable value.
          EXPECT_TRUE(row[c - 1].selectable || row[c - 1].tail) << name << ", column " << c;
          EXPECT_FALSE(row[c].selectable) << name;
        }
      }
    }
  }
}

TEST_F(OverlayPagesTest, WarningListNamesEveryCheckWithThePageItConcerns) {
  const std::vector<std::string> lines = Lines("GI_WarningCheckList");
  // Equal length, no double entry and each check found below together mean that the list holds
  // exactly the checks of kChecks.
  ASSERT_EQ(lines.size(), std::size(kChecks));
  std::map<int, std::string> sheet_of;
  for (const std::string& line : lines) {
    cmcCellObj cell;
    cell.Parse(line, nullptr, nullptr);
    EXPECT_TRUE(sheet_of.emplace(cell.CellId, cell.Param).second) << "listed twice: " << line;
  }
  // Maker mode is off, so a check may not rely on a sheet that only maker mode shows.
  const std::set<std::string> cps_pages = PagesOf(true, false);
  const std::set<std::string> mpt_pages = PagesOf(false, false);
  for (const Check& check : kChecks) {
    const auto listed = sheet_of.find(check.cell);
    ASSERT_NE(listed, sheet_of.end()) << "check " << check.cell;
    const std::string& sheet = listed->second;
    ASSERT_TRUE(SheetDefined(sheet)) << sheet;
    bool shows_checked_cell = false;
    for (const PageCell& c : SettingCellsOf(sheet))
      shows_checked_cell = shows_checked_cell || check.looks_at.count(c.cell) > 0;
    EXPECT_TRUE(shows_checked_cell) << "check " << check.cell << " on " << sheet;
    EXPECT_EQ(cps_pages.count(sheet) == 1, check.cps) << "check " << check.cell << ", Cps tree";
    EXPECT_EQ(mpt_pages.count(sheet) == 1, check.mpt) << "check " << check.cell << ", Mpt tree";
  }
}

}  // namespace
