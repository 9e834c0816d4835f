#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/indMain.h"
#include "cells/CellIds.h"
#include "memmap/CellHandlerFixture.h"
#include "overlay/Nibbles.h"
#include "support/RecordingMainView.h"
#include "support/StatusOverlay.h"

namespace {

constexpr int32_t kSelGrp = 0x9BC;
constexpr int32_t kOwnFleetInd = 0xDBA;
constexpr int32_t kOwnFleetGrp = 0xDBC;
constexpr int32_t kLastInd = 0xDBE;
constexpr int32_t kLastGrp = 0xDC0;

class ConsistencyChecksTest : public CellHandlerTest {
 protected:
  ConsistencyChecksTest() { UseOverlay("#GI_Sys_AppTitle\nQX-48DN\n#End_Of_Ovl\n"); }

  // Drawing the cell is what runs the check, and some checks also write to the image while doing
  // so.
  bool Warns(int32_t check) {
    Run(CT_Null, check, 0);
    return capsule.Warning;
  }
  void SetWord(int32_t address, uint16_t value) {
    SetBytes(address, {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
  }
  // Own Mpt fleets that do not overlap: individuals from ident 100, groups from 2000.
  void SetOwnMptFleets() {
    SetWord(kOwnFleetInd, 100);
    SetWord(kOwnFleetGrp, 2000);
    SetWord(kLastInd, 299);
    SetWord(kLastGrp, 920);
  }
  // A selectable group whose dial digits are the text, with bytes 28 to 30 marked.
  void SetSelectableGroup(int32_t row, const std::string& digits) {
    std::vector<uint8_t> entry(31, 0);
    // The 32 half bytes fill bytes 12 to 27, with 0xF after the last digit, so an empty text means
    // no digits at all. Characters other than 0 to 9 would give wrong values.
    for (int i = 0; i < 32; ++i)
      SetNibble(entry.data() + 12, i, i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0xF);
    entry[28] = entry[29] = entry[30] = 0x77;
    SetBytes(kSelGrp + 31 * row, entry);
  }
  std::vector<uint8_t> AddressOf(int32_t row) { return Bytes(kSelGrp + 31 * row + 28, 3); }
};

// The same image is tested twice; just the model changes, and that alone silences the check.
TEST_F(ConsistencyChecksTest, IdentityOfTheOtherModelNeverWarns) {
  radio.ModelIsCps = 1;
  EXPECT_TRUE(Warns(CL_Check_Person_Identity_Cps));  // the own ident 0 is no number
  radio.ModelIsCps = 0;
  EXPECT_FALSE(Warns(CL_Check_Person_Identity_Cps));
}

TEST_F(ConsistencyChecksTest, MptCallRangeWatchesTheOwnFleets) {
  radio.ModelIsCps = 0;
  EXPECT_TRUE(Warns(CL_Check_Person_CallRange_Mpt));
  SetOwnMptFleets();
  EXPECT_FALSE(Warns(CL_Check_Person_CallRange_Mpt));
  // The group start is the one value changed, so the warning can be traced to it.
  SetWord(kOwnFleetGrp, 8200);
  EXPECT_TRUE(Warns(CL_Check_Person_CallRange_Mpt));
  radio.ModelIsCps = 1;
  EXPECT_FALSE(Warns(CL_Check_Person_CallRange_Mpt));
}

// The check also decodes each group's dial digits into address bytes 28 to 30. These start as
// 0x77, so a row still holding that value was not reached. A group without digits gets a zero
// address and is no fault.
TEST_F(ConsistencyChecksTest, SelectableGroupsAreDecodedInOrderUpToTheFirstFault) {
  radio.ModelIsCps = 0;
  SetOwnMptFleets();
  for (int32_t row = 0; row < 16; ++row) SetSelectableGroup(row, "");
  EXPECT_FALSE(Warns(CL_Check_SelGrp_Error));
  EXPECT_EQ(AddressOf(15), std::vector<uint8_t>(3, 0));

  // The first check has overwritten the marks, so they must be set again.
  for (int32_t row = 0; row < 16; ++row) SetSelectableGroup(row, "");
  SetSelectableGroup(1, "12345");
  EXPECT_TRUE(Warns(CL_Check_SelGrp_Error));
  EXPECT_EQ(AddressOf(0), std::vector<uint8_t>(3, 0));
  // The faulty row is zeroed as well before the check stops, so no old address stays behind.
  EXPECT_EQ(AddressOf(1), std::vector<uint8_t>(3, 0));
  EXPECT_EQ(AddressOf(2), std::vector<uint8_t>(3, 0x77));  // never visited
}

// The main controller's warning check runs the checks its overlay list names.
class WarningCheckListTest : public ConsistencyChecksTest {
 protected:
  void UseList(const std::string& lines) {
    UseOverlay(std::string(kStatusSection) + "#GI_Sys_AppTitle\nQX-48DN\n#GI_WarningCheckList\n" +
               lines + "#End_Of_Ovl\n");
  }
  // The main controller's check on a copy of the test's radio.
  bool CheckWarnings(std::vector<std::string>* sheets = nullptr) {
    main.Radio.CurrentImage.Assign(radio.CurrentImage);
    main.Radio.ModelIsCps = radio.ModelIsCps;
    return main.CheckWarnings(sheets);
  }
  indMain main;
  RecordingMainView view;
};

TEST_F(WarningCheckListTest, ListsThePagesOfTheChecksThatWarn) {
  main.SetView(&view);
  radio.ModelIsCps = 0;
  for (int32_t row = 0; row < 16; ++row) SetSelectableGroup(row, "");
  SetSelectableGroup(0, "12345");
  UseList(
      "{(%CL_Check_Person_Identity_Cps:PersonCps)}\n"
      "{(%CL_Check_Person_CallRange_Mpt:PersonMpt)}\n"
      "{(%CL_Check_SelGrp_Error:Groups)}\n");
  std::vector<std::string> sheets;
  EXPECT_FALSE(CheckWarnings(&sheets));
  const std::vector<std::string> expected = {"PersonMpt", "Groups"};
  EXPECT_EQ(sheets, expected);
  ASSERT_EQ(view.marks.size(), 1u);
  EXPECT_EQ(view.marks[0], expected);

  SetOwnMptFleets();
  SetSelectableGroup(0, "");
  EXPECT_TRUE(CheckWarnings(&sheets));
  EXPECT_TRUE(sheets.empty());
  EXPECT_EQ(view.marks.back(), std::vector<std::string>());
  // The status bar hears of each change of the number of pages, and only then.
  EXPECT_TRUE(CheckWarnings());
  const std::vector<std::string> statuses = {"2 pages have conflicting settings",
                                             "No page has conflicting settings"};
  EXPECT_EQ(view.statuses, statuses);
  main.SetView(nullptr);
}

// An entry without a page name still counts towards the result, but there is nothing to mark, so
// the view is not called at all.
TEST_F(WarningCheckListTest, AListWithoutPagesMarksNothing) {
  main.SetView(&view);
  radio.ModelIsCps = 0;
  UseList("{(%CL_Check_Person_CallRange_Mpt)}\n");
  EXPECT_FALSE(CheckWarnings());
  EXPECT_TRUE(view.marks.empty());
  main.SetView(nullptr);
}

}  // namespace
