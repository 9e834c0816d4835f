// The history, the tables and the comparisons in the main window, driven
// through its own menu and keys on the offscreen platform.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QWindow>

#include "app/edit/qt/indEditWindowing.h"
#include "app/exchange/qt/indCompareWindow.h"
#include "app/shown/indTextCanvas.h"
#include "qt/MainWindowTestSupport.h"
#include "support/CloneFiles.h"
#include "ui/qt/cuiCellEditor.h"
#include "ui/qt/cuiMenu.h"

namespace {

// Drives the main window as a user does, by menu items, keys and the clipboard, and checks the
// outcome through the model's cells. Choose, TypeInto and Shown name a cell by category, id and
// row, so the tests do not depend on where a page places it; At turns such a name into a grid
// position on the page shown. Menu texts for undo and redo are current only after a Tick.
class EditWindowTest : public MainWindowTest {
 protected:
  QAction* Item(int32_t cell_id) const {
    // Items() and CellOf() share one index, so the cell's id leads to the action whatever its text
    // is. Null when the menu has no such item.
    for (size_t i = 0; i < window->Menu()->Items().size(); ++i)
      if (window->Menu()->CellOf(i).CellId == cell_id) return window->Menu()->Items()[i];
    return nullptr;
  }
  // Runs the menu item, as a click on it does.
  void Choose(int32_t cell_id) {
    window->Menu()->UpdateStates();  // as opening the menu does
    QAction* item = Item(cell_id);
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
    item->trigger();
    Settle();
  }
  // The grid position of the cell on the page shown.
  cuiCellPos At(uint32_t category, int32_t cell_id, int32_t row) {
    const cuiSheetModel& model = Sheet()->Core().Model();
    for (int32_t r = 0; r < model.Rows(); ++r)
      for (int32_t c = 0; c < model.Columns(); ++c) {
        const cmcCellObj& cell = model.Cell(c, r);
        // Labels are passed over, so that only a cell holding a value is returned. All three parts
        // must match, since the same id occurs once for each row.
        if (!cell.IsLabel() && cell.Category == category && cell.CellId == cell_id &&
            cell.Row == row)
          return {c, r};
      }
    ADD_FAILURE() << "no cell " << cell_id << "[" << row << "]";
    return {};
  }
  // Makes the cell current and types the text into it, with Enter at the end.
  void TypeInto(uint32_t category, int32_t cell_id, int32_t row, const std::string& text) {
    Sheet()->Grid().setFocus();
    Sheet()->GotoCell(category, cell_id, row);
    // Events are let through first, so that the cell is current before the first character
    // arrives.
    Settle();
    Type(text);
    Key(Qt::Key_Return);
  }
  // What the cell shows (a text in the radio's glyphs in its escape form).
  std::string Shown(uint32_t category, int32_t cell_id, int32_t row) {
    // Asks the model directly with a capsule that has no input, so the cell's value can be read
    // while another page is open or none shows it.
    cmcCellObj cell;
    cell.Category = category;
    cell.CellId = cell_id;
    cell.Row = row;
    indTextCanvas canvas;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Canvas = &canvas;
    Main().ActiveCell().HandleCell(capsule, false);
    return canvas.TakeText(capsule.DisplayText);
  }
  // Lets the window's tick run, which shows the history in the menu.
  void Tick() { pacer.RunFor(60); }
};

TEST_F(EditWindowTest, TheEditMenuUndoesAndRedoesWithTheStepsName) {
  Start();
  QAction* undo = Item(CL_Menu_Edit_Undo);
  QAction* redo = Item(CL_Menu_Edit_Redo);
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                    QKeySequence(Qt::CTRL | Qt::Key_Y)}));

  OpenPage("GI_Page_Conv");
  TypeInto(CT_Conv, CL_PersConv_FreqRx, 2, "146.5125");
  ASSERT_EQ(Shown(CT_Conv, CL_PersConv_FreqRx, 2), "146.51250");
  Tick();
  EXPECT_TRUE(undo->isEnabled());
  // Rows count from 0 and channels in the text from 1, so row 2 is channel 3.
  EXPECT_EQ(undo->text(), "&Undo: RX frequency, channel 3");
  SaveScreenshot(*window, "edit-undo-step");

  // The page of the step is left; undo opens it again at the step's cell.
  OpenPage("GI_Page_StCall");
  Key(Qt::Key_Z, Qt::ControlModifier);
  // The channel had no frequency before the typing, and this is read while no longer on its page.
  EXPECT_EQ(Shown(CT_Conv, CL_PersConv_FreqRx, 2), "");
  ASSERT_TRUE(Showing("GI_Page_Conv"));
  EXPECT_EQ(Sheet()->Current(), At(CT_Conv, CL_PersConv_FreqRx, 2));
  // Undoing the one change brings the image back to its unmodified state, and the title below must
  // agree.
  EXPECT_FALSE(Main().Modified);
  // Read from the window handle, this is the title as the window system gets it.
  EXPECT_EQ(window->windowHandle()->title().toStdString(),
            "Untitled - QX-48DN Programming Software");
  Tick();
  EXPECT_EQ(redo->text(), "&Redo: RX frequency, channel 3");
  EXPECT_EQ(undo->text(), "&Undo");

  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Shown(CT_Conv, CL_PersConv_FreqRx, 2), "146.51250");
  EXPECT_TRUE(Main().Modified);
  // The tick brings the menu's items up to date between the keys. Qt does not fire the shortcut of
  // a disabled action, so undo has to be enabled again before Ctrl+Z, and redo before Ctrl+Shift+Z
  // below.
  Tick();
  Key(Qt::Key_Z, Qt::ControlModifier);
  Tick();
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Shown(CT_Conv, CL_PersConv_FreqRx, 2), "146.51250");
}

TEST_F(EditWindowTest, AHeldKeysRepetitionsAreOneStep) {
  Start();
  OpenPage("GI_Page_Conv");
  TypeInto(CT_Conv, CL_PersConv_FreqRx, 0, "146.5125");
  // Counted after the frequency was typed, so that only the key presses below can add to it.
  const size_t steps = Main().History.UndoCount();
  const std::string before = Shown(CT_Conv, CL_PersConv_RfPower, 0);
  Sheet()->GotoCell(CT_Conv, CL_PersConv_RfPower, 0);
  Settle();
  QWidget* grid = QApplication::focusWidget();
  // The first press is a fresh one and the three after it carry the auto-repeat flag, as the
  // system sends them for a held key. That flag is what joins them: four changes, one step.
  for (bool repeated : {false, true, true, true}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", repeated);
    QApplication::sendEvent(grid, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ", repeated);
    QApplication::sendEvent(grid, &release);
    Settle();
  }
  EXPECT_EQ(Main().History.UndoCount(), steps + 1);
  // One undo must go back past all four presses to the value before the first.
  Main().Undo();
  EXPECT_EQ(Shown(CT_Conv, CL_PersConv_RfPower, 0), before);

  // A held Ctrl+Down carries the channel down row by row: one step, whose
  // undo brings the channel back to its row.
  TypeInto(CT_Conv, CL_PersConv_FreqRx, 1, "147.0");
  const size_t carried = Main().History.UndoCount();
  Sheet()->GotoCell(CT_Conv, CL_PersConv_FreqRx, 0);
  Settle();
  grid = QApplication::focusWidget();
  // Three presses take the channel from row 0 to row 3, so the frequency is looked for there.
  for (bool repeated : {false, true, true}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier, QString(), repeated);
    QApplication::sendEvent(grid, &press);
    Settle();
  }
  EXPECT_EQ(Shown(CT_Conv, CL_PersConv_FreqRx, 3), "146.51250");
  EXPECT_EQ(Main().History.UndoCount(), carried + 1);
  Main().Undo();
  EXPECT_EQ(Shown(CT_Conv, CL_PersConv_FreqRx, 0), "146.51250");
  // This channel lay in the path of the carried one and must be back in its own row too.
  EXPECT_EQ(Shown(CT_Conv, CL_PersConv_FreqRx, 1), "147.00000");
}

TEST_F(EditWindowTest, TheCompareWindowListsTheDifferencesAndOpensTheirCells) {
  Prepare();
  cmcEeprom other;
  other.Assign(Main().Radio.CurrentImage);
  const std::string path = temp.File("depot.zcf");
  {
    // A second model with an image of its own makes the file to compare with, so the window's
    // image never sees these edits.
    indMain edited;
    edited.DataDir = DataDir();
    edited.StartWithFile(DataDir() + "/QX48DN_CPS.ZCF");
    cmcCellObj cell;
    for (auto [category, cell_id, row, text] : {std::tuple<uint32_t, int32_t, int32_t, const char*>{
                                                    CT_Conv, CL_PersConv_FreqRx, 0, "146.5125"},
                                                {CT_StCall, CL_CallSC_Text, 4, "AT DEPOT"}}) {
      cell.Category = category;
      cell.CellId = cell_id;
      cell.Row = row;
      cmcCellCapsule capsule;
      capsule.Cell = &cell;
      // Handled as typed input, the texts go through the same cells as a user's entry would, and
      // not straight into the bytes.
      capsule.InputKind = IK_Typed;
      capsule.InputText = text;
      edited.ActiveCell().HandleCell(capsule, false);
    }
    // Flipping the lowest bit makes the byte differ whatever its value was. It appears in the
    // list's last group, for bytes that no cell shows.
    edited.Radio.CurrentImage.SetByte(
        0x15, static_cast<uint8_t>(edited.Radio.CurrentImage.GetByte(0x15) ^ 1));
    WriteCloneFile(path, edited.Radio.CurrentImage);
  }
  Start();
  // The path waits in the queue before the command runs, because the file dialog is asked during
  // the trigger.
  dialogs.QueueAnswer(path);
  Choose(CL_Menu_File_Compare);
  indCompareWindow* compare = window->Edits()->CompareWindow();
  ASSERT_NE(compare, nullptr);
  // The clicks below aim at the rectangle of a line, so the window has to be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(compare));
  EXPECT_EQ(compare->windowTitle(), "Compare with depot.zcf");
  QTreeWidget& list = compare->List();
  EXPECT_EQ(list.headerItem()->text(3), "This image");
  EXPECT_EQ(list.headerItem()->text(4), "depot.zcf");
  // Status calls, then channels (the tree's order), then the bytes.
  ASSERT_EQ(list.topLevelItemCount(), 3);
  EXPECT_EQ(list.topLevelItem(0)->text(0), "Status calls");
  QTreeWidgetItem* status = list.topLevelItem(0)->child(0);
  EXPECT_EQ(status->text(1), "4");
  EXPECT_EQ(status->text(2), "Text");
  EXPECT_EQ(status->text(3), "Status 4");
  EXPECT_EQ(status->text(4), "AT DEPOT");
  EXPECT_EQ(list.topLevelItem(1)->text(0), "Channels");
  EXPECT_GE(list.topLevelItem(1)->childCount(), 2);  // a channel that came into use
  EXPECT_EQ(list.topLevelItem(2)->text(0), "Bytes no cell shows");
  EXPECT_EQ(list.topLevelItem(2)->child(0)->text(1), "0x0015");
  SaveScreenshot(*compare, "compare-window");

  // Double click opens the page at the cell.
  const QRect rect = list.visualItemRect(status);
  // The single click comes first because Qt's item views take a double click only on the item that
  // was last pressed.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  Settle();
  ASSERT_TRUE(Showing("GI_Page_StCall"));
  EXPECT_EQ(Sheet()->Current(), At(CT_StCall, CL_CallSC_Text, 4));

  // Enter does the same.
  QTreeWidgetItem* channel = list.topLevelItem(1)->child(0);
  list.setCurrentItem(channel);
  list.setFocus();
  QTest::keyClick(&list, Qt::Key_Return);
  Settle();
  ASSERT_TRUE(Showing("GI_Page_Conv"));
  // The model's own row is compared, since the grid's rows include more than channels.
  EXPECT_EQ(Sheet()->Core().Model().Cell(Sheet()->Current().col, Sheet()->Current().row).Row, 0);
  EXPECT_FALSE(Main().Modified);  // the current image stayed as it was
}

TEST_F(EditWindowTest, ThePageGoesToTheClipboardAndATableComesBackAsOneStep) {
  Start();
  OpenPage("GI_Page_StCall");
  Choose(CL_Menu_Edit_CopyTable);
  const QString copied = QGuiApplication::clipboard()->text();
  // Columns are separated by tabs and lines end in CR LF; the column headings come first, then row
  // 0.
  EXPECT_TRUE(copied.startsWith("Status\tQuery\tText\r\n0\tNone\tCall Request\r\n"))
      << copied.toStdString();

  // Two lines without a tab are a table of one column. Pasted at row 2, they fill that row and the
  // one below.
  QGuiApplication::clipboard()->setText("AT BASE\r\nON SITE\r\n");
  Sheet()->GotoCell(CT_StCall, CL_CallSC_Text, 2);
  Settle();
  Choose(CL_Menu_Edit_PasteTable);
  EXPECT_EQ(Shown(CT_StCall, CL_CallSC_Text, 2), "AT BASE");
  EXPECT_EQ(Shown(CT_StCall, CL_CallSC_Text, 3), "ON SITE");
  Tick();
  EXPECT_EQ(Item(CL_Menu_Edit_Undo)->text(), "&Undo: Paste table into Status calls");
  // A single Ctrl+Z must restore both rows, which shows that the paste was recorded as one step.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Shown(CT_StCall, CL_CallSC_Text, 2), "Status 2");
  EXPECT_EQ(Shown(CT_StCall, CL_CallSC_Text, 3), "Status 3");
}

TEST_F(EditWindowTest, ExportAndImportPageThroughTheirDialogs) {
  Start();
  OpenPage("GI_Page_Conv");
  EXPECT_FALSE(Item(CL_Menu_Clone_Compare)->isEnabled());  // no link to a radio
  TypeInto(CT_Conv, CL_PersConv_FreqRx, 0, "146.5125");
  const std::string csv = temp.File("channels.csv");
  dialogs.QueueAnswer(csv);
  Choose(CL_Menu_File_ExportPage);
  // Channel 1 is row 0. The line break in front ties the match to the start of a line, so a 1
  // ending some other number cannot pass for it.
  EXPECT_NE(ReadWholeFile(csv).find("\r\n1,146.51250,<-,"), std::string::npos);

  // The cell is changed after the export. Without this the file and the image would hold the same
  // frequency, and the import could not be told from doing nothing.
  TypeInto(CT_Conv, CL_PersConv_FreqRx, 0, "147");
  dialogs.QueueAnswer(csv);
  Choose(CL_Menu_File_ImportPage);
  pacer.RunFor(60);  // the page is built again with the imported values
  EXPECT_EQ(Shown(CT_Conv, CL_PersConv_FreqRx, 0), "146.51250");
  ASSERT_TRUE(Showing("GI_Page_Conv"));
  Tick();
  // The newest step is the import as a whole, named after the page and not after a single cell.
  EXPECT_EQ(Item(CL_Menu_Edit_Undo)->text(), "&Undo: Import into Channels");
}

}  // namespace
