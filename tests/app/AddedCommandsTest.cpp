// The commands added to the menus, through the main controller's cell handler
// as the menu runs them: the history, the shown page as a table, and the
// comparisons.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

#include "app/edit/indEditCommands.h"
#include "app/indMain.h"
#include "cells/CellIds.h"
#include "cells/CellNameTable.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "doubles/ScriptedFileDialogs.h"
#include "platform/Platform.h"
#include "platform/ScriptedClipboard.h"
#include "support/CloneFiles.h"
#include "support/PageUser.h"
#include "support/RecordingCommandHost.h"
#include "support/RecordingMainView.h"
#include "support/RecordingPopupService.h"
#include "support/TestPlatform.h"

namespace {

class AddedCommandsTest : public PlatformTest {
 protected:
  AddedCommandsTest() {
    UseProjectOverlay();
    Platform::SetClipboard(&clipboard);
    main.DataDir = QX_BIN_DIR;
    main.CurrentDir = temp.Path() + "/";
    main.StartWithFile(std::string(QX_BIN_DIR) + "/QX48DN_CPS.ZCF");
    // The view, host and dialogs are attached after the file is loaded, so their records hold
    // nothing from the start.
    main.SetView(&view);
    main.SetCommandHost(&host);
    main.Dialogs = &dialogs;
  }
  // Runs before the members are destroyed, so the platform lets go of the clipboard while it still
  // exists.
  ~AddedCommandsTest() override { Platform::SetClipboard(nullptr); }

  struct Item {
    bool disabled;
    std::string caption;
  };
  // The menu's state query of the item, then (with click) its command.
  Item Menu(int32_t cell_id, bool click = false) {
    // Each call uses a new cell, so no flag or caption carries over from an earlier query. A click
    // sends CA_Edit without asking for the state first, so Menu does not stop a test from running
    // a disabled item.
    cmcCellObj cell;
    cell.Category = CT_Null;
    cell.CellId = cell_id;
    cell.Caption = "(caption)";
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Action = click ? CA_Edit : 0;
    main.ActiveCell().HandleCell(capsule, false);
    // The caption is empty unless the handler flagged a new one; the text set above is never
    // returned as if it were the handler's answer.
    return {cell.Flag(MenuFlag::Disabled),
            cell.Flag(MenuFlag::NewCaption) ? cell.Caption : std::string()};
  }
  PageUser& Page(const std::string& sheet) {
    view.shown_page = sheet;
    // Replaces the previous page user, so a reference from an earlier call to Page is no longer
    // valid.
    page = std::make_unique<PageUser>(main, sheet);
    return *page;
  }
  cmcEeprom Image() const {
    // A copy of its own, which later edits of the controller's image do not change.
    cmcEeprom image;
    image.Assign(main.Radio.CurrentImage);
    return image;
  }

  // Members are destroyed from the last to the first: the page user goes before the controller it
  // works on, and the controller before the doubles it was given.
  RecordingPopupService popups;
  ScriptedClipboard clipboard;
  ScriptedFileDialogs dialogs;
  RecordingCommandHost host;
  RecordingMainView view;
  indMain main;
  std::unique_ptr<PageUser> page;
};

TEST_F(AddedCommandsTest, TheCellsHaveTheirNamesAfterTheFixedTable) {
  // Pins the numbers themselves, so moving a cell in the name table shows up here.
  EXPECT_EQ(CellNumber("CL_Menu_Edit_Undo"), 1000);
  EXPECT_EQ(CellNumber("CL_Menu_Clone_Compare"), 1007);
  EXPECT_EQ(CellNumber("CL_Maker_PSave_OnTimer2"), 336);
}

TEST_F(AddedCommandsTest, UndoAndRedoNameTheirStepAndTakeItBackAndAgain) {
  EXPECT_EQ(Menu(CL_Menu_Edit_Undo).disabled, true);
  EXPECT_EQ(Menu(CL_Menu_Edit_Undo).caption, "&Undo");
  PageUser& p = Page("GI_Page_Conv");
  const cmcEeprom before = Image();
  // Rows count from 0 and channels from 1, so row 2 is named as channel 3 in the captions below.
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 2), "146.5125");
  const cmcEeprom after = Image();
  EXPECT_EQ(Menu(CL_Menu_Edit_Undo).disabled, false);
  EXPECT_EQ(Menu(CL_Menu_Edit_Undo).caption, "&Undo: RX frequency, channel 3");
  EXPECT_EQ(Menu(CL_Menu_Edit_Redo).caption, "&Redo");

  Menu(CL_Menu_Edit_Undo, true);
  // Compares the whole image, so a byte changed beside the frequency and not taken back would fail
  // the test too.
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(before));
  EXPECT_EQ(Menu(CL_Menu_Edit_Undo).caption, "&Undo");  // the command itself is no step
  EXPECT_EQ(Menu(CL_Menu_Edit_Redo).caption, "&Redo: RX frequency, channel 3");
  Menu(CL_Menu_Edit_Redo, true);
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(after));
}

TEST_F(AddedCommandsTest, ThePageGoesToTheClipboardAsTabSeparatedText) {
  Page("GI_Page_Common");
  EXPECT_TRUE(Menu(CL_Menu_Edit_CopyTable).disabled);  // a page of settings is no table
  Page("GI_Page_StCall");
  EXPECT_FALSE(Menu(CL_Menu_Edit_CopyTable).disabled);
  Menu(CL_Menu_Edit_CopyTable, true);
  // rfind with position 0 can only match at the very start, so this checks that the text begins
  // with the heading line and the first two rows.
  EXPECT_EQ(clipboard.Text().rfind(
                "Status\tQuery\tText\r\n0\tNone\tCall Request\r\n1\tNone\tStatus 1\r\n", 0),
            0u)
      << clipboard.Text();
}

TEST_F(AddedCommandsTest, PasteTableTypesTheClipboardFromTheCurrentCellAsOneStep) {
  PageUser& p = Page("GI_Page_StCall");
  EXPECT_TRUE(Menu(CL_Menu_Edit_PasteTable).disabled);  // no current cell, an empty clipboard
  const cuiCellPos text = p.At(CT_StCall, CL_CallSC_Text, 2);
  // The paste starts at the view's current cell: the first clipboard line goes to row 2 and the
  // second to row 3.
  view.current_cell = text;
  clipboard.SetText("AT BASE\r\nON SITE\r\n");
  ASSERT_FALSE(Menu(CL_Menu_Edit_PasteTable).disabled);
  const cmcEeprom before = Image();
  Menu(CL_Menu_Edit_PasteTable, true);
  EXPECT_EQ(p.Shown(text), "AT BASE");
  EXPECT_EQ(p.Shown(p.At(CT_StCall, CL_CallSC_Text, 3)), "ON SITE");
  EXPECT_EQ(Menu(CL_Menu_Edit_Undo).caption, "&Undo: Paste table into Status calls");
  // One undo has to bring back both rows, which shows that the paste is a single step.
  Menu(CL_Menu_Edit_Undo, true);
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(before));
}

TEST_F(AddedCommandsTest, ExportAndImportGoThroughTheFileDialogs) {
  PageUser& p = Page("GI_Page_Conv");
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 0), "146.5125");
  const std::string csv = temp.File("channels.csv");
  // The answer is queued before the command runs, because the command asks the dialog while it is
  // being handled.
  dialogs.QueueAnswer(csv);
  Menu(CL_Menu_File_ExportPage, true);
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Requests()[0].file_name, "Channels.csv");
  EXPECT_EQ(dialogs.Requests()[0].default_extension, "csv");
  const std::string table = ReadWholeFile(csv);
  // Row 0 is written as channel 1, and the typed 146.5125 appears with five decimals.
  EXPECT_NE(table.find("\r\n1,146.51250,<-,"), std::string::npos) << table;

  const cmcEeprom exported = Image();
  // Moves the image away from the exported state, so that the import has something to bring back.
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 0), "147.0");
  dialogs.QueueAnswer(csv);
  Menu(CL_Menu_File_ImportPage, true);
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(exported));
  EXPECT_EQ(Menu(CL_Menu_Edit_Undo).caption, "&Undo: Import into Channels");

  // A refused value: the message names its line, and nothing changes.
  temp.Write("channels.csv", ReadWholeFile(csv).replace(table.find("146.51250"), 9, "146.5126"));
  const cmcEeprom kept = Image();
  // Earlier boxes are cleared so that the one counted below belongs to this import.
  boxes.ClearBoxes();
  dialogs.QueueAnswer(csv);
  Menu(CL_Menu_File_ImportPage, true);
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(kept));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find("Line 2, column 2 (RX frequency MHz)"), std::string::npos)
      << boxes.Boxes()[0].text;
}

// Import Page of what is no table file, or a table without its heading line,
// and Paste Table of a clipboard without a table: one message box each, and
// neither the image nor the history changes.
TEST_F(AddedCommandsTest, WhatHoldsNoTableIsRefusedInAMessage) {
  Page("GI_Page_StCall");
  const std::string fifo = temp.File("fifo.csv");
  // Opening a FIFO to read normally waits for a writer, so an import that simply opened it would
  // hang here instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zeros = temp.File("zeros.csv");
  // On Linux this is the device that delivers zero bytes without end, so reading it to its end
  // would never finish. Making a device node needs the right privilege; without it the test stops
  // here.
  ASSERT_EQ(mknod(zeros.c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
  const struct {
    std::string path;
    const char* clipboard;  // Paste Table when there is no path
    const char* says;
  } cases[] = {
      {temp.Path(), nullptr, "it is not a regular file"},
      {fifo, nullptr, "it is not a regular file"},
      {zeros, nullptr, "it is not a regular file"},
      {temp.Write("empty.csv", ""), nullptr, "\nthe table has no heading line"},
      {temp.Write("bom.csv", "\xEF\xBB\xBF"), nullptr, "\nthe table has no heading line"},
      {"", "\xEF\xBB\xBF", "\nthe clipboard holds no table"},
  };
  // With a current cell set, Paste Table has a place to type into, so its refusal comes from the
  // clipboard's content.
  view.current_cell = page->At(CT_StCall, CL_CallSC_Text, 2);
  const cmcEeprom before = Image();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    boxes.ClearBoxes();
    if (c.clipboard) {
      clipboard.SetText(c.clipboard);
      Menu(CL_Menu_Edit_PasteTable, true);
    } else {
      dialogs.QueueAnswer(c.path);
      Menu(CL_Menu_File_ImportPage, true);
    }
    // Exactly one box: neither silence nor a second message passes. The loop clears the boxes
    // before each case.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(c.says), std::string::npos) << boxes.Boxes()[0].text;
    EXPECT_TRUE(main.Radio.CurrentImage.Equals(before));
    // The bare caption shows that no step was recorded, even one that left the image as it was.
    EXPECT_EQ(Menu(CL_Menu_Edit_Undo).caption, "&Undo");
  }
}

// Copy Page as Table writes a formula as a text, as Export Page does, and
// Paste Table takes it back.
TEST_F(AddedCommandsTest, CopyPageAsTableWritesFormulasAsTexts) {
  PageUser& p = Page("GI_Page_StCall");
  const cuiCellPos text = p.At(CT_StCall, CL_CallSC_Text, 3);
  p.Enter(text, "@SUM(A1)");
  Menu(CL_Menu_Edit_CopyTable, true);
  // The apostrophe in front marks the value as text, so that a program reading the table does not
  // take it for a formula.
  EXPECT_NE(clipboard.Text().find("\r\n3\tNone\t'@SUM(A1)\r\n"), std::string::npos)
      << clipboard.Text();
  // Puts another text in the cell first, so that the check at the end can only pass through the
  // paste. The paste drops the apostrophe again.
  p.Enter(text, "Status 3");
  view.current_cell = text;
  clipboard.SetText("'@SUM(A1)\r\n");
  Menu(CL_Menu_Edit_PasteTable, true);
  EXPECT_EQ(p.Shown(text), "@SUM(A1)");
}

TEST_F(AddedCommandsTest, CompareWithFileShowsTheDifferences) {
  cmcEeprom other;
  other.Assign(main.Radio.CurrentImage);
  // Flips the lowest bit of one byte, so the two images differ at exactly one address.
  other.SetByte(0x15, static_cast<uint8_t>(other.GetByte(0x15) ^ 1));
  const std::string path = temp.File("other.zcf");
  WriteCloneFile(path, other);
  dialogs.QueueAnswer(path);
  Menu(CL_Menu_File_Compare, true);
  ASSERT_EQ(view.comparisons.size(), 1u);
  EXPECT_EQ(view.compared_with[0], "other.zcf");
  // No cell accounts for this byte, so the difference is listed by its address under unshown and
  // not among the cells.
  EXPECT_TRUE(view.comparisons[0].cells.empty());
  ASSERT_EQ(view.comparisons[0].unshown.size(), 1u);
  EXPECT_EQ(view.comparisons[0].unshown[0].first, 0x15);
}

TEST_F(AddedCommandsTest, CompareWithRadioNeedsALinkAndLeavesTheImage) {
  EXPECT_TRUE(Menu(CL_Menu_Clone_Compare).disabled);
  host.radio = true;
  ASSERT_FALSE(Menu(CL_Menu_Clone_Compare).disabled);
  Menu(CL_Menu_Clone_Compare, true);
  // The menu command only passes the request to the host. No comparison is recorded yet, as the
  // count of one further down confirms.
  EXPECT_EQ(host.commands, std::vector<std::string>{"compare with radio"});

  // The image the transfer read comes back to the controller.
  cmcEeprom read;
  read.Assign(main.Radio.CurrentImage);
  read.SetByte(0xBB0, 'X');  // a letter of status 1
  const cmcEeprom before = Image();
  // Stands for the end of the transfer: the read image is passed in directly and compared, while
  // the controller's own image has to stay as it is.
  indEditCommands(main).CompareWithRadioImage(read);
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(before));
  ASSERT_EQ(view.comparisons.size(), 1u);
  EXPECT_EQ(view.compared_with[0], "the radio");
  ASSERT_EQ(view.comparisons[0].cells.size(), 1u);
  // This byte belongs to a cell, so the difference is reported there, under the page's title and
  // not its sheet name GI_Page_StCall.
  EXPECT_EQ(view.comparisons[0].cells[0].page, "Status calls");
}

}  // namespace
