// Two radios edited side by side in one process: each call of the cell
// handler works on the radio it was given, changes only that radio's image
// and follows only that radio's model.
#include <gtest/gtest.h>

#include <string>

#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "support/CloneFiles.h"
#include "support/CodecTestSupport.h"
#include "support/RecordingCellHost.h"
#include "support/TestPlatform.h"

namespace {

// A radio with the model's initial image and a cell handler of its own.
struct EditedRadio {
  explicit EditedRadio(bool cps) {
    radio.ModelIsCps = cps ? 1 : 0;
    LoadInitialImages(radio);
  }

  // The text typed into the cell's editor; returns what the cell shows then.
  std::string Type(uint32_t category, int32_t cell_id, int32_t row, const std::string& text) {
    cmcCellObj cell;
    cell.Category = category;
    cell.CellId = cell_id;
    cell.Row = row;
    cmcCellCapsule capsule = Typed(text);
    capsule.Cell = &cell;
    capsule.Grid = TestGrid();
    cells.HandleCell(capsule, false);
    return capsule.DisplayText;
  }
  std::string Shown(uint32_t category, int32_t cell_id, int32_t row = 0) {
    cmcCellObj cell;
    cell.Category = category;
    cell.CellId = cell_id;
    cell.Row = row;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    cells.HandleCell(capsule, false);
    return capsule.DisplayText;
  }

  indEditedRadio radio;
  RecordingCellHost host;
  indActiveCell cells{radio, host};
};

class TwoRadiosTest : public PlatformTest {
 protected:
  TwoRadiosTest() { UseProjectOverlay(); }
};

struct Edit {
  const char* name;
  uint32_t category;
  int32_t cell;
  int32_t row;
  const char* cps_text;  // typed on the Cps radio
  const char* mpt_text;  // typed on the Mpt radio
};

const Edit kEdits[] = {
    {"OwnIdentCps", CT_Null, CL_Person_OwnNumber_Cps, 0, "20210", "20210"},
    {"OwnIdentMpt", CT_Null, CL_Person_OwnNumber_Mpt, 0, "210", "210"},
    {"Despatcher", CT_Null, CL_CallOp_DespatcherNumber, 0, "20215", "215"},
    {"ChannelRow", CT_Conv, CL_PersConv_FreqRx, 5, "146.5125", "440.00625"},
};

// Each edit on the pair gives each radio what the same edit gives a radio
// edited alone, and leaves the other radio's image as it was.
TEST_F(TwoRadiosTest, EachCallChangesOnlyItsOwnRadio) {
  for (const Edit& e : kEdits) {
    EditedRadio cps_alone(true), mpt_alone(false);
    const std::string cps_shown = cps_alone.Type(e.category, e.cell, e.row, e.cps_text);
    const std::string mpt_shown = mpt_alone.Type(e.category, e.cell, e.row, e.mpt_text);
    EXPECT_TRUE(cps_alone.radio.CurrentImage.Differs(cps_alone.radio.ReferenceImage)) << e.name;
    EXPECT_TRUE(mpt_alone.radio.CurrentImage.Differs(mpt_alone.radio.ReferenceImage)) << e.name;

    EditedRadio cps(true), mpt(false);
    cmcEeprom mpt_before;
    mpt_before.Assign(mpt.radio.CurrentImage);
    EXPECT_EQ(cps.Type(e.category, e.cell, e.row, e.cps_text), cps_shown) << e.name;
    EXPECT_TRUE(mpt.radio.CurrentImage.Equals(mpt_before)) << e.name;
    cmcEeprom cps_after;
    cps_after.Assign(cps.radio.CurrentImage);
    EXPECT_EQ(mpt.Type(e.category, e.cell, e.row, e.mpt_text), mpt_shown) << e.name;
    EXPECT_TRUE(cps.radio.CurrentImage.Equals(cps_after)) << e.name;

    EXPECT_TRUE(cps.radio.CurrentImage.Equals(cps_alone.radio.CurrentImage)) << e.name;
    EXPECT_TRUE(mpt.radio.CurrentImage.Equals(mpt_alone.radio.CurrentImage)) << e.name;
    EXPECT_EQ(cps.host.changes, 1) << e.name;
    EXPECT_EQ(mpt.host.changes, 1) << e.name;
  }
}

TEST_F(TwoRadiosTest, EachCellFollowsItsOwnRadiosModel) {
  EditedRadio cps(true), mpt(false);
  // The same number typed: a member of the own Cps fleet, an Mpt member number.
  EXPECT_EQ(cps.Type(CT_Null, CL_CallOp_DespatcherNumber, 0, "230"), "20230");
  EXPECT_EQ(mpt.Type(CT_Null, CL_CallOp_DespatcherNumber, 0, "230"), "230");
  EXPECT_EQ(cps.Shown(CT_Null, CL_CallOp_InterFleet), "MPT only");
  EXPECT_NE(mpt.Shown(CT_Null, CL_CallOp_InterFleet), "MPT only");
  EXPECT_EQ(mpt.Shown(CT_Null, CL_CallOp_GroupCallMaint_Cps), "CPS only");
  EXPECT_NE(cps.Shown(CT_Null, CL_CallOp_GroupCallMaint_Cps), "CPS only");
}

TEST_F(TwoRadiosTest, ChannelRowsOfTheTwoRadiosHoldTheirOwnValues) {
  EditedRadio first(true), second(true);
  first.Type(CT_Conv, CL_PersConv_FreqRx, 3, "146.5125");
  second.Type(CT_Conv, CL_PersConv_FreqRx, 3, "440.00625");
  EXPECT_EQ(first.Shown(CT_Conv, CL_PersConv_FreqRx, 3), "146.51250");
  EXPECT_EQ(second.Shown(CT_Conv, CL_PersConv_FreqRx, 3), "440.00625");
}

// The copy buffer belongs to its radio: what one copies, the other cannot paste.
TEST_F(TwoRadiosTest, EachRadioHasItsOwnCopyBuffer) {
  EditedRadio first(true), second(true);
  first.Type(CT_Conv, CL_PersConv_FreqRx, 0, "146.5125");
  cmcCellObj cell;
  cell.Category = CT_Conv;
  cell.CellId = CL_PersConv_FreqRx;
  cmcCellCapsule copy = Key(CA_Copy);
  copy.Cell = &cell;
  first.cells.HandleCell(copy, false);
  cmcEeprom before;
  before.Assign(second.radio.CurrentImage);
  cmcCellCapsule paste = Key(CA_Paste);
  paste.Cell = &cell;
  second.cells.HandleCell(paste, false);
  EXPECT_TRUE(second.radio.CurrentImage.Equals(before));
  first.cells.HandleCell(paste, false);
  EXPECT_EQ(first.Shown(CT_Conv, CL_PersConv_FreqRx, 0), "146.51250");
}

}  // namespace
