#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "memmap/AreaCellTest.h"
#include "memmap/InitialImageTest.h"
#include "platform/RecordingCanvas.h"

namespace {

// Each section is a # line with its name, followed by its texts. In the cell lists the index
// inside the braces is the item number that PickIn passes, so item 0 of the query list is "Query"
// and item 1 is "-". The expected texts in the tests are taken from here, so a change of wording
// has to be made in both places.
constexpr const char* kOverlay =
    "#GI_AppInd_CpsOnly\nCPS only\n"
    "#GI_AppInd_MptOnly\nMPT only\n"
    "#GI_AppInd_NoQuery\nNone\n"
    "#GI_AppInd_DirM_Dyn_Cps\nDyn\n"
    "#GI_AppInd_AbbreviatedPSTN_Disable\nOff\n"
    "#GI_AppInd_OutofCh\nNew\n-\n"
    "#GI_Sheet_Sel_Query_Cells\n{(%Flex0[0])}Query\n{(%Flex0[1])}-\n"
    "#GI_Sheet_Sel_Misc_Enable_I_Cells\n{(%Flex0[0])}Off|{(%Flex0[1])}On\n"
    "#GI_Sheet_Sel_Pers_RfPower_Cells\n"
    "{(%Flex0[0])}High\n{(%Flex0[1])}Middle\n{(%Flex0[2])}Low\n{(%Flex0[3])}User\n"
    "#End_Of_Ovl\n";

// Image offsets.
constexpr int32_t kOwnPrefix = 0xD2C;
// Idents are two-byte values that may start at an odd offset, as here. The prefix byte sits
// directly in front of the ident, an order that the call group and selectable group entries
// repeat.
constexpr int32_t kOwnIdent = 0xD2D;
constexpr int32_t kBaseInd = 0xDBA;
constexpr int32_t kBaseGrp = 0xDBC;
constexpr int32_t kLastInd = 0xDBE;
constexpr int32_t kLastGrp = 0xDC0;
constexpr int32_t kFiveDigitCount = 0xDC2;
// Entries are six bytes long: up to three code characters, a prefix byte at +3 and the fleet's
// base ident as a word at +4.
constexpr int32_t kFiveDigits = 0xDC3;
constexpr int32_t kBlockEnds = 0xEB3;
constexpr int32_t kDespatcherIdent = 0xEB7;
constexpr int32_t kSdmIdent = 0xEBD;
// One byte holds two-bit selectors for several special numbers: the despatcher's in bits 4 and 5,
// the one for kSdmIdent in bits 2 and 3. 00 marks an individual ident and 01 a group ident.
constexpr int32_t kSelectors = 0x112D;
constexpr int32_t kGroupCount = 0xD37;
// Entries are four bytes apart, with the prefix at +0 and the ident word at +1, so row 1 has its
// ident at kGroups + 5.
constexpr int32_t kGroups = 0xD38;
// A row is two words, minimum then maximum, so rows are four bytes apart. The distance to
// kRangesGrp, 0x18 bytes, leaves room for six rows.
constexpr int32_t kRangesInd = 0x10FD;
constexpr int32_t kRangesGrp = 0x1115;
// Entries are 31 bytes: packed dial digits from +12, the decoded prefix at +28 and the decoded
// ident word at +29.
constexpr int32_t kSelGroups = 0x9BC;
constexpr int32_t kQueryRow = 0xB6;

class PersonalityCellsTest : public AreaCellTest {
 protected:
  // The test framework builds a new fixture for each test, so the texts are loaded again before
  // every test body.
  PersonalityCellsTest() { UseOverlay(kOverlay); }

  // The high byte comes first: the option bit test relies on the byte at the lower offset being
  // the upper half of the word.
  int32_t Word(int32_t offset) { return static_cast<int32_t>(Read(offset, 2)); }
  void SetWord(int32_t offset, int32_t value) { Write(offset, 2, static_cast<uint32_t>(value)); }

  // Mpt own fleets with three-digit members: individuals from base ind,
  // groups from base grp.
  void UseMptFleets(int32_t baseInd, int32_t baseGrp) {
    radio.ModelIsCps = 0;
    SetWord(kBaseInd, baseInd);
    SetWord(kBaseGrp, baseGrp);
    SetWord(kLastInd, 899);
    SetWord(kLastGrp, 998);
  }
  // Cps numbering with block ends 4, 4, 4: fleet 20 holds the idents 1 to
  // 700 as members 200 to 899 and 701 to 800 as members 900 to 999.
  void UseCpsBlocks() {
    radio.ModelIsCps = 1;
    std::memcpy(At(kBlockEnds), "\x04\x04\x04", 3);
  }

  void SetFiveDigits(const std::vector<std::string>& codes) {
    *At(kFiveDigitCount) = static_cast<uint8_t>(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
      uint8_t* entry = At(kFiveDigits + 6 * static_cast<int32_t>(i));
      std::memset(entry, 0, 3);
      std::copy(codes[i].begin(), codes[i].end(), entry);
    }
  }
  std::vector<std::string> FiveDigits() {
    std::vector<std::string> codes;
    for (int32_t i = 0; i < *At(kFiveDigitCount); ++i) {
      const char* entry = reinterpret_cast<const char*>(At(kFiveDigits + 6 * i));
      codes.emplace_back(entry, strnlen(entry, 3));
    }
    return codes;
  }
};

// ---- Own fleets ---------------------------------------------------------

struct LastMemberCase {
  int32_t cell;
  // Put into the image before the cell is called; it may be a number that the cell does not
  // accept.
  int32_t stored;
  const char* typed;  // null: only drawn
  // Checked twice, as the word left in the image and as the text shown.
  int32_t expected;
};

// Individual members run from 20 to 89 or from 200 to 899, group members from 90 to 99 or from 900
// to 998. A refused entry leaves the stored number alone, so "90" typed over 89 stays 89, while a
// stored number outside both ranges falls back to the lowest member, so 150 becomes 20. "999" is
// lowered to 998.
TEST_F(PersonalityCellsTest, HighestMemberRefusesNumbersBetweenTheTwoAndThreeDigitRanges) {
  const LastMemberCase cases[] = {
      {CL_Person_LastInd, 150, nullptr, 20},  {CL_Person_LastInd, 150, "150", 20},
      {CL_Person_LastInd, 150, "250", 250},   {CL_Person_LastInd, 89, "90", 89},
      {CL_Person_LastInd, 899, nullptr, 899}, {CL_Person_LastInd, 0, nullptr, 20},
      {CL_Person_LastGrp, 100, nullptr, 90},  {CL_Person_LastGrp, 95, "150", 95},
      {CL_Person_LastGrp, 95, "999", 998},    {CL_Person_LastGrp, 99, "900", 900},
  };
  UseMptFleets(100, 7000);
  for (const LastMemberCase& c : cases) {
    const int32_t offset = c.cell == CL_Person_LastInd ? kLastInd : kLastGrp;
    SetWord(offset, c.stored);
    const Answer answer =
        c.typed ? TypeInto(CT_Null, c.cell, 0, c.typed) : DrawCell(CT_Null, c.cell);
    // This also holds for the cases that are just drawn: drawing a cell with an invalid stored
    // number writes the corrected one to the image.
    EXPECT_EQ(Word(offset), c.expected) << c.cell << " " << c.stored;
    EXPECT_EQ(answer.capsule.DisplayText, std::to_string(c.expected));
    EXPECT_TRUE(answer.repaint & RF_All);
  }
}

struct FleetEndCase {
  int32_t baseInd;
  int32_t lastInd;
  int32_t baseGrp;
  bool warning;
};

// The last ident is the base plus the distance from the first member. Base 7900 with member 899
// gives 7900 + 699 = 8599, and base 8060 with member 89, counted from 20, gives 8060 + 69 = 8129;
// both warn.
TEST_F(PersonalityCellsTest, HighestMemberWarnsWhenTheFleetLeavesTheIdentsOrOverlaps) {
  const FleetEndCase cases[] = {
      {100, 899, 8000, false},  // idents 100 to 799
      {7900, 899, 10, true},    // ident 8599
      {8060, 89, 10, true},     // two digits: ident 8129
      {100, 899, 500, true},    // the group fleet lies inside the individual one
      {1, 200, 5000, true},     // ident 1
  };
  radio.ModelIsCps = 0;
  // With 900 as the last group member the group fleet is a single ident, its base, so the overlap
  // case depends on 500 lying within 100 to 799.
  SetWord(kLastGrp, 900);
  for (const FleetEndCase& c : cases) {
    SetWord(kBaseInd, c.baseInd);
    SetWord(kLastInd, c.lastInd);
    SetWord(kBaseGrp, c.baseGrp);
    EXPECT_EQ(DrawCell(CT_Null, CL_Person_LastInd).capsule.Warning, c.warning) << c.baseInd;
  }
}

// Idents of the individual fleet shift by the same amount as its base, here 100, so they stay the
// same members. The selectors decide which special numbers belong to it: the despatcher goes from
// 120 to 220, while the group ident 5030 and the call group 5040 stay.
TEST_F(PersonalityCellsTest, IndividualFleetBaseChangeMovesTheFleetsIdents) {
  UseMptFleets(100, 5000);
  SetWord(kOwnIdent, 150);
  SetWord(kDespatcherIdent, 120);  // selector 00: individual
  SetWord(kSdmIdent, 5030);        // selector 01: group
  *At(kSelectors) = 0x04;
  SetWord(kGroups + 1, 5040);

  // The fleet is typed as 2000 plus half its base ident, so 2100 means base 200.
  const Answer answer = TypeInto(CT_Null, CL_Person_FleetInd, 0, "2100");

  EXPECT_EQ(Word(kBaseInd), 200);
  EXPECT_EQ(Word(kOwnIdent), 250);
  EXPECT_EQ(Word(kDespatcherIdent), 220);
  EXPECT_EQ(Word(kSdmIdent), 5030);
  EXPECT_EQ(Word(kGroups + 1), 5040);
  EXPECT_EQ(answer.capsule.DisplayText, "2100");
  EXPECT_FALSE(answer.capsule.Warning);
  EXPECT_TRUE(answer.repaint & RF_All);
}

// Typing 4600 gives base (4600 - 2000) * 2 = 5200, a shift of 200 that takes call group 5010 to
// 5210. An ident of 0 marks an empty entry and must not be shifted, or it would turn into the real
// ident 200.
TEST_F(PersonalityCellsTest, GroupFleetBaseChangeMovesTheCallGroupsAndKeepsEmptyIdents) {
  UseMptFleets(100, 5000);
  SetWord(kGroups + 1, 5010);
  SetWord(kGroups + 5, 0);
  SetWord(kOwnIdent, 150);

  const Answer answer = TypeInto(CT_Null, CL_Person_FleetGrp, 0, "4600");

  EXPECT_EQ(Word(kBaseGrp), 5200);
  EXPECT_EQ(Word(kGroups + 1), 5210);
  EXPECT_EQ(Word(kGroups + 5), 0);
  EXPECT_EQ(Word(kOwnIdent), 150);
  EXPECT_TRUE(answer.repaint & RF_All);
}

// Individuals cover 100 to 799 and groups 500 to 598, so both base cells warn about the same
// overlap. Moving the group base to 5000 is enough to end it.
TEST_F(PersonalityCellsTest, FleetBaseWarnsWhenTheOwnFleetsOverlap) {
  UseMptFleets(100, 500);
  EXPECT_TRUE(DrawCell(CT_Null, CL_Person_FleetInd).capsule.Warning);
  EXPECT_TRUE(DrawCell(CT_Null, CL_Person_FleetGrp).capsule.Warning);
  SetWord(kBaseGrp, 5000);
  EXPECT_FALSE(DrawCell(CT_Null, CL_Person_FleetGrp).capsule.Warning);
}

// ---- Call ranges --------------------------------------------------------

TEST_F(PersonalityCellsTest, RangeMinimumAboveTheMaximumSwapsTheEndsAndTheCursorFollows) {
  UseCpsBlocks();
  SetWord(kRangesInd + 4, 2);  // row 1: idents 2 to 3
  SetWord(kRangesInd + 6, 3);

  // Member 210 of fleet 20 is ident 210 - 200 + 1 = 11, above the old maximum of 3. The row is
  // stored as 3 to 11, and the goto sends the cursor to the maximum cell, where the typed number
  // now is.
  const Answer typed = TypeInto(CT_CRange_I, CL_Person_CRangeInd_Min, 1, "20210");

  EXPECT_EQ(Word(kRangesInd + 4), 3);
  EXPECT_EQ(Word(kRangesInd + 6), 11);
  EXPECT_TRUE(typed.capsule.GotoRequest);
  EXPECT_EQ(typed.capsule.GotoCellId, static_cast<uint32_t>(CL_Person_CRangeInd_Max));
  EXPECT_EQ(typed.capsule.GotoRow, 1);
  EXPECT_EQ(DrawCell(CT_CRange_I, CL_Person_CRangeInd_Max, 1).capsule.DisplayText, "20210");
}

TEST_F(PersonalityCellsTest, GroupRangeMaximumBelowTheMinimumGoesToTheMinimumCell) {
  UseCpsBlocks();
  SetWord(kRangesGrp, 710);  // row 0: fleet 20, members 909 to 910
  SetWord(kRangesGrp + 2, 711);

  // Member 905 is ident 701 + 5 = 706, below the minimum of 710, so the old minimum becomes the
  // maximum.
  const Answer typed = TypeInto(CT_CRange_G, CL_Person_CRangeGrp_Max, 0, "20905");

  EXPECT_EQ(Word(kRangesGrp), 706);
  EXPECT_EQ(Word(kRangesGrp + 2), 710);
  EXPECT_TRUE(typed.capsule.GotoRequest);
  EXPECT_EQ(typed.capsule.GotoCellId, static_cast<uint32_t>(CL_Person_CRangeGrp_Min));
}

// Filling one end of an empty row sets both ends, here to 6 for member 205. Nothing changes
// places, so no goto is requested.
TEST_F(PersonalityCellsTest, RangeWithOneEndTypedIsARangeOfOneIdent) {
  UseCpsBlocks();
  const Answer typed = TypeInto(CT_CRange_I, CL_Person_CRangeInd_Max, 2, "20205");
  EXPECT_EQ(Word(kRangesInd + 8), 6);
  EXPECT_EQ(Word(kRangesInd + 10), 6);
  EXPECT_FALSE(typed.capsule.GotoRequest);
  EXPECT_EQ(DrawCell(CT_CRange_I, CL_Person_CRangeInd_Min, 3).capsule.DisplayText, "");
}

// ---- Five-digit dialling table ------------------------------------------

TEST_F(PersonalityCellsTest, CodeTypedOnTheFirstFreeRowIsAppendedAndCarriedToItsPlace) {
  radio.ModelIsCps = 0;
  SetFiveDigits({"250", "27"});

  // Row 2 is the first free row, so the code is appended and then exchanged with "27". The cursor
  // must follow it to row 1, and the nonzero repeat action asks for one more call before the move
  // counts as finished.
  const Answer typed = TypeInto(CT_5Digit, CL_Pers5digit_chars, 2, "21");

  EXPECT_EQ(FiveDigits(), (std::vector<std::string>{"250", "21", "27"}));
  EXPECT_TRUE(typed.repaint & RF_All);
  EXPECT_TRUE(typed.repaint & RF_Record);
  EXPECT_TRUE(typed.capsule.GotoRequest);
  EXPECT_EQ(typed.capsule.GotoRow, 1);
  EXPECT_EQ(typed.capsule.RepeatAction, 90u);
  const Answer last = Repeat(typed);
  EXPECT_EQ(last.capsule.RepeatAction, 0u);
  EXPECT_EQ(last.capsule.GotoRow, 1);
  EXPECT_EQ(FiveDigits(), (std::vector<std::string>{"250", "21", "27"}));
}

struct SortCase {
  std::vector<std::string> before;
  int32_t row;
  const char* typed;
  std::vector<std::string> after;
  // Row where the typed code, and with it the cursor, ends up after sorting.
  int32_t endRow;
};

// Sorting works in both directions and across the two lengths. "29" typed over "250" in row 0
// moves down behind "260" and "27" to row 2, while "200" typed over "27" in row 2 moves up to row
// 0. Retyping the same code leaves the order unchanged.
TEST_F(PersonalityCellsTest, FiveDigitTableKeepsThreeDigitCodesFirstEachGroupAscending) {
  const SortCase cases[] = {
      {{"250", "27"}, 2, "290", {"250", "290", "27"}, 1},
      {{"250", "260", "27"}, 0, "29", {"260", "27", "29"}, 2},
      {{"250", "260", "27"}, 2, "200", {"200", "250", "260"}, 0},
      {{"21", "27"}, 1, "27", {"21", "27"}, 1},
  };
  radio.ModelIsCps = 0;
  for (const SortCase& c : cases) {
    SetFiveDigits(c.before);
    const Answer last = Repeat(TypeInto(CT_5Digit, CL_Pers5digit_chars, c.row, c.typed));
    EXPECT_EQ(FiveDigits(), c.after) << c.typed;
    EXPECT_EQ(last.capsule.GotoRow, c.endRow) << c.typed;
  }
}

// A key on an unused row is handed on in steps: from the fleet cell to the prefix cell of the same
// row, and in the code column up one row at a time. The key travels as the repeat action, so the
// '5' finally opens the editor in row 1, the first free one, and the table is still unchanged.
TEST_F(PersonalityCellsTest, KeysOnUnusedFiveDigitRowsLandOnTheCodeOfTheFirstFreeRow) {
  radio.ModelIsCps = 0;
  SetFiveDigits({"250"});

  const Answer fleet = KeyOn(CT_5Digit, CL_Pers5digit_fin, 3, '5');
  EXPECT_EQ(fleet.capsule.GotoCellId, static_cast<uint32_t>(CL_Pers5digit_pfix));
  EXPECT_EQ(fleet.capsule.GotoRow, 3);
  EXPECT_EQ(fleet.capsule.RepeatAction, static_cast<uint32_t>('5'));
  const Answer code = KeyOn(CT_5Digit, CL_Pers5digit_chars, 3, '5');
  EXPECT_EQ(code.capsule.GotoRow, 2);
  EXPECT_TRUE(code.capsule.GotoRequest);

  const Answer last = Repeat(fleet);
  EXPECT_EQ(last.capsule.GotoCellId, static_cast<uint32_t>(CL_Pers5digit_chars));
  EXPECT_EQ(last.capsule.GotoRow, 1);
  EXPECT_EQ(last.result, CR_EditText);
  EXPECT_EQ(last.capsule.DisplayText, "5");
  EXPECT_EQ(FiveDigits(), (std::vector<std::string>{"250"}));
}

// The blank belongs to the drawn text; the editor opens with "25" alone. Prefix 3 is shown as 200
// + 3 and base ident 100 as 2000 + 100 / 2 = 2050.
TEST_F(PersonalityCellsTest, FiveDigitCellsEndTheirTextWithABlankAndTheFreeRowIsEmpty) {
  radio.ModelIsCps = 0;
  SetFiveDigits({"25"});
  At(kFiveDigits)[3] = 3;
  SetWord(kFiveDigits + 4, 100);

  EXPECT_EQ(DrawCell(CT_5Digit, CL_Pers5digit_chars, 0).capsule.DisplayText, "25 ");
  EXPECT_EQ(DrawCell(CT_5Digit, CL_Pers5digit_pfix, 0).capsule.DisplayText, "203 ");
  EXPECT_EQ(DrawCell(CT_5Digit, CL_Pers5digit_fin, 0).capsule.DisplayText, "2050 ");
  EXPECT_EQ(DrawCell(CT_5Digit, CL_Pers5digit_chars, 1).capsule.DisplayText, " ");
  const Answer edit = KeyOn(CT_5Digit, CL_Pers5digit_chars, 0, CA_Edit);
  EXPECT_EQ(edit.result, CR_EditText);
  EXPECT_EQ(edit.capsule.DisplayText, "25");
  EXPECT_EQ(DrawCell(CT_5Digit, CL_Pers5digit_No, 0).capsule.DisplayText, "1 ");
  EXPECT_EQ(DrawCell(CT_5Digit, CL_Pers5digit_No, 1).capsule.DisplayText, "New");
}

// ---- Cells of one model ---------------------------------------------------

struct ModelCase {
  int32_t cell;
  // The model that the cell does not belong to, so every case here is a disabled cell.
  uint8_t modelIsCps;
  const char* text;
};

TEST_F(PersonalityCellsTest, CellOfTheOtherModelShowsItsModelInOliveAndIgnoresKeys) {
  const ModelCase cases[] = {
      {CL_CallOp_DespatcherPfix_Cps, 0, "CPS only"},
      {CL_CallOp_SdmPfix_Cps, 0, "CPS only"},
      {CL_CallEmer_EmergencyPfix_Cps, 0, "CPS only"},
      {CL_CallOp_GroupCallMaint_Cps, 0, "CPS only"},
      {CL_CallOp_GroupCallCheckPfix_Cps, 0, "CPS only"},
      {CL_CallOp_Send8PABX_Cps, 0, "CPS only"},
      {CL_CallOp_KilledEnable_Cps, 0, "CPS only"},
      {CL_CallOp_InterFleet, 1, "MPT only"},
      {CL_CallOp_InterFleetGrp, 1, "MPT only"},
  };
  for (const ModelCase& c : cases) {
    radio.ModelIsCps = c.modelIsCps;
    RecordingCanvas canvas;
    cmcCellCapsule drawing = CapsuleOf(CT_Null, c.cell);
    drawing.Canvas = &canvas;
    EXPECT_EQ(Handle(drawing).capsule.DisplayText, c.text) << c.cell;
    ASSERT_FALSE(canvas.Calls().empty());
    EXPECT_EQ(canvas.Calls().back(), "FontColor 00008080") << c.cell;

    cmcEeprom before;
    // Comparing a copy of the whole image also catches a write to an offset the test does not
    // name.
    before.Assign(radio.CurrentImage);
    for (int32_t key : {CA_Space, CA_Backspace, CA_Edit, int32_t('5')})
      EXPECT_EQ(KeyOn(CT_Null, c.cell, 0, key).result, CR_None) << c.cell;
    TypeInto(CT_Null, c.cell, 0, "250");
    EXPECT_TRUE(radio.CurrentImage.Equals(before)) << c.cell;
  }
}

// The counterpart to the disabled cells: with the matching model the entry is accepted. The prefix
// is stored less 200, so 205 becomes 5, in the byte in front of the despatcher ident.
TEST_F(PersonalityCellsTest, CpsOnlyPrefixIsEditedUnderCps) {
  radio.ModelIsCps = 1;
  TypeInto(CT_Null, CL_CallOp_DespatcherPfix_Cps, 0, "205");
  EXPECT_EQ(*At(0xEB6), 5);
  EXPECT_EQ(DrawCell(CT_Null, CL_CallOp_DespatcherPfix_Cps).capsule.DisplayText, "205");
}

// ---- Status calls, selectable groups, directory memories ------------------

TEST_F(PersonalityCellsTest, QueryStatusCallIsTheRowOfThePickedQueryItemAndRowZeroMeansNone) {
  const Answer picked = PickIn(CT_StCall, CL_CallSC_Query, 5, 0);
  EXPECT_EQ(*At(kQueryRow), 5);
  EXPECT_FALSE(picked.repaint & RF_Cell);
  EXPECT_TRUE(picked.repaint & RF_SameId);
  EXPECT_EQ(DrawCell(CT_StCall, CL_CallSC_Query, 5).capsule.DisplayText, "Query");
  EXPECT_EQ(DrawCell(CT_StCall, CL_CallSC_Query, 3).capsule.DisplayText, "-");

  PickIn(CT_StCall, CL_CallSC_Query, 0, 0);
  EXPECT_EQ(*At(kQueryRow), 0);
  RecordingCanvas canvas;
  cmcCellCapsule drawing = CapsuleOf(CT_StCall, CL_CallSC_Query, 3);
  drawing.Canvas = &canvas;
  EXPECT_EQ(Handle(drawing).capsule.DisplayText, "None");
  EXPECT_EQ(canvas.Calls().back(), "FontColor 00008080");
}

// Picking "-" has an effect just on the row that holds the query: on row 6 the stored 7 survives,
// on row 7 it becomes 0.
TEST_F(PersonalityCellsTest, PickingTheOtherItemOnTheQueryRowClearsTheQuery) {
  *At(kQueryRow) = 7;
  PickIn(CT_StCall, CL_CallSC_Query, 6, 1);
  EXPECT_EQ(*At(kQueryRow), 7);
  PickIn(CT_StCall, CL_CallSC_Query, 7, 1);
  EXPECT_EQ(*At(kQueryRow), 0);
}

TEST_F(PersonalityCellsTest, SelectableGroupThatDoesNotDecodeHasNoNumberAndWarns) {
  UseMptFleets(100, 5000);
  uint8_t* entry = At(kSelGroups + 31 * 2);
  const uint8_t undecodable[] = {0x05, 0x01, 0x02};
  std::copy(std::begin(undecodable), std::end(undecodable), entry + 28);

  const Answer typed = TypeInto(CT_SelGrp, CL_SelGrp_Number, 2, "12345");

  EXPECT_TRUE(typed.capsule.Warning);
  EXPECT_EQ(typed.repaint, RF_SameId);
  EXPECT_EQ(entry[12], 0x12);
  EXPECT_EQ(entry[14], 0x5F);
  EXPECT_EQ(entry[28], 0);
  EXPECT_EQ(entry[29], 0);
  EXPECT_EQ(entry[30], 0);
}

TEST_F(PersonalityCellsTest, SelectableGroupDialDigitsGiveItsPrefixAndIdent) {
  UseCpsBlocks();
  *At(kOwnPrefix) = 7;
  uint8_t* entry = At(kSelGroups);
  // Sixteen FF bytes are an empty digit field, which does not count as a wrong number and draws
  // without a warning.
  std::memset(entry + 12, 0xFF, 16);

  EXPECT_FALSE(DrawCell(CT_SelGrp, CL_SelGrp_Number, 0).capsule.Warning);
  // No prefix is dialled, so the radio's own prefix 7 is taken; fleet 20, member 905 gives ident
  // 706.
  const Answer typed = TypeInto(CT_SelGrp, CL_SelGrp_Number, 0, "20905");
  EXPECT_FALSE(typed.capsule.Warning);
  EXPECT_EQ(entry[28], 7);
  EXPECT_EQ(Word(kSelGroups + 29), 706);
  EXPECT_EQ(DrawCell(CT_SelGrp, CL_SelGrp_Number, 0).repaint, RF_Cell);
}

// Rows count from 0, so row 23 is memory 24. It shows the regrouping text if the model is Cps and
// the byte at 0xD78 is set; with either one missing it shows its ordinary number.
TEST_F(PersonalityCellsTest, LastDirectoryMemoryBelongsToDynamicRegroupingUnderCps) {
  radio.ModelIsCps = 1;
  *At(0xD78) = 1;
  EXPECT_EQ(DrawCell(CT_DirM, CL_DirM_ChNo, 23).capsule.DisplayText, "Dyn");
  EXPECT_EQ(DrawCell(CT_DirM, CL_DirM_ChNo, 22).capsule.DisplayText, "23");
  radio.ModelIsCps = 0;
  EXPECT_EQ(DrawCell(CT_DirM, CL_DirM_ChNo, 23).capsule.DisplayText, "24");
  radio.ModelIsCps = 1;
  *At(0xD78) = 0;
  EXPECT_EQ(DrawCell(CT_DirM, CL_DirM_ChNo, 23).capsule.DisplayText, "24");
}

// Star is stored as A and hash as B. The first sixteen characters fill eight bytes, ending in 34,
// and the five after them are dropped, so the ninth byte stays FF.
TEST_F(PersonalityCellsTest, DirectoryMemoryTakesStarAndHashAndSixteenDigits) {
  TypeInto(CT_DirM, CL_DirM_Number, 1, "*12#34567890123456789");
  const uint8_t* digits = At(0x6D4 + 31 + 12);
  EXPECT_EQ(digits[0], 0xA1);
  EXPECT_EQ(digits[1], 0x2B);
  EXPECT_EQ(digits[7], 0x34);
  EXPECT_EQ(digits[8], 0xFF);
}

// ---- Call groups ----------------------------------------------------------

TEST_F(PersonalityCellsTest, CallGroupOnTheFirstFreeRowIsEmptyUntilANumberIsTyped) {
  UseMptFleets(100, 5000);
  *At(kGroupCount) = 1;
  // An ident left behind the used rows must be neither shown nor warned about, as the group count
  // decides whether a row is in use.
  SetWord(kGroups + 4 + 1, 9000);  // row 1: not a member of the group fleet

  const Answer drawn = DrawCell(CT_Groups, CL_CallGroup_Number, 1);
  EXPECT_EQ(drawn.capsule.DisplayText, "");
  EXPECT_FALSE(drawn.capsule.Warning);

  // Member 905 is the group base plus 5, so 5005. Typing in the first free row is what raises the
  // count.
  const Answer typed = TypeInto(CT_Groups, CL_CallGroup_Number, 1, "905");
  EXPECT_EQ(Word(kGroups + 5), 5005);
  EXPECT_EQ(*At(kGroupCount), 2);
  EXPECT_TRUE(typed.repaint & RF_All);
  EXPECT_EQ(DrawCell(CT_Groups, CL_CallGroup_Number, 1).capsule.DisplayText, "905");

  // Two rows are used now, so row 5 lies beyond the first free row 2; the key is passed up by one
  // row for each call.
  const Answer above = KeyOn(CT_Groups, CL_CallGroup_Number, 5, CA_Edit);
  EXPECT_EQ(above.capsule.GotoRow, 4);
  EXPECT_EQ(above.capsule.RepeatAction, static_cast<uint32_t>(CA_Edit));
}

TEST_F(PersonalityCellsTest, UsedCallGroupWithAnInvalidNumberWarns) {
  UseMptFleets(100, 5000);
  *At(kGroupCount) = 1;
  SetWord(kGroups + 1, 9000);
  EXPECT_TRUE(DrawCell(CT_Groups, CL_CallGroup_Number, 0).capsule.Warning);
  UseCpsBlocks();
  *At(kOwnPrefix) = 7;
  // The long form is prefix, fleet and member: 207, 20 and 905 give prefix 7 and ident 706. It is
  // shown in full even though the prefix equals the radio's own.
  TypeInto(CT_Groups, CL_CallGroup_Number, 0, "20720905");
  EXPECT_EQ(*At(kGroups), 7);
  EXPECT_EQ(Word(kGroups + 1), 706);
  EXPECT_EQ(DrawCell(CT_Groups, CL_CallGroup_Number, 0).capsule.DisplayText, "20720905");
}

// ---- Special numbers and call options -------------------------------------

TEST_F(PersonalityCellsTest, MptSpecialNumberTakesAGroupMemberAndItsListSelector) {
  UseMptFleets(100, 5000);
  *At(kSelectors) = 0xC3;

  TypeInto(CT_Null, CL_CallOp_DespatcherNumber, 0, "905");
  EXPECT_EQ(Word(kDespatcherIdent), 5005);
  EXPECT_EQ(*At(kSelectors), 0xD3);

  TypeInto(CT_Null, CL_CallOp_DespatcherNumber, 0, "210");
  EXPECT_EQ(Word(kDespatcherIdent), 110);
  EXPECT_EQ(*At(kSelectors), 0xC3);
}

// 8150 is stored as the ident itself, without the fleet and member conversion used for other Cps
// numbers.
TEST_F(PersonalityCellsTest, CpsSpecialNumberTakesTheSpecialIdents) {
  UseCpsBlocks();
  TypeInto(CT_Null, CL_CallOp_SdmNumber, 0, "8150");
  EXPECT_EQ(Word(kSdmIdent), 8150);
  EXPECT_EQ(DrawCell(CT_Null, CL_CallOp_SdmNumber).capsule.DisplayText, "8150");
}

struct OptionCase {
  int32_t cell;
  int32_t offset;
  // Mask within the byte at offset, not within the word that the test compares.
  uint8_t bit;
};

TEST_F(PersonalityCellsTest, OptionBitsToggleOnlyTheirOwnBit) {
  const OptionCase cases[] = {
      {CL_CallOp_FOACSU, 0x105B, 0x01},     {CL_CallOp_InterFleetGrp, 0x105B, 0x02},
      {CL_CallOp_PSTNCall, 0x105C, 0x01},   {CL_CallOp_IncludeCall, 0x105C, 0x80},
      {CL_CallOp_InterFleet, 0x105C, 0x08},
  };
  radio.ModelIsCps = 0;
  for (const OptionCase& c : cases) {
    SetWord(0x105B, 0x5AA5);
    const int32_t before = Word(0x105B);
    KeyOn(CT_Null, c.cell, 0, CA_Space);
    const int32_t mask = c.offset == 0x105B ? c.bit << 8 : c.bit;
    EXPECT_EQ(Word(0x105B), before ^ mask) << c.cell;
  }
}

// The upper six bits of the byte belong to other settings: picking item 3 turns A4 into A7 and
// leaves them as they were.
TEST_F(PersonalityCellsTest, RfPowerSelectionIsTheLowTwoBits) {
  *At(0x1090) = 0xA4;
  EXPECT_EQ(DrawCell(CT_Null, CL_Person_RfPowerSelection).capsule.DisplayText, "High");
  PickIn(CT_Null, CL_Person_RfPowerSelection, 0, 3);
  EXPECT_EQ(*At(0x1090), 0xA7);
  EXPECT_EQ(DrawCell(CT_Null, CL_Person_RfPowerSelection).capsule.DisplayText, "User");
}

// Zero is drawn as the disable text but edited as the digit 0. An entry above the range is lowered
// to the limit, so 60 is stored as 49.
TEST_F(PersonalityCellsTest, AbbreviatedPstnOfNoDigitsShowsTheDisableText) {
  EXPECT_EQ(DrawCell(CT_Null, CL_CallOp_AbbreviatedPSTN).capsule.DisplayText, "Off");
  const Answer edit = KeyOn(CT_Null, CL_CallOp_AbbreviatedPSTN, 0, CA_Edit);
  EXPECT_EQ(edit.result, CR_EditText);
  EXPECT_EQ(edit.capsule.DisplayText, "0");
  TypeInto(CT_Null, CL_CallOp_AbbreviatedPSTN, 0, "60");
  EXPECT_EQ(*At(0x10A5), 49);
}

}  // namespace

// ---- Prefixes the radio cannot send ---------------------------------------

namespace {

class PrefixOnInitialImageTest : public InitialImageTest {};

// A prefix byte above 127 is shown as the lowest prefix, marked, and the check
// of its page warns; on the model's initial image nothing else does.
TEST_F(PrefixOnInitialImageTest, APrefixByteAbove127WarnsOnItsCellAndItsPagesCheck) {
  struct Case {
    bool cps;
    int32_t offset;
    int32_t cell;
    int32_t check;
  };
  const Case cases[] = {
      {true, 0xD2C, CL_Person_OwnPrefix, CL_Check_Person_Identity_Cps},
      {false, 0xD2C, CL_Person_OwnPrefix, CL_Check_Person_Identity_Mpt},
      {true, 0xEB6, CL_CallOp_DespatcherPfix_Cps, CL_Check_Call_Prefix_Cps},
      {true, 0xEBC, CL_CallOp_SdmPfix_Cps, CL_Check_Call_Prefix_Cps},
      {true, 0xEB9, CL_CallEmer_EmergencyPfix_Cps, CL_Check_Call_Prefix_Cps},
  };
  for (const Case& c : cases) {
    radio.ModelIsCps = c.cps ? 1 : 0;
    UseProjectFiles();
    for (const uint8_t byte : {0, 127, 128, 255}) {
      *At(c.offset) = byte;
      const bool wrong = byte > 127;
      const Answer drawn = DrawCell(CT_Null, c.cell);
      EXPECT_EQ(drawn.capsule.DisplayText, wrong ? "200" : std::to_string(200 + byte));
      EXPECT_EQ(drawn.capsule.Warning, wrong) << c.cell << " " << int{byte};
      EXPECT_EQ(Warns(c.check), wrong) << c.cell << " " << int{byte};
    }
  }
}

}  // namespace
