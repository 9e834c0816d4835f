// The main window on the offscreen platform: its title, font, bounds and
// status bar, the tree of each model, every page opened through the tree, the
// warning marks after an edit, and the keyboard alone.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>
#include <QWindow>
#include <cstdlib>

#include "app/qt/indWindowBounds.h"
#include "qt/MainWindowTestSupport.h"
#include "qt/PagePictureChecks.h"
#include "qt/SheetTestSupport.h"
#include "ui/qt/cuiCutCaptionTips.h"
#include "ui/qt/cuiMenu.h"
#include "ui/qt/cuiToolBar.h"

namespace {

// The bounds as they were stored and the bounds expected after placing, both as left, top, right
// and bottom.
struct BoundsCase {
  datRect stored;
  datRect placed;
};

// Bounds are shifted, never resized. A left of 2000 becomes 1024 - 16 = 1008 and a top of 1500
// becomes 768 - 16 = 752. A right edge of -300 moves to 16, which puts the left of that 600 wide
// window at -584. The top edge is stricter: -50 goes to 0, so no part lies above the work area.
TEST(WindowBoundsTest, AtLeastSixteenPixelsStayOnTheWorkArea) {
  const datRect work{0, 0, 1024, 768};
  const BoundsCase cases[] = {
      {{2000, 1500, 2600, 1900}, {1008, 752, 1608, 1152}},
      {{-900, 100, -300, 500}, {-584, 100, 16, 500}},
      {{100, -50, 700, 350}, {100, 0, 700, 400}},
      {{100, 50, 900, 650}, {100, 50, 900, 650}},
  };
  for (const BoundsCase& c : cases) {
    const datRect placed = KeepOnWorkArea(c.stored, work);
    EXPECT_EQ(placed, c.placed) << c.stored.left << "," << c.stored.top;
  }
  // The limits count from the work area's own origin: a top of 0 moves down to 100, while the left
  // stays at 0 because the right edge at 600 is well past 100 + 16.
  const datRect offset{100, 100, 1124, 868};  // a work area beside a task bar
  EXPECT_EQ(KeepOnWorkArea({0, 0, 600, 400}, offset), (datRect{0, 100, 600, 500}));
}

TEST_F(MainWindowTest, TitleFontAndSizeComeFromTheOverlayAndTheSettings) {
  Prepare();
  Settings().WindowLeft = 2000;
  Settings().WindowTop = 1500;
  // Below the minimum size of 400 x 200, so the window has to come up larger than it was stored.
  Settings().WindowWidth = 100;
  Settings().WindowHeight = 50;
  Start();
  const QRect work = window->screen()->availableGeometry();
  EXPECT_EQ(window->windowHandle()->title(), "Untitled - QX-48DN Programming Software");
  EXPECT_EQ(window->font().pixelSize(), 12);
  // QRect::right() and bottom() name the last pixel inside the rectangle, so 1 is added to get the
  // edge before the 16 visible pixels are taken off.
  EXPECT_EQ(window->pos(), QPoint(work.right() + 1 - 16, work.bottom() + 1 - 16));
  EXPECT_EQ(window->minimumSize(), QSize(400, 200));
  EXPECT_GE(window->width(), 400);
  EXPECT_GE(window->height(), 200);
  EXPECT_FALSE(window->windowIcon().isNull());
}

// Width and height fall back separately: 0 x 500 gives 800 x 500 and 600 x -20 gives 600 x 600.
// Only when both are unusable does the whole default of 800 x 600 apply.
TEST_F(MainWindowTest, AStoredSizeOfZeroOrLessIsTheDefaultSize) {
  const struct {
    int32_t width;
    int32_t height;
    QSize size;
  } cases[] = {
      {0, 500, {800, 500}},
      {600, -20, {600, 600}},
      {-1, 0, {800, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    Prepare();
    Settings().WindowLeft = 10;
    Settings().WindowTop = 20;
    Settings().WindowWidth = c.width;
    Settings().WindowHeight = c.height;
    Start();
    EXPECT_EQ(window->size(), c.size);
    EXPECT_EQ(window->pos(), QPoint(10, 20));
    // Destroys the window so that the next round builds a new one from its own settings.
    window.reset();
  }
}

TEST_F(MainWindowTest, StatusBarHasAStretchingPanelAndASquareOne) {
  Start();
  QStatusBar* bar = window->statusBar();
  EXPECT_TRUE(bar->isVisible());
  Settle();
  // The second panel is as wide as the bar is high, which can be compared only after the layout
  // has settled.
  EXPECT_EQ(window->StatusPanel(1)->width(), bar->height());
  EXPECT_GT(window->StatusPanel(0)->width(), window->width() / 2);
  window->resize(400, 300);
  Settle();
  EXPECT_GE(window->StatusPanel(0)->width(), 100);
}

TEST_F(MainWindowTest, SplitterStartsAtTheStoredTreeWidth) {
  Prepare().SplitterPosition = 260;
  Start();
  EXPECT_EQ(window->Splitter()->sizes().value(0), 260);
  EXPECT_EQ(window->Splitter()->handleWidth(), 3);
}

// Without a stored width the tree pane fits the captions shown at start,
// within a third of the window; a stored width stays as it was.
TEST_F(MainWindowTest, TheTreeFitsItsTopLevelCaptionsWithinAThirdOfTheWindow) {
  // A third of 1000 is 333, enough for each caption; a third of 450 is 150, where at least one is
  // cut.
  const struct {
    int32_t window_width;
    bool whole;
  } cases[] = {{1000, true}, {450, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window_width);
    Prepare();
    Settings().WindowWidth = c.window_width;
    Start();
    Settle();
    const int pane = window->Splitter()->sizes().value(0);
    EXPECT_LE(pane, c.window_width / 3);
    QTreeWidget& view = TreeView();
    bool any_cut = false;
    for (int i = 0; i < view.topLevelItem(0)->childCount(); ++i) {
      const QModelIndex index = view.indexFromItem(view.topLevelItem(0)->child(i));
      any_cut = any_cut || window->Tree()->CaptionTips().IsCut(index);
    }
    EXPECT_EQ(any_cut, !c.whole) << pane;
    if (c.whole) {
      EXPECT_GT(pane, 200);
    }
    window.reset();
  }
}

TEST_F(MainWindowTest, ACutCaptionShowsItsWholeTextAsAToolTip) {
  Prepare().SplitterPosition = 120;
  Start();
  Settle();
  QTreeWidget& view = TreeView();
  // Sends the help event straight to the viewport, in whose coordinates the item's rectangle is
  // given. An earlier tip is hidden first and waited for, as QToolTip hides with a delay and its
  // text would otherwise be taken for the new one.
  const auto tip_at = [&](QTreeWidgetItem* node) {
    QToolTip::hideText();
    EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint at = view.visualItemRect(node).center();
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  QTreeWidgetItem* timers = nullptr;
  for (int i = 0; i < view.topLevelItem(0)->childCount(); ++i)
    if (view.topLevelItem(0)->child(i)->text(0).startsWith("MPT1327 timers"))
      timers = view.topLevelItem(0)->child(i);
  ASSERT_NE(timers, nullptr);
  EXPECT_EQ(tip_at(timers), timers->text(0));
  // With the wide pane the caption fits, so the same event must bring up no tip.
  window->Splitter()->setSizes({700, 100});
  Settle();
  EXPECT_EQ(tip_at(timers), QString());
}

TEST_F(MainWindowTest, EachModelsTreeShowsItsOwnPagesAndItsNameAtTheRoot) {
  Start(true);
  EXPECT_EQ(TreeView().topLevelItem(0)->text(0), "QX-48DN (CPS)");
  EXPECT_NE(NodeOf("GI_Page_Person_Cps"), nullptr);
  EXPECT_EQ(NodeOf("GI_Page_Person_Mpt"), nullptr);
  EXPECT_EQ(NodeOf("GI_Page_Maker_Radio"), nullptr);  // maker pages only in maker mode
  EXPECT_EQ(TreeView().currentItem(), TreeView().topLevelItem(0));

  // The window stays open during the change, so the tree has to swap its pages and its root
  // caption in place.
  Main().ChangeModel(false, false);
  EXPECT_EQ(TreeView().topLevelItem(0)->text(0), "QX-48DN (MPT 1343)");
  EXPECT_EQ(NodeOf("GI_Page_Person_Cps"), nullptr);
  EXPECT_NE(NodeOf("GI_Page_Person_Mpt"), nullptr);
}

TEST_F(MainWindowTest, EveryPageOfBothModelsOpensThroughTheTree) {
  for (bool cps : {true, false}) {
    // Only the first round starts a window; the second changes the model in the same one, which
    // also tests the tree after a switch.
    if (!window) Start(cps);
    Main().ChangeModel(cps, false);
    window->Tree()->SetChangeDelay(0);
    const std::vector<std::string> pages = PagesOfTree();
    // The tree is compared as a list, so the order of the pages counts as well as their presence.
    // Maker pages are left out because the window does not run in maker mode.
    std::vector<std::string> expected;
    for (const std::string& page : TreePages(cps))
      if (page.rfind("GI_Page_Maker_", 0) != 0) expected.push_back(page);
    EXPECT_EQ(pages, expected);
    for (const std::string& page : pages) {
      cuiSheet& sheet = OpenPage(page);
      EXPECT_TRUE(sheet.isVisible()) << page;
      EXPECT_GT(sheet.Grid().Rows(), 0) << page;
      EXPECT_FALSE(sheet.grab().isNull()) << page;
    }
  }
}

TEST_F(MainWindowTest, FolderLeavesThePageShownAndPageOpensAfterTheChangeDelay) {
  Start();
  OpenPage("GI_Page_Conv");
  TreeView().setCurrentItem(NodeOf("GI_Page_Folder"));
  // Longer than the change delay, so a page that a folder wrongly opened would have appeared by
  // now.
  QTest::qWait(400);
  EXPECT_TRUE(Showing("GI_Page_Conv"));

  // Started before the selection changes, so the measured time cannot come out shorter than the
  // delay itself.
  QElapsedTimer since;
  since.start();
  TreeView().setCurrentItem(NodeOf("GI_Page_Ctcss"));
  Settle();
  EXPECT_TRUE(Showing("GI_Page_Conv"));
  ASSERT_TRUE(WaitFor([&] { return Showing("GI_Page_Ctcss"); }));
  EXPECT_GE(since.elapsed(), 200);  // "GI_Sys_TreeChangeDelay"
}

TEST_F(MainWindowTest, PageReopensAtTheCellWhereItWasLeft) {
  Start();
  window->Tree()->SetChangeDelay(0);
  cuiSheet& conv = OpenPage("GI_Page_Conv");
  // The keys below have to reach the grid, and the focus is also part of what is restored at the
  // end.
  conv.Grid().setFocus();
  for (int i = 0; i < 12; ++i) Key(Qt::Key_Down);
  Key(Qt::Key_Right);
  // A copy of the position. After the page has been left and reopened, Sheet() is asked again
  // instead of using the earlier reference, which may belong to a sheet that is gone.
  const cuiCellPos left_at = Sheet()->Current();
  EXPECT_GT(left_at.row, 10);
  OpenPage("GI_Page_Ctcss");
  OpenPage("GI_Page_Conv");
  EXPECT_EQ(Sheet()->Current().col, left_at.col);
  EXPECT_EQ(Sheet()->Current().row, left_at.row);
  EXPECT_TRUE(Sheet()->Grid().hasFocus());  // the focus was in the sheet when it was left
}

TEST_F(MainWindowTest, ClosedPageReopensOnTheNextTick) {
  Start();
  OpenPage("GI_Page_Common");
  Settings().FontSizePercentage = 150;
  window->CloseSheet();
  // The sheet is gone at once and comes back only when the pacer runs.
  EXPECT_FALSE(window->Sheets().HasSheet());
  pacer.RunFor(50);
  ASSERT_TRUE(Showing("GI_Page_Common"));
}

// Slot 2 of the scrambler codes set to 0 while the user settings select it.
TEST_F(MainWindowTest, TreeMarkFollowsAnEditWithinAboutThreeHundredMilliseconds) {
  Start();
  window->Tree()->SetChangeDelay(0);
  SelectScramblerSlot2();
  ASSERT_EQ(Evaluate(CT_Null, CL_Set_Scrambler).DisplayText, "Code 2");
  QTreeWidgetItem* user_settings = NodeOf("GI_Page_UserSet");
  QTreeWidgetItem* folder = user_settings->parent();
  // Gives the check of the pages time to run once before the edit, so a mark seen later comes from
  // the edit.
  pacer.RunFor(300);
  EXPECT_FALSE(window->Tree()->IsMarked(folder));

  cuiSheet& scrm = OpenPage("GI_Page_Scrm");
  // Rows count from 0, so row 1 is slot 2, the one the user settings select.
  scrm.GotoCell(CT_Scrm, CL_Scrm_Code, 1);
  scrm.Grid().setFocus();
  Type("0");
  Key(Qt::Key_Return);
  ASSERT_EQ(Evaluate(CT_Scrm, CL_Scrm_Code, 1).DisplayText, "0 (off)");
  EXPECT_FALSE(window->Tree()->IsMarked(folder));  // not at once
  pacer.RunFor(300);
  EXPECT_TRUE(window->Tree()->IsMarked(folder));  // collapsed: it shows the page's mark
  EXPECT_EQ(window->StatusPanel(0)->text().toStdString(), "1 page has conflicting settings");
  // Opening the folder hands the mark over to the page itself; a folder shows it only while the
  // page is hidden inside.
  folder->setExpanded(true);
  EXPECT_FALSE(window->Tree()->IsMarked(folder));
  EXPECT_TRUE(window->Tree()->IsMarked(user_settings));
  SaveScreenshot(*window, "window-tree-warning");

  // Typed without going to the cell again, so it relies on the cursor and the focus still being on
  // slot 2. A code other than 0 ends the conflict.
  Type("5");
  Key(Qt::Key_Return);
  pacer.RunFor(300);
  EXPECT_FALSE(window->Tree()->IsMarked(user_settings));
  EXPECT_EQ(window->StatusPanel(0)->text().toStdString(), "No page has conflicting settings");
}

TEST_F(MainWindowTest, KeyboardAloneReachesAPageAndEditsIt) {
  Start();
  TreeView().setFocus();
  TreeView().setCurrentItem(NodeOf("GI_Page_Folder"));
  // Root, the first folder, its first page: "Own identity".
  Key(Qt::Key_Down);
  // Right expands the folder; only then does Down reach its first page.
  Key(Qt::Key_Right);
  Key(Qt::Key_Down);
  // The change delay is left as it is here, so the page has to be waited for. Opening it must not
  // take the focus from the tree, or the arrow keys would stop working there.
  ASSERT_TRUE(WaitFor([&] { return Showing("GI_Page_Person_Cps"); }));
  EXPECT_TRUE(TreeView().hasFocus());
  Key(Qt::Key_Tab);
  ASSERT_TRUE(Sheet()->Grid().hasFocus());
  // The one step not made with a key: it places the cursor directly on the cell to edit.
  Sheet()->GotoCell(CT_Null, CL_Person_OwnPrefix, 0);
  Type("321");
  Key(Qt::Key_Return);
  EXPECT_EQ(Evaluate(CT_Null, CL_Person_OwnPrefix).DisplayText, "321");
  EXPECT_TRUE(Main().Modified);
  Key(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(TreeView().hasFocus());
}

// A typed value that the cell ignores says so in the status bar; one that it
// takes, or that it already shows, says nothing of the kind.
TEST_F(MainWindowTest, ATypedValueTheCellIgnoresIsNamedInTheStatusBar) {
  Start();
  cuiSheet& person = OpenPage("GI_Page_Person_Cps");
  // The order matters: "1234" is refused while the cell still shows its first value "200", then
  // "321" is taken, and the second "321" meets a cell that already shows it.
  const struct {
    int32_t cell;
    const char* typed;
    const char* status;
  } cases[] = {
      {CL_Person_OwnPrefix, "1234", "\"1234\" was not taken; the cell shows \"200\""},
      {CL_Person_OwnPrefix, "321", ""},
      {CL_Person_OwnPrefix, "321", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Clears the message of the round before, which would otherwise still be there when the text
    // is compared.
    window->ShowStatus("");
    person.GotoCell(CT_Null, c.cell, 0);
    person.Grid().setFocus();
    Type(c.typed);
    Key(Qt::Key_Return);
    Settle();
    EXPECT_EQ(window->StatusPanel(0)->text().toStdString(), c.status);
  }
}

// The README's picture: the window on the user settings page with its Edit
// menu open (a menu is a window of its own, drawn over the window's picture).
TEST_F(MainWindowTest, TheWindowWithItsEditMenuOpenForTheReadme) {
  Start();
  window->resize(900, 640);
  OpenPage("GI_Page_UserSet");
  // The second menu of the bar. value() gives null when there is none, which the next check
  // catches, where an index out of range would crash.
  QAction* edit = window->menuBar()->actions().value(1);
  ASSERT_NE(edit, nullptr);
  QMenu* menu = edit->menu();
  ASSERT_NE(menu, nullptr);
  // popup() returns at once, whereas exec() would block the test until the menu was closed.
  menu->popup(window->menuBar()->mapToGlobal(window->menuBar()->actionGeometry(edit).bottomLeft()));
  ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
  Settle();
  QPixmap picture = window->grab();
  QPainter painter(&picture);
  // The menu's position is in screen coordinates, so the window's own origin is subtracted to find
  // its place in the picture.
  painter.drawPixmap(menu->pos() - window->mapToGlobal(QPoint(0, 0)), menu->grab());
  painter.end();
  EXPECT_TRUE(picture.save(QString::fromStdString(BuildDir() + "/window-edit-menu.png")));
  menu->hide();
}

// The pictures a reviewer looks at, each read back: the page's title, the
// highlight on the current cell and the headings in their columns.
TEST_F(MainWindowTest, AChannelAndASettingsPageShowTheirTitleHighlightAndHeadings) {
  Start();
  window->resize(900, 640);
  window->Tree()->SetChangeDelay(0);
  const struct {
    const char* page;
    const char* picture;
  } pages[] = {{"GI_Page_Conv", "window-channels"}, {"GI_Page_UserSet", "window-user-settings"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    cuiSheet& sheet = OpenPage(p.page);
    sheet.Grid().setFocus();
    Settle();
    // Loaded from the saved file, so the checks below look at the very picture that is kept.
    const QImage shot(QString::fromStdString(SaveScreenshot(*window, p.picture)));
    ASSERT_FALSE(shot.isNull());
    page_picture::ExpectTitle(shot, sheet, *window);
    page_picture::ExpectHighlightAtTheCursor(shot, sheet, *window);
    page_picture::ExpectHeadingsInTheirColumns(shot, sheet, *window);
  }
}

}  // namespace

namespace {

struct ImageListCase {
  const char* name;
  int count;
};

// The image indexes are the overlay's contract: six tree pictures, thirteen
// tool bar pictures, each sharp at 16 pixels and at twice that.
TEST_F(MainWindowTest, ImageListsHoldEveryPictureInBothSizes) {
  Start();
  // Each list is paired with the number of pictures it has to hold; a missing one would shift or
  // lose indexes.
  const std::pair<const QtImageList*, int> lists[] = {{&window->TreeImages(), 6},
                                                      {&window->ToolBarImages(), 13}};
  for (const auto& [list, count] : lists) {
    ASSERT_EQ(list->Count(), count);
    for (int i = 0; i < count; ++i) {
      const QPixmap normal = list->Icon(i).pixmap(QSize(16, 16), 1.0);
      // The same 16 pixel size at a ratio of 2 has to give 32 x 32 device pixels; an icon without
      // the larger picture would come back at 16.
      const QPixmap doubled = list->Icon(i).pixmap(QSize(16, 16), 2.0);
      EXPECT_EQ(normal.size(), QSize(16, 16)) << count << " " << i;
      EXPECT_EQ(doubled.size(), QSize(32, 32)) << count << " " << i;
      // Drawn, not blank: the picture has opaque pixels.
      const QImage image = doubled.toImage();
      // Both loops stop at the first fully opaque pixel, so only a blank picture is searched to
      // its end.
      bool opaque = false;
      for (int y = 0; y < image.height() && !opaque; ++y)
        for (int x = 0; x < image.width() && !opaque; ++x)
          opaque = image.pixelColor(x, y).alpha() == 255;
      EXPECT_TRUE(opaque) << count << " " << i;
    }
  }
  // The warning mark sits in the right-bottom corner and nowhere else.
  const QImage mark = window->TreeImages().Icon(5).pixmap(QSize(16, 16), 1.0).toImage();
  // One transparent point at the top left and one pure red point at the bottom right stand for the
  // position of the mark.
  EXPECT_EQ(mark.pixelColor(1, 1).alpha(), 0);
  EXPECT_EQ(mark.pixelColor(10, 12), QColor(255, 0, 0));
}

TEST(WindowIconsTest, PicturesAreTheDrawingsOfTheIconSource) {
  const std::string script = QX_SOURCE_DATA_DIR "/../tools/gen_icons.py";
  // Needs python3 on the path. A missing script or interpreter fails the test just as pictures
  // that differ do, since each gives a status other than 0.
  EXPECT_EQ(std::system(("python3 " + script + " --check").c_str()), 0);
}

TEST_F(MainWindowTest, ToolBarCommandHidesAndShowsTheToolBar) {
  Start();
  QAction* item = nullptr;
  for (QAction* a : window->Menu()->Items())
    if (a->text() == "&Tool Bar") item = a;
  ASSERT_NE(item, nullptr);
  // Triggered twice to come back to the start. Each time the stored setting, the visible row and
  // the check mark of the item have to change together.
  item->trigger();
  EXPECT_EQ(Settings().ToolBarVisible, 0);
  EXPECT_FALSE(window->ToolBar()->Rows()[0]->isVisible());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_EQ(Settings().ToolBarVisible, 1);
  EXPECT_TRUE(window->ToolBar()->Rows()[0]->isVisible());
  EXPECT_TRUE(item->isChecked());
}

}  // namespace
