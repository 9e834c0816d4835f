// The sheet's context menu: the current cell's menu from the overlay, its
// items' states from the cell handler, its picks acting on the current cell.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <functional>

#include "qt/SheetTestSupport.h"

namespace {

// Opens the sheet's context menu by right click and by keyboard, then checks its items, its
// position and the effect of its picks. RightClick aims at a cell through its drawn rectangle, and
// Pick looks an item up by its full text and triggers it. Each helper settles the event loop
// before returning, so tests can check the sheet at once. Positions are column first, then row.
class SheetContextMenuTest : public SheetWidgetTest {
 protected:
  void RightClick(cuiCellPos cell) {
    // Three pixels in from the corner keeps the click inside the cell and off its edge.
    const datRect r = Grid().CellRect(cell);
    QTest::mouseClick(Grid().viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(r.left + 3, r.top + 3));
    Settle();
  }
  QAction* Item(const QString& text) {
    // The text must match exactly, including the mnemonic ampersand and the shortcut in brackets.
    for (QAction* a : sheet->ContextMenu()->actions())
      if (a->text() == text) return a;
    // Records the failure but returns null, so Pick skips the trigger and the test goes on.
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
  }
  void Pick(const QString& text) {
    if (QAction* a = Item(text)) a->trigger();
    // Triggering an action from code does not close the menu as a real click would, so it is
    // hidden here.
    sheet->ContextMenu()->hide();
    Settle();
  }
};

TEST_F(SheetContextMenuTest, ARightClickMakesTheCellCurrentAndOpensItsMenu) {
  UseModel(true);
  Open("GI_Page_Conv");
  RightClick({3, 4});
  EXPECT_EQ(sheet->Current(), (cuiCellPos{3, 4}));
  ASSERT_NE(sheet->ContextMenu(), nullptr);
  EXPECT_TRUE(sheet->ContextMenu()->isVisible());
  QStringList shown;
  for (QAction* a : sheet->ContextMenu()->actions())
    if (!a->isSeparator() && a->isVisible()) shown << a->text();
  EXPECT_EQ(shown.join("|").toStdString(),
            "&Edit (Enter)|&Copy (Ctrl+C)|&Paste (Ctrl+V)|Carry &Up (Ctrl+Up)|"
            "Carry &Down (Ctrl+Down)|&Insert Empty Channel (Ins)|Clea&r Channel|De&lete (Del)");
  EXPECT_FALSE(Item("&Paste (Ctrl+V)")->isEnabled()) << "nothing copied yet";
  // Hidden first, so that the visibility check below shows whether the second click opened it
  // again.
  sheet->ContextMenu()->hide();
  RightClick({0, 4});  // a channel number: no cell of its own
  EXPECT_EQ(sheet->Current(), (cuiCellPos{3, 4}));
  EXPECT_FALSE(sheet->ContextMenu()->isVisible());
}

TEST_F(SheetContextMenuTest, PicksActOnTheCurrentRecord) {
  UseModel(false);
  Open("GI_Page_Conv");
  Type("455");
  Key(Qt::Key_Return);
  RightClick({1, 1});
  Pick("Carry &Down (Ctrl+Down)");
  EXPECT_EQ(TextAt({1, 2}), "455.00000");
  // Carrying down also moves the cursor to the row that received the copy, from row 1 to row 2.
  EXPECT_EQ(sheet->Current(), (cuiCellPos{1, 2}));
  RightClick({1, 2});
  Pick("&Copy (Ctrl+C)");
  RightClick({1, 5});
  Pick("&Paste (Ctrl+V)");
  EXPECT_EQ(TextAt({1, 5}), "455.00000");
  RightClick({1, 5});
  // The answer is queued before the pick, because the question comes up while the pick is being
  // handled.
  boxes.QueueAnswer(MessageBox::Answer::Ok);
  Pick("Clea&r Channel");
  EXPECT_EQ(TextAt({1, 5}), "");
  RightClick({1, 2});
  Pick("&Edit (Enter)");
  EXPECT_TRUE(sheet->EditorVisible());
}

TEST_F(SheetContextMenuTest, TheMenuKeyAndShiftF10OpenTheMenuAtTheCurrentCell) {
  UseModel(true);
  Open("GI_Page_Conv");
  const struct {
    const char* way;
    std::function<void()> press;
  } ways[] = {
      {"Menu key",
       [this] {
         // The event carries the grid's corner as its position, yet the menu is expected at the
         // current cell.
         QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                               Grid().mapToGlobal(QPoint(0, 0)));
         QApplication::sendEvent(&Grid(), &key);
       }},
      {"Shift+F10", [this] { QTest::keyClick(&Grid(), Qt::Key_F10, Qt::ShiftModifier); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    w.press();
    ASSERT_NE(sheet->ContextMenu(), nullptr);
    EXPECT_TRUE(sheet->ContextMenu()->isVisible());
    const datRect r = Grid().CellRect(sheet->Current());
    // The menu's top left corner meets the cell's bottom left corner.
    EXPECT_EQ(sheet->ContextMenu()->pos(),
              Grid().viewport()->mapToGlobal(QPoint(r.left, r.bottom)));
    sheet->ContextMenu()->hide();
    Settle();
  }
}

}  // namespace
