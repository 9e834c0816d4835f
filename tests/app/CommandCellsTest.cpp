/*
 * Sends menu and tool-bar cells to the main controller one at a time and checks the flags,
 * captions, settings and window commands that result. Query() calls the handler without an action,
 * which only marks the cell; Click() calls it with CA_Edit, which also carries the command out.
 * Both go through Run(), and the cell of the latest call stays in the fixture for its caption to
 * be read. The controller reaches its surroundings through pointers to recording and scripted
 * doubles, so a test sees a command as an entry in their lists.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QSize>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/indMain.h"
#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "doubles/ScriptedFileDialogs.h"
#include "settings/indEnviron.h"
#include "support/RecordingCommandHost.h"
#include "support/RecordingMainView.h"
#include "support/TestPlatform.h"

namespace {

// The menu and tool-bar commands through the main controller's cell handler,
// with settings loaded from an empty settings folder (the defaults), scripted
// file dialogs and a recording window.
class CommandCellsTest : public PlatformTest {
 protected:
  CommandCellsTest() {
    UseProjectOverlay();
    // The reference image gets content of its own so that the result of File New can be told by
    // it, and the saved image starts equal to the current one, so there is nothing unsaved yet.
    main.Radio.ReferenceImage.Fill(0xEE);
    main.Radio.SavedImage.Assign(main.Radio.CurrentImage);
    main.SetCommandHost(&host);
    main.Environ = settings.get();
    main.Dialogs = &dialogs;
    main.SetView(&view);
    main.DataDir = std::string(QX_BIN_DIR);
    main.CurrentDir = temp.Path() + "/";
  }

  // One call on a fresh cell and capsule.
  void Run(uint32_t category, int32_t cell_id, int32_t row, int32_t action = 0) {
    // Flags and caption of an earlier call must not show up in the marks of this one.
    cell = cmcCellObj();
    cell.Category = category;
    cell.CellId = cell_id;
    cell.Row = row;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Action = action;
    main.ActiveCell().HandleCell(capsule, true);
  }
  void SetBytes(int32_t address, const std::vector<uint8_t>& bytes) {
    main.Radio.CurrentImage.SetBlock(address, bytes.data(), static_cast<int32_t>(bytes.size()));
  }

  struct Marks {
    bool checked;
    bool hidden;
    bool disabled;
    bool captioned;
  };

  // A menu's state query: the marks cleared first, then read back.
  Marks Query(int32_t cell_id, int32_t row = 0) {
    Run(CT_Null, cell_id, row);
    return {cell.Flag(MenuFlag::Checked), cell.Flag(MenuFlag::Hidden),
            cell.Flag(MenuFlag::Disabled), cell.Flag(MenuFlag::NewCaption)};
  }
  Marks Click(int32_t cell_id, int32_t row = 0) {
    Run(CT_Null, cell_id, row, CA_Edit);
    return {cell.Flag(MenuFlag::Checked), cell.Flag(MenuFlag::Hidden),
            cell.Flag(MenuFlag::Disabled), cell.Flag(MenuFlag::NewCaption)};
  }

  // A copy of the model's initial file in the test's folder.
  std::string CloneFile(const std::string& name) {
    std::string path = temp.File(name);
    std::filesystem::copy_file(std::string(QX_BIN_DIR) + "/QX48DN_CPS.ZCF", path);
    return path;
  }

  static std::unique_ptr<indEnviron> DefaultSettings(const TempDir& folder) {
    // QSettings uses the path only for objects created after this call, so it has to come before
    // indEnviron is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(folder.File("config")));
    return std::make_unique<indEnviron>("QX-48DN test", "Software\\Velk\\QX-48DN", QSize(1024, 768),
                                        indEnviron::Access::ReadOnly);
  }

  // main holds plain pointers to the settings, dialogs, host and view. They are declared before
  // it, so they are destroyed after it.
  std::unique_ptr<indEnviron> settings = DefaultSettings(temp);
  ScriptedFileDialogs dialogs;
  RecordingCommandHost host;
  RecordingMainView view;
  indMain main;
  cmcCellObj cell;
};

TEST_F(CommandCellsTest, EmptyRecentItemsAreDisabledAndOnlyTheFirstShown) {
  const Marks first = Query(CL_Menu_File_Recent, 0);
  EXPECT_TRUE(first.disabled);
  EXPECT_FALSE(first.hidden);
  const Marks fourth = Query(CL_Menu_File_Recent, 3);
  EXPECT_TRUE(fourth.disabled);
  EXPECT_TRUE(fourth.hidden);
  EXPECT_FALSE(fourth.captioned);
}

TEST_F(CommandCellsTest, RecentItemsShowTheirNumberAndNameAndOpenTheFile) {
  const std::string here = CloneFile("radio1.zcf");
  // The entry added last comes first, so radio1 is item 1. It lies in CurrentDir and shows its
  // name alone, while radio2 keeps its full path.
  settings->RecentList.AddToFront("/elsewhere/radio2.zcf");
  settings->RecentList.AddToFront(here);
  const Marks first = Query(CL_Menu_File_Recent, 0);
  EXPECT_TRUE(first.captioned);
  EXPECT_FALSE(first.disabled);
  EXPECT_EQ(cell.Caption, "&1 radio1.zcf");
  Query(CL_Menu_File_Recent, 1);
  EXPECT_EQ(cell.Caption, "&2 /elsewhere/radio2.zcf");

  Click(CL_Menu_File_Recent, 0);
  EXPECT_EQ(main.FileName, here);
}

TEST_F(CommandCellsTest, ChoiceItemsStoreTheirRowAndCheckTheCurrentOne) {
  // The row is the value stored: row 150 of the font size means 150 percent. The row chosen must
  // differ from the default, or the test that it is not yet checked fails.
  const struct {
    int32_t cell;
    int32_t indEnviron::*setting;
    int32_t row;
  } cases[] = {
      {CL_Menu_View_FontSize, &indEnviron::FontSizePercentage, 150},
      {CL_Menu_Port_Com, &indEnviron::ComPort, 3},
      {CL_Menu_Port_SpeedHigh, &indEnviron::HighSpeed, 0},
  };
  for (const auto& c : cases) {
    const int32_t before = (*settings).*c.setting;
    EXPECT_TRUE(Query(c.cell, before).checked) << c.cell;
    EXPECT_FALSE(Query(c.cell, c.row).checked) << c.cell;
    EXPECT_EQ((*settings).*c.setting, before) << c.cell;
    EXPECT_TRUE(Click(c.cell, c.row).checked) << c.cell;
    EXPECT_EQ((*settings).*c.setting, c.row) << c.cell;
    EXPECT_FALSE(Query(c.cell, before).checked) << c.cell;
  }
  EXPECT_EQ(view.closes, 1);  // the font size rebuilds the sheet
  EXPECT_EQ(host.commands, std::vector<std::string>{"refresh tool bar"});
}

TEST_F(CommandCellsTest, ToolBarItemShowsTheSetting) {
  settings->ToolBarVisible = 1;
  EXPECT_TRUE(Query(CL_Menu_View_ToolBar).checked);
  settings->ToolBarVisible = 0;
  // The click is passed to the window, and the recording host changes no setting, so the item
  // still reads unchecked.
  EXPECT_FALSE(Click(CL_Menu_View_ToolBar).checked);
  EXPECT_EQ(host.commands, std::vector<std::string>{"toggle tool bar"});
}

TEST_F(CommandCellsTest, WindowCommandsRunOnlyOnEdit) {
  const int32_t cells[] = {
      CL_Menu_File_Print_Current, CL_Menu_File_Print_All, CL_Menu_File_Exit, CL_Menu_Clone_Read,
      CL_Menu_Clone_Write,        CL_Menu_Clone_Info,     CL_Help_About,     CL_Help_Contents};
  for (int32_t c : cells) Query(c);
  EXPECT_TRUE(host.commands.empty());
  // These commands are sent with CA_Click, not the CA_Edit of Click(), so they have to run on that
  // action.
  for (int32_t c : cells) Run(CT_Null, c, 0, CA_Click);
  const std::vector<std::string> expected = {
      "print current", "print all",  "exit",  "clone read",
      "clone write",   "clone info", "about", "help " + std::string(QX_BIN_DIR) + "/QX48DN.html"};
  EXPECT_EQ(host.commands, expected);
}

TEST_F(CommandCellsTest, PrintCurrentIsDisabledWithoutAPrintableSheet) {
  EXPECT_FALSE(Query(CL_Menu_File_Print_Current).disabled);
  host.printable = false;
  EXPECT_TRUE(Query(CL_Menu_File_Print_Current).disabled);
}

TEST_F(CommandCellsTest, ChoosingTheCurrentModelChangesNothing) {
  main.Radio.ModelIsCps = 1;
  SetBytes(0x300, {0x12, 0x34});
  cmcEeprom before;
  before.Assign(main.Radio.CurrentImage);
  EXPECT_TRUE(Click(CL_Model_Cps).checked);
  EXPECT_FALSE(Query(CL_Model_Mpt).checked);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_FALSE(main.Radio.CurrentImage.Differs(before));
  EXPECT_EQ(view.trees, 0);
}

TEST_F(CommandCellsTest, ChangingTheModelAsksFirst) {
  main.Radio.ModelIsCps = 1;
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  EXPECT_FALSE(Click(CL_Model_Mpt).checked);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(main.Radio.ModelIsCps, 1);

  // No answer is queued this time, and the change goes through: what the box answers without a
  // queue is not Cancel.
  EXPECT_TRUE(Click(CL_Model_Mpt).checked);
  EXPECT_EQ(main.Radio.ModelIsCps, 0);
  EXPECT_EQ(view.trees, 1);
}

TEST_F(CommandCellsTest, FileCommandsGoThroughTheFileHandling) {
  // Without a file name, Save has to ask for one as Save As does, so the three clicks make three
  // requests. Once a name is set, Save writes to it and the count stays at 3.
  main.FileName.clear();
  Click(CL_Menu_File_Save);
  Click(CL_Menu_File_SaveAs);
  Click(CL_Menu_File_Open);
  ASSERT_EQ(dialogs.Requests().size(), 3u);
  EXPECT_EQ(dialogs.Requests()[0].file_name, "Untitled");
  EXPECT_EQ(dialogs.Requests()[2].initial_dir, main.CurrentDir);

  const std::string path = temp.File("saved.zcf");
  main.FileName = path;
  Click(CL_Menu_File_Save);
  EXPECT_EQ(dialogs.Requests().size(), 3u);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(main.Modified);

  SetBytes(0x300, {0x12});
  // The change is marked as saved so that New has nothing to ask about before it brings in the
  // reference image.
  main.MarkSaved();
  Click(CL_Menu_File_New);
  EXPECT_FALSE(main.Radio.CurrentImage.Differs(main.Radio.ReferenceImage));
  EXPECT_TRUE(main.FileName.empty());
}

TEST_F(CommandCellsTest, WithoutAWindowCommandsDoNothing) {
  // The fixture's host and dialogs still exist, so their empty lists show that no command got
  // through with the pointers null.
  main.SetCommandHost(nullptr);
  main.Environ = nullptr;
  main.Dialogs = nullptr;
  EXPECT_TRUE(Query(CL_Menu_File_Recent, 0).disabled);
  EXPECT_FALSE(Query(CL_Menu_View_FontSize, 100).checked);
  EXPECT_TRUE(Query(CL_Menu_File_Print_Current).disabled);
  Click(CL_Menu_File_Exit);
  Click(CL_Menu_Port_Com, 4);
  Click(CL_Menu_File_Open);
  EXPECT_TRUE(dialogs.Requests().empty());
  EXPECT_TRUE(host.commands.empty());
}

}  // namespace
