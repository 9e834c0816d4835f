// While the application locks the image (a fleet runs on the port), the cell
// handler still shows every cell but drops what would change the image, open
// or save a file or use the port, and shows those menu commands disabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cells/CellIds.h"
#include "memmap/CellHandlerFixture.h"

namespace {

class LockedImageTest : public CellHandlerTest {
 protected:
  LockedImageTest() {
    UseOverlay(
        "#GI_Sheet_Sel_Scrm_Type_Cells\n{(%Flex0[0])}Type A|{(%Flex0[1])}Type B\n"
        "#End_Of_Ovl\n");
  }
  // The menu command chosen: whether it showed itself disabled.
  bool Choose(int32_t cell_id, int32_t row = 0) {
    Run(CT_Null, cell_id, row, CA_Edit);
    return cell.Flag(MenuFlag::Disabled);
  }
};

struct CommandCase {
  int32_t cell;
  int32_t row;
  std::string recorded;  // what the host was asked to do, unlocked
};

TEST_F(LockedImageTest, CommandsThatChangeTheImageOrUseFilesAreDisabledAndDoNothing) {
  host.recent = {"/a.zcf"};
  host.settings[indCellHost::Setting::ComPort] = 1;
  const std::vector<CommandCase> cases = {
      {CL_Menu_File_New, 0, "new"},
      {CL_Menu_File_Open, 0, "open"},
      {CL_Menu_File_Save, 0, "save"},
      {CL_Menu_File_SaveAs, 0, "save as"},
      {CL_Menu_File_Recent, 0, "open recent 0"},
      {CL_Model_Mpt, 0, "model mpt"},
  };
  for (const CommandCase& c : cases) {
    for (const bool locked : {false, true}) {
      host.locked = locked;
      host.commands.clear();
      const bool disabled = Choose(c.cell, c.row);
      EXPECT_EQ(disabled, locked) << c.recorded;
      EXPECT_EQ(host.commands,
                locked ? std::vector<std::string>{} : std::vector<std::string>{c.recorded});
    }
  }
  host.locked = true;
  EXPECT_TRUE(Choose(CL_Menu_Port_Com, 2));
  EXPECT_EQ(host.settings[indCellHost::Setting::ComPort], 1);
}

struct EditCase {
  const char* what;
  int32_t cell;
  int32_t action;
  uint8_t input;
  std::string typed;
};

TEST_F(LockedImageTest, KeysPicksAndInputsOnSheetCellsLeaveTheImage) {
  const std::vector<EditCase> cases = {
      {"a key", CL_Scrm_Type, CA_Space, IK_None, ""},
      {"a pick from the cell's list", CL_Scrm_Type, 0, IK_Picked, ""},
      {"a typed value", CL_Scrm_GroupCode, 0, IK_Typed, "9"},
  };
  for (const EditCase& c : cases) {
    for (const bool locked : {true, false}) {
      host.locked = locked;
      host.changes = 0;
      radio.CurrentImage.Assign(radio.ReferenceImage);
      Prepare(CT_Null, c.cell, 0, c.action, 0);
      capsule.Grid = &capsule;  // a user's key in a sheet
      cmcCellObj type_a = cmcCellObj::For(CT_Null, Flex0, 0);
      cmcCellCapsule picked;
      picked.Cell = &type_a;
      if (c.input == IK_Picked) capsule.Context = &picked;
      capsule.InputKind = c.input;
      capsule.InputText = c.typed;
      indActiveCell(radio, host).HandleCell(capsule, false);
      EXPECT_EQ(radio.CurrentImage.Equals(radio.ReferenceImage), locked) << c.what;
      EXPECT_EQ(host.changes, locked ? 0 : 1) << c.what;
    }
  }
}

TEST_F(LockedImageTest, ReadingCommandsStillAct) {
  host.locked = true;
  host.settings[indCellHost::Setting::FontSize] = 100;
  EXPECT_FALSE(Choose(CL_Menu_View_FontSize, 125));
  EXPECT_EQ(host.settings[indCellHost::Setting::FontSize], 125);
  EXPECT_EQ(host.commands, std::vector<std::string>{"close sheet"});
}

}  // namespace
