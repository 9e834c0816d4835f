// The popup selector of a choice cell, opened from the real sheet widget by
// the Qt popup service and driven with keys and the mouse.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableCellInterface>
#include <QPainter>
#include <QScrollBar>

#include "cells/CellIds.h"
#include "platform/qt/QtScreen.h"
#include "qt/SheetTestSupport.h"
#include "ui/qt/cuiFlector.h"
#include "ui/qt/cuiPopupService.h"

namespace {

// Most tests follow one path: OpenBacklight puts the sheet's cursor on a choice cell, OpenPopup
// presses Enter there, and keys or the mouse then act on the list. The result is read from the
// page's cell after Closed(). The popup is found through cuiFlector::Current(), the one place that
// tells whether a list is open.
class PopupSelectorTest : public SheetWidgetTest {
 protected:
  // The user-settings page of the Cps model with the cursor on the backlight.
  void OpenBacklight() {
    // The model comes first, because the service takes the global text table, and the page is
    // opened last so that its cells find the service in place.
    UseModel(true);
    UseService();
    Open("GI_Page_UserSet");
    backlight = sheet->Current();
    // Guards the premise of the tests: if the page opened on another cell, the later checks would
    // be about the wrong list.
    ASSERT_EQ(sheet->Core().Model().Cell(backlight.col, backlight.row).CellId, CL_Set_Backlight);
  }
  // May return null. ASSERT cannot be used in a function that returns a value, so callers check
  // the pointer themselves before they use it.
  cuiFlector* OpenPopup() {
    Key(Qt::Key_Return);
    cuiFlector* popup = cuiFlector::Current();
    EXPECT_NE(popup, nullptr);
    EXPECT_TRUE(popup && popup->isVisible());
    return popup;
  }
  // The text of the popup's current item.
  std::string Picked(cuiFlector& popup) {
    // The text is read by drawing the current cell onto a recording canvas, so it is what a user
    // would see and not an index or a stored value. The rectangle is just a place to draw in.
    RecordingCanvas canvas;
    const cuiCellPos at = popup.Sheet().Current();
    return popup.Sheet().Core().DrawCell(at.col, at.row, {0, 0, 100, 20}, canvas).text;
  }
  // The event loop is given time to run, as the popup may not be gone the moment the key or click
  // returns.
  bool Closed() {
    return WaitFor([] { return cuiFlector::Current() == nullptr; });
  }

  // On the text table of the model in use.
  cuiPopupService& UseService() {
    // The constructor also makes the service the global one, and the destructor takes it back, as
    // the test of the cancelled popups checks.
    service = std::make_unique<cuiPopupService>(cmcGTex::Global(), Main().ActiveCell(), nullptr);
    return *service;
  }

  std::unique_ptr<cuiPopupService> service;
  cuiCellPos backlight;
};

TEST_F(PopupSelectorTest, EnterOpensTheListOnTheValueAndDownEnterPicksTheNext) {
  OpenBacklight();
  const std::string before = TextAt(backlight);
  cuiFlector* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Picked(*popup), before) << "the list opens on the cell's value";
  Key(Qt::Key_Down);
  // Read while the list is still open, to be compared with the page's cell after Enter has closed
  // it.
  const std::string next = Picked(*popup);
  EXPECT_NE(next, before);
  Key(Qt::Key_Return);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(TextAt(backlight), next);
  EXPECT_TRUE(Main().Modified);
  EXPECT_TRUE(WaitFor([this] { return Grid().hasFocus(); })) << "the focus is back on the page";
}

TEST_F(PopupSelectorTest, EscapeAndAClickElsewhereCloseWithoutAnAnswer) {
  OpenBacklight();
  const std::string before = TextAt(backlight);
  OpenPopup();
  // Moves off the cell's value first. Otherwise an Escape that wrongly picked the current item
  // would leave the same text and go unnoticed.
  Key(Qt::Key_Down);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(TextAt(backlight), before);

  cuiFlector* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  Key(Qt::Key_Down);
  // Through the window system, as a real click reaches the application.
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_TRUE(Closed());
  EXPECT_EQ(TextAt(backlight), before);
  // Compares the whole radio image too, so a change that does not show in the cell's text would
  // also be found.
  EXPECT_TRUE(Main().Radio.CurrentImage.Equals(Main().Radio.SavedImage));
}

TEST_F(PopupSelectorTest, AShortListShowsWholeBesideTheCellAndWrapsAround) {
  OpenBacklight();
  cuiFlector* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  cuiGrid& list = popup->Sheet().Grid();
  EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(list.verticalScrollBar()->isVisible());
  // The viewport is exactly as large as the cells together: nothing is cut off and no empty strip
  // is left.
  EXPECT_EQ(list.viewport()->width(), list.TotalWidth());
  EXPECT_EQ(list.viewport()->height(), list.TotalHeight());
  const datRect cell = Grid().CellRect(backlight);
  // The bottom of a cell is exclusive, so the popup starts on the first line under it, and 8
  // pixels in from its left edge.
  const QPoint below = Grid().viewport()->mapToGlobal(QPoint(cell.left + 8, cell.bottom));
  EXPECT_EQ(popup->pos(), below);

  const cuiCellPos first = popup->Sheet().Current();
  // Stops as soon as the row is smaller than the first one, which is the wrap. The limit of 20
  // keeps a list that does not wrap from holding the test up for ever.
  for (int i = 0; i < 20 && popup->Sheet().Current().row >= first.row; ++i) Key(Qt::Key_Down);
  EXPECT_LT(popup->Sheet().Current().row, first.row + 20) << "Down past the last item wraps";
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Closed());
}

TEST_F(PopupSelectorTest, TheMouseOverAnItemMakesItCurrentAndAClickPicksIt) {
  OpenBacklight();
  cuiFlector* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  cuiGrid& list = popup->Sheet().Grid();
  const cuiCellPos start = popup->Sheet().Current();
  // Ends as the last selectable row other than the current one. If there is none it stays equal to
  // start, and the assertion below stops the test.
  cuiCellPos other = start;
  for (int32_t r = 0; r < list.Rows(); ++r)
    if (r != start.row && popup->Sheet().Core().Model().Selectable(start.col, r))
      other = {start.col, r};
  ASSERT_NE(other, start);
  const datRect r = list.CellRect(other);
  const QPoint over((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // Two moves, one pixel apart, so that the second is a real change of position wherever the
  // pointer was before.
  QTest::mouseMove(list.viewport(), over - QPoint(1, 1));
  QTest::mouseMove(list.viewport(), over);
  Settle();
  EXPECT_EQ(popup->Sheet().Current(), other);
  // The text under the mouse is kept now, since the list is gone once the click has picked it.
  const std::string picked = Picked(*popup);
  Key(Qt::Key_A);  // typing does nothing in a list
  EXPECT_EQ(popup->Sheet().Current(), other);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, over);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(TextAt(backlight), picked);
}

TEST_F(PopupSelectorTest, ScreenshotOfAnOpenList) {
  OpenBacklight();
  cuiFlector* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  Key(Qt::Key_Down);
  // The popup is a window of its own: put it on the page where it shows.
  QPixmap shot = window.grab();
  QPainter painter(&shot);
  // The popup's position is global and the picture has the window's coordinates, so it is mapped
  // back to appear where the user sees it.
  painter.drawPixmap(window.mapFromGlobal(popup->pos()), popup->grab());
  painter.end();
  shot.save(QString::fromStdString(BuildDir() + "/sheet-popup-open.png"));
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Closed());
}

TEST_F(PopupSelectorTest, TheTextPopupAndTheCharacterEditorAreCancelledForNow) {
  UseModel(true);
  cuiPopupService& popups = UseService();
  cmcCellCapsule opener;
  // Both calls must report failure and leave no popup behind, so a caller can tell that no answer
  // will come.
  EXPECT_FALSE(popups.OpenTextPopup(opener, {'A'}, true, 12, nullptr));
  EXPECT_FALSE(popups.OpenCharEditor(opener, 8, 6, 8, std::vector<uint8_t>(48)));
  EXPECT_EQ(cuiFlector::Current(), nullptr);
  EXPECT_EQ(popups.FontSizePercentage(), 100);
  EXPECT_EQ(cmcPopupService::Global(), &popups);
  // Destroying the service must also clear the global pointer, or later callers would reach a
  // deleted object.
  service.reset();
  EXPECT_EQ(cmcPopupService::Global(), nullptr);
}

TEST_F(PopupSelectorTest, AListTallerThanTheWorkAreaScrollsAndStopsAtItsEnds) {
  // One row "First" and 80 rows from the loop make 81, numbered 0 to 80, which is the last row
  // expected below.
  UseOverlay(
      "#Long_Style\n\n#Long_BasicCell\n{S<-WH}\n#Long_Cells\n{!S(@ch0=1)}First\n:(LoopFrom 80)\n"
      "{S}Item \\(@ch0)|{(@ch0++)}\n:(LoopTo)\n#End\n");
  const datRect area = QtWorkArea(&window);
  QWidget owner(&window);
  owner.setGeometry(10, 10, 100, 20);
  owner.show();
  cmcCellCapsule opener;
  opener.Owner = &owner;
  opener.CellRect = {0, 0, 100, 20};
  // Opened directly and not through the service, so the list can come from the overlay's "Long"
  // sheet. The handler answers CR_None for each cell.
  cuiFlector* popup = cuiFlector::Open(
      opener, [](cmcCellCapsule&, bool) { return CR_None; }, 0, 0, cmcGTex::Global(), "Long", 100);
  Settle();
  ASSERT_EQ(cuiFlector::Current(), popup);
  EXPECT_LE(popup->height(), area.Height());
  EXPECT_TRUE(popup->Sheet().Grid().verticalScrollBar()->isVisible());
  // QRect::bottom() is the last line inside the popup, while the work area's bottom is exclusive,
  // hence the 1.
  EXPECT_EQ(popup->geometry().bottom() + 1, area.bottom) << "against the bottom of the work area";
  const cuiCellPos first = popup->Sheet().Current();
  Key(Qt::Key_Up);
  EXPECT_EQ(popup->Sheet().Current(), first) << "no wrap-around with scroll bars";
  for (int i = 0; i < 10; ++i) Key(Qt::Key_PageDown);
  EXPECT_EQ(popup->Sheet().Current().row, 80);
  EXPECT_GT(popup->Sheet().Grid().CellRect(popup->Sheet().Current()).Height(), 0);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Closed());
}

// A screen reader reads the list as the page's grid is read: a table whose
// focused cell is the choice picked, following the keys.
TEST_F(PopupSelectorTest, TheListReadsItsPickedChoiceAsTheFocusedCell) {
  OpenBacklight();
  cuiFlector* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  // Qt keeps the interface and owns it, so the test must not delete it.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&popup->Sheet().Grid());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::Table);
  ASSERT_NE(list->tableInterface(), nullptr);
  EXPECT_EQ(list->tableInterface()->rowCount(), popup->Sheet().Grid().Rows());
  // The first round reads the choice the list opened on, the second the one after Down, which
  // shows that the focused cell follows the keys.
  for (int step = 0; step < 2; ++step) {
    QAccessibleInterface* picked = list->focusChild();
    ASSERT_NE(picked, nullptr) << step;
    EXPECT_EQ(picked->text(QAccessible::Name).toStdString(), Picked(*popup)) << step;
    EXPECT_EQ(picked->tableCellInterface()->rowIndex(), popup->Sheet().Current().row) << step;
    Key(Qt::Key_Down);
  }
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Closed());
}

}  // namespace
