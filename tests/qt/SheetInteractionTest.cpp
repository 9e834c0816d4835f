// The sheet widget driven as a user drives it: keys and mouse on the real
// widget, the cells answered by the cell handler on a model's initial image.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>

#include "cells/CellIds.h"
#include "qt/SheetTestSupport.h"
#include "ui/qt/cuiCellEditor.h"

namespace {

using Answer = MessageBox::Answer;

// Drives a real sheet widget with synthetic mouse and key events and checks what the page shows
// afterwards. A test chooses a model with UseModel, opens a page with Open, then acts through
// ClickCell, Type and Key, which settle pending events before the next check. Results are mostly
// read back through TextAt as the text a cell would draw, and through the sheet's and grid's
// cursor and scroll positions. Open replaces the sheet, so anything kept across it has to be a
// copy.
class SheetInteractionTest : public SheetWidgetTest {
 protected:
  void ClickCell(cuiCellPos cell, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Grid().viewport(), button, Qt::NoModifier, Centre(cell));
    Settle();
  }
  QPoint Centre(cuiCellPos cell) {
    const datRect r = Grid().CellRect(cell);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // Where the cell of this id and row is on the page.
  cuiCellPos Find(int32_t cell_id, int32_t row = 0) {
    // Searches row by row, so the topmost match wins. Without a match the failure is recorded but
    // the test runs on, with the corner cell as the position.
    const cuiSheetModel& model = sheet->Core().Model();
    for (int32_t r = 0; r < model.Rows(); ++r)
      for (int32_t c = 0; c < model.Columns(); ++c)
        if (model.Cell(c, r).CellId == cell_id && model.Cell(c, r).Row == row) return {c, r};
    ADD_FAILURE() << "no cell " << cell_id << "[" << row << "]";
    return {0, 0};
  }
  // "-" stands for a closed editor, which keeps it apart from an open editor with no text.
  std::string Editing() {
    return sheet->EditorVisible() ? sheet->Editor()->text().toStdString() : "-";
  }
};

struct TypedCase {
  bool cps;
  const char* page;
  int32_t cell_id;
  const char* typed;
  const char* shown;
};

TEST_F(SheetInteractionTest, TypingOpensTheEditorAndEnterStoresTheValue) {
  const TypedCase cases[] = {
      {true, "GI_Page_UserSet", CL_Set_SquelchLevel, "100", "100"},
      {false, "GI_Page_Conv", CL_PersConv_FreqRx, "450.1", "450.10000"},
      {true, "GI_Page_Common", CL_Comm_CloneComment1, "SITE A", "SITE A"},
  };
  for (const TypedCase& c : cases) {
    UseModel(c.cps);
    Open(c.page);
    const cuiCellPos cell = Find(c.cell_id);
    ClickCell(cell);
    ASSERT_EQ(sheet->Current(), cell) << c.page;
    // The first character is sent on its own while the grid still has the focus: it has to open
    // the editor and also arrive in it as text.
    Type(std::string(1, c.typed[0]));
    EXPECT_EQ(Editing(), std::string(1, c.typed[0])) << c.page;  // the first key opened it
    // Skips the character already typed: of "450.1" this sends "50.1", now to the editor.
    Type(c.typed + 1);
    EXPECT_EQ(Editing(), c.typed);
    Key(Qt::Key_Return);
    EXPECT_FALSE(sheet->EditorVisible());
    EXPECT_EQ(TextAt(cell), c.shown) << c.page;
    EXPECT_EQ(sheet->Current(), cell) << "Enter moves nothing";
    EXPECT_TRUE(Main().Modified);
    EXPECT_TRUE(Grid().hasFocus());
  }
}

TEST_F(SheetInteractionTest, EscapeLeavesTheValueAndDownDeliversAndMovesOn) {
  UseModel(true);
  Open("GI_Page_UserSet");
  const cuiCellPos squelch = Find(CL_Set_SquelchLevel);
  ClickCell(squelch);
  Type("55");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(sheet->EditorVisible());
  // 128 is the value the page showed before the edit, so the typed 55 is gone from the display.
  EXPECT_EQ(TextAt(squelch), "128");
  // The display alone could hide a stored value; comparing the images shows that Escape wrote
  // nothing.
  EXPECT_TRUE(Main().Radio.CurrentImage.Equals(Main().Radio.SavedImage));
  // No click comes first: this works because Escape gave the focus back to the grid with the
  // cursor still on the cell.
  Type("60");
  Key(Qt::Key_Down);
  EXPECT_EQ(TextAt(squelch), "60");
  EXPECT_EQ(sheet->Current(), (cuiCellPos{squelch.col, squelch.row + 1}));
}

TEST_F(SheetInteractionTest, LeavingTheEditorByMouseDeliversTheText) {
  UseModel(true);
  Open("GI_Page_UserSet");
  const cuiCellPos squelch = Find(CL_Set_SquelchLevel);
  ClickCell(squelch);
  Type("77");
  // One click has two effects to check: it ends the open edit, storing 77, and it still moves the
  // cursor to the cell that was hit.
  ClickCell(Find(CL_Set_Backlight));
  EXPECT_EQ(TextAt(squelch), "77");
  EXPECT_EQ(sheet->Current(), Find(CL_Set_Backlight));
}

TEST_F(SheetInteractionTest, SpaceAndBackspaceStepThroughAChoice) {
  UseModel(true);
  Open("GI_Page_UserSet");
  const cuiCellPos backlight = Find(CL_Set_Backlight);
  ClickCell(backlight);
  const std::string first = TextAt(backlight);
  Key(Qt::Key_Space);
  const std::string next = TextAt(backlight);
  EXPECT_NE(next, first);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(TextAt(backlight), first);
  // Space is a character too, but on a choice it must step through the values and not start an
  // edit.
  EXPECT_FALSE(sheet->EditorVisible());
}

TEST_F(SheetInteractionTest, CursorKeysMoveBetweenSelectableCellsAndPagesByTen) {
  UseModel(true);
  Open("GI_Page_Conv");
  // A page opens on its first cell that takes the cursor; here column 0 holds the channel numbers
  // and row 0 the headings.
  EXPECT_EQ(sheet->Current(), (cuiCellPos{1, 1}));
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  EXPECT_EQ(sheet->Current(), (cuiCellPos{2, 2}));
  Key(Qt::Key_PageDown);
  // A page is ten rows whatever the window's height: 2 + 10 = 12.
  EXPECT_EQ(sheet->Current(), (cuiCellPos{2, 12}));
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageDown);
  Key(Qt::Key_PageDown);
  // The three presses go from 12 to 22 and 32, and the last one has no row left to go to.
  EXPECT_EQ(sheet->Current(), (cuiCellPos{2, 32})) << "the last channel; no further";
  const datRect last = Grid().CellRect(sheet->Current());
  // A cell that is scrolled out of view has an empty rectangle, so a height above 0 means it is
  // visible.
  EXPECT_GT(last.Height(), 0) << "the current cell is scrolled into view";
  Key(Qt::Key_PageUp);
  EXPECT_EQ(sheet->Current(), (cuiCellPos{2, 22}));
  // The first Left goes from column 2 to 1; the second finds only the channel numbers and leaves
  // the cursor where it is.
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);
  EXPECT_EQ(sheet->Current(), (cuiCellPos{1, 22})) << "the channel numbers take no cursor";
  EXPECT_EQ(Grid().LeftCol(), Grid().FixedCols());
}

TEST_F(SheetInteractionTest, CarryAndDeleteAChannelRowAfterTheQuestion) {
  UseModel(true);
  Open("GI_Page_Conv");
  const cuiCellPos ch1{1, 1};
  // Typing needs no click here, because Open gives the grid the focus and the cursor already
  // stands on channel 1.
  Type("451.5");
  Key(Qt::Key_Return);
  ASSERT_EQ(TextAt(ch1), "451.50000");
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(TextAt({1, 2}), "451.50000");
  EXPECT_EQ(TextAt(ch1), "");
  EXPECT_EQ(sheet->Current(), (cuiCellPos{1, 2})) << "the cursor follows the record";
  Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(sheet->Current(), ch1) << "Ctrl+Shift+Up only moves";
  EXPECT_EQ(TextAt({1, 2}), "451.50000");

  // Brings the cursor back to row 2, where the record is, so that Delete has a filled row to ask
  // about.
  Key(Qt::Key_Down);
  boxes.ClearBoxes();
  // One answer is queued for each question. Cancel has to show the box and still keep the record.
  boxes.QueueAnswer(Answer::Cancel);
  Key(Qt::Key_Delete);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(TextAt({1, 2}), "451.50000");
  boxes.QueueAnswer(Answer::Ok);
  Key(Qt::Key_Delete);
  // The boxes were not cleared after the first Delete, so the count includes the cancelled
  // question.
  EXPECT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(TextAt({1, 2}), "");
  // An empty text is not enough: after carrying and deleting, the image must hold no trace of the
  // channel.
  EXPECT_TRUE(Main().Radio.CurrentImage.Equals(Main().Radio.ReferenceImage));
}

TEST_F(SheetInteractionTest, CopyAndPasteARecordWithTheKeys) {
  UseModel(true);
  Open("GI_Page_Conv");
  Type("452");
  Key(Qt::Key_Return);
  // Enter left the cursor on channel 1, so this copies that record; two Downs then lead to channel
  // 3.
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(TextAt({1, 3}), "452.00000");
  EXPECT_FALSE(sheet->EditorVisible()) << "Ctrl+C and Ctrl+V type nothing";
}

TEST_F(SheetInteractionTest, APageReopensWhereItWasLeft) {
  UseModel(false);
  // The low window makes the list scroll within 25 rows, which gives the saved view a top row
  // worth restoring.
  window.resize(700, 300);
  Open("GI_Page_Conv");
  for (int i = 0; i < 25; ++i) Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  // Close hands the view out by value, so it outlives the sheet that the next Open destroys.
  const cuiSheetCore::SavedView left = sheet->Close();
  // Two Rights from column 1 give 3, and 25 Downs from row 1 give 26.
  EXPECT_EQ(left.col, 3);
  EXPECT_EQ(left.row, 26);
  EXPECT_GT(left.top_row, 1);
  Open("GI_Page_Conv", &left);
  EXPECT_EQ(sheet->Current(), (cuiCellPos{3, 26}));
  EXPECT_EQ(Grid().TopRow(), left.top_row);
  EXPECT_EQ(Grid().Current(), sheet->Current());
  for (int i = 0; i < 3; ++i) Key(Qt::Key_PageUp);
  const int32_t scrolled = Grid().TopRow();
  EXPECT_LT(scrolled, left.top_row);
  // The resize lays the grid out again; a saved view still waiting to be applied would pull the
  // top row back here.
  window.resize(700, 320);
  Settle();
  EXPECT_EQ(Grid().TopRow(), scrolled) << "once the user moved, the saved view is done";
}

TEST_F(SheetInteractionTest, TailLabelsAndDoubleClickActOnTheirCell) {
  UseModel(true);
  Open("GI_Page_UserSet");
  const cuiCellPos backlight = Find(CL_Set_Backlight);
  ClickCell(backlight);
  const std::string first = TextAt(backlight);
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier, Centre(backlight));
  Settle();
  EXPECT_EQ(TextAt(backlight), first) << "a choice opens its list; without a popup service nothing";
  ClickCell(Find(CL_Set_SquelchLevel));
  QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                     Centre(Find(CL_Set_SquelchLevel)));
  Settle();
  EXPECT_EQ(Editing(), "128") << "a double click edits the number in place";
}

TEST_F(SheetInteractionTest, WheelScrollsAndTabLeavesTheSheet) {
  UseModel(true);
  // A second widget that accepts the focus gives Tab somewhere to go; the window owns it.
  auto* after = new QWidget(&window);
  after->setFocusPolicy(Qt::StrongFocus);
  window.layout()->addWidget(after);
  Open("GI_Page_Conv");
  window.resize(600, 300);
  Settle();
  const int32_t top = Grid().TopRow();
  // The edit is left open on purpose, so that the wheel has one to deliver.
  Type("450");
  // An angle delta of -120 is one wheel notch downwards; the pixel delta stays empty.
  QWheelEvent wheel(QPointF(50, 50), Grid().viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Grid().viewport(), &wheel);
  Settle();
  EXPECT_GT(Grid().TopRow(), top);
  EXPECT_EQ(sheet->Current(), (cuiCellPos{1, 1})) << "the wheel scrolls; the cursor stays";
  EXPECT_FALSE(sheet->EditorVisible()) << "an edit is delivered before its cell scrolls away";
  EXPECT_EQ(TextAt({1, 1}), "450.00000");
  Key(Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());
}

TEST_F(SheetInteractionTest, InsertOpensAnEmptyChannelAboveTheCurrentOne) {
  UseModel(true);
  Open("GI_Page_Conv");
  Type("453");
  Key(Qt::Key_Return);
  // The cursor is still on row 1, so the new empty channel takes that row and 453 moves to row 2.
  Key(Qt::Key_Insert);
  EXPECT_EQ(TextAt({1, 1}), "");
  EXPECT_EQ(TextAt({1, 2}), "453.00000");
}

TEST_F(SheetInteractionTest, FixedRowsAndColumnsStayWhileTheListScrolls) {
  UseModel(true);
  window.resize(500, 250);
  Open("GI_Page_Conv");
  for (int i = 0; i < 3; ++i) Key(Qt::Key_PageDown);
  // Three pages of ten rows from row 1: 1 + 30 = 31.
  EXPECT_EQ(sheet->Current(), (cuiCellPos{1, 31}));
  EXPECT_GT(Grid().TopRow(), 1);
  EXPECT_EQ(Grid().CellRect({1, 0}).top, 0) << "the heading row stays";
  EXPECT_EQ(Grid().CellRect({0, 31}).left, 0) << "the channel numbers stay";
  EXPECT_EQ(Grid().CellRect({1, 1}).Width(), 0) << "the first channel scrolled away";
  EXPECT_EQ(Grid().MouseCoord(QPoint(2, 2)), (cuiCellPos{0, 0}));
  for (int i = 0; i < 6; ++i) Key(Qt::Key_Right);
  EXPECT_GT(Grid().LeftCol(), 1);
  Key(Qt::Key_Home);  // nothing
  // Twelve Lefts are more than the six Rights need. The extra ones arrive with the cursor already
  // in column 1 and must still scroll the view back.
  for (int i = 0; i < 12; ++i) Key(Qt::Key_Left);
  EXPECT_EQ(Grid().LeftCol(), 1) << "Left on the first column shows the columns left of it";
  // The rows go 31, 21, 11, 1; the fourth press has nothing above it.
  for (int i = 0; i < 4; ++i) Key(Qt::Key_PageUp);
  EXPECT_EQ(sheet->Current(), (cuiCellPos{1, 1}));
  EXPECT_EQ(Grid().TopRow(), 1);
}

TEST_F(SheetInteractionTest, HoldingTheMouseBelowTheGridMovesTheCursorDown) {
  UseModel(true);
  window.resize(500, 250);
  Open("GI_Page_Conv");
  QWidget* area = Grid().viewport();
  // Only a press: the button stays down until the release further on.
  QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  const cuiCellPos pressed = sheet->Current();
  // A move names no button of its own, but carries the left one as held; the point lies 20 pixels
  // below the viewport.
  QMouseEvent drag(QEvent::MouseMove, QPointF(60, area->height() + 20),
                   area->mapToGlobal(QPointF(60, area->height() + 20)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &drag);
  // No more mouse events are sent while waiting, so the cursor has to go on moving by itself.
  EXPECT_TRUE(WaitFor([&] { return sheet->Current().row >= pressed.row + 2; }));
  QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(60, area->height() + 20));
  const cuiCellPos released = sheet->Current();
  // The condition never holds; the call just lets three scroll periods pass, and its result does
  // not matter.
  WaitFor([] { return false; }, 3 * cuiGrid::kTimedScrollMs);
  EXPECT_EQ(sheet->Current(), released) << "the scroll ends with the button";
  EXPECT_GT(Grid().CellRect(released).Height(), 0);
}

TEST_F(SheetInteractionTest, EnterOpensTheEditorOnTheValueAndTheGridTakesTheKey) {
  UseModel(true);
  Open("GI_Page_Common");
  const cuiCellPos comment = Find(CL_Comm_CloneComment1);
  ClickCell(comment);
  // Must exist before the key is sent, to catch the warning QTest prints when no widget accepts a
  // key event.
  const QtMessagesSeen seen;
  Key(Qt::Key_Return);
  ASSERT_TRUE(sheet->EditorVisible());
  // Enter starts from the present value, while a typed character starts a new text.
  EXPECT_EQ(Editing(), TextAt(comment));
  EXPECT_FALSE(seen.Messages().contains("Keyboard event not accepted by receiving widget"));
  Key(Qt::Key_Escape);
}

TEST_F(SheetInteractionTest, TheEditorSitsInTheCellAndTakesSixtyFourCharacters) {
  UseModel(true);
  Open("GI_Page_Common");
  const cuiCellPos comment = Find(CL_Comm_CloneComment1);
  ClickCell(comment);
  Type("A");
  ASSERT_TRUE(sheet->EditorVisible());
  const datRect cell = Grid().CellRect(comment);
  const QRect at = sheet->Editor()->geometry();
  EXPECT_EQ(at.left(), cell.left);
  EXPECT_EQ(at.width(), cell.Width());
  EXPECT_GE(at.top(), cell.top);
  // QRect::bottom() is the last line inside the rectangle, top + height - 1, while the cell's
  // bottom is the line after it.
  EXPECT_LE(at.bottom(), cell.bottom - 1);
  EXPECT_EQ(sheet->Editor()->maxLength(), 64);
  // QLineEdit cuts a text set by code to its maximum length as well, so 80 characters become 64.
  sheet->Editor()->setText(QString(80, 'x'));
  EXPECT_EQ(sheet->Editor()->text().size(), 64);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Grid().hasFocus());
}

TEST_F(SheetInteractionTest, PageDownInTheEditorDeliversAndPagesOn) {
  UseModel(false);
  Open("GI_Page_Conv");
  Type("460");
  // The editor has the focus and gets this key; the text must be stored first, then the cursor
  // goes from row 1 to 11.
  Key(Qt::Key_PageDown);
  EXPECT_FALSE(sheet->EditorVisible());
  EXPECT_EQ(TextAt({1, 1}), "460.00000");
  EXPECT_EQ(sheet->Current(), (cuiCellPos{1, 11}));
}

}  // namespace
