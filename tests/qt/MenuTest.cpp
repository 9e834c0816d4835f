// The menu and tool bar builders on the project's overlay, evaluated through
// the real cell handler: structure, shortcuts, states and clicks.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "cells/CellIds.h"
#include "platform/qt/QtImageList.h"
#include "qt/WindowTestSupport.h"
#include "support/RecordingCommandHost.h"
#include "ui/qt/cuiMenu.h"
#include "ui/qt/cuiToolBar.h"

namespace {

// Builds the menu and the tool bars from overlay text into a bare main window and reads the result
// back from their Qt actions. The build evaluates the cells once, so a test sets what the states
// depend on beforehand, or calls UpdateStates after a change. Clicks and keys go through the
// active cell's handler, which changes the settings or passes a named command to the recording
// host. The tool bar tests inherit this fixture and share its window, settings and host.
class MenuTest : public WindowSettingsTest {
 protected:
  MenuTest() {
    UseModel(true);
    UseSettings();
    Main().SetCommandHost(&host);
  }

  // The name is the prefix of the overlay sections to read: "M" takes M_BasicCell and M_Body. Each
  // call replaces the menu of the call before.
  cuiMenu& BuildMenu(const char* name = "GI_Menu_Main") {
    menu = std::make_unique<cuiMenu>(&window, window.menuBar(), cmcGTex::Global(),
                                     Main().ActiveCell(), name);
    menu->Build();
    return *menu;
  }
  // The item whose caption is text (access keys included).
  QAction* Item(const QString& text) const {
    // The match is exact and the first one wins. Without a match the result is null, so a test
    // that may miss its item asserts on it first.
    for (QAction* a : menu->Items())
      if (a->text() == text) return a;
    return nullptr;
  }
  // Finds the item by its cell, because the caption changes with the list. Items and CellOf share
  // one index, and n counts from 0: row 0 is the item captioned "&1".
  QAction* RecentItem(int n) const {
    for (size_t i = 0; i < menu->Items().size(); ++i)
      if (menu->CellOf(i).CellId == CL_Menu_File_Recent && menu->CellOf(i).Row == n)
        return menu->Items()[i];
    return nullptr;
  }

  RecordingCommandHost host;
  QMainWindow window;
  // Declared after the window, so it is destroyed before the window and the menu bar it was built
  // on.
  std::unique_ptr<cuiMenu> menu;
};

TEST_F(MenuTest, ItemsNestByIndentationAndHyphensAreSeparatorsWithoutText) {
  BuildMenu();
  const QList<QAction*> top = window.menuBar()->actions();
  QStringList captions;
  for (QAction* a : top) captions << a->text();
  EXPECT_EQ(captions,
            QStringList({"&File", "&Edit", "&View", "&Port", "&Clone", "&Model", "&Help"}));
  QMenu* view = top[2]->menu();
  ASSERT_NE(view, nullptr);
  QMenu* sizes = view->actions().value(0)->menu();
  ASSERT_NE(sizes, nullptr);
  EXPECT_EQ(sizes->title(), "&Font Size");
  EXPECT_EQ(sizes->actions().size(), 6);
  EXPECT_EQ(view->actions().value(1)->text(), "&Tool Bar");
  QMenu* file = top[0]->menu();
  EXPECT_TRUE(file->actions().value(4)->isSeparator());
  // A separator's text would be drawn at its left edge by some styles.
  for (QMenu* menu : {file, view, top[1]->menu()})
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) {
        EXPECT_TRUE(a->text().isEmpty()) << a->text().toStdString();
      }
    }
}

struct ShortcutCase {
  // Empty keys stand for an item that must have no shortcut.
  const char* item;
  QKeySequence keys;
};

TEST_F(MenuTest, ShortcutsComeFromTheParamInPortableNotation) {
  BuildMenu();
  const ShortcutCase cases[] = {
      {"&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"Save &As...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {"&Contents", QKeySequence(Qt::Key_F1)},
      {"Print A&ll Pages...", QKeySequence()},
  };
  for (const ShortcutCase& c : cases) {
    ASSERT_NE(Item(c.item), nullptr) << c.item;
    EXPECT_EQ(Item(c.item)->shortcut(), c.keys) << c.item;
  }
}

TEST_F(MenuTest, ParamThatNamesNoKeyGivesNoShortcut) {
  // The text after the colon is the shortcut. One names an unknown key, one has a modifier but no
  // key, and the valid Alt+F4 shows that the others are empty because of their text.
  UseOverlay(
      "#M_BasicCell\n{(%CT_Null.)}\n#M_Body\n+&File\n"
      " +{(%CL_Menu_File_New:Bogus+Key)}&New\n"
      " +{(%CL_Menu_File_Open:Ctrl+)}&Open\n"
      " +{(%CL_Menu_File_Save:Alt+F4)}&Save\n#End\n");
  BuildMenu("M");
  EXPECT_TRUE(Item("&New")->shortcut().isEmpty());
  EXPECT_TRUE(Item("&Open")->shortcut().isEmpty());
  EXPECT_EQ(Item("&Save")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
}

TEST_F(MenuTest, RecentFilesShowTheirNamesAndTheRestIsHidden) {
  BuildMenu();
  // With an empty list the first row stays as a disabled placeholder, while the rows after it are
  // hidden.
  EXPECT_FALSE(RecentItem(0)->isEnabled());
  EXPECT_TRUE(RecentItem(0)->isVisible());
  EXPECT_EQ(RecentItem(0)->text(), "(No recent files)");
  EXPECT_FALSE(RecentItem(1)->isVisible());

  // A file in the current directory shows its bare name, one elsewhere its full path. The file
  // added last comes first, so a.zcf is "&1" and b.zcf "&2", and row 2 stays hidden.
  Main().CurrentDir = "/data/";
  Settings().RecentList.AddToFront("/other/b.zcf");
  Settings().RecentList.AddToFront("/data/a.zcf");
  menu->UpdateStates();
  EXPECT_TRUE(RecentItem(0)->isEnabled());
  EXPECT_EQ(RecentItem(0)->text(), "&1 a.zcf");
  EXPECT_EQ(RecentItem(1)->text(), "&2 /other/b.zcf");
  EXPECT_TRUE(RecentItem(1)->isVisible());
  EXPECT_FALSE(RecentItem(2)->isVisible());
}

TEST_F(MenuTest, ChecksFollowTheSettingsAndAClickRefreshesTheWholeMenu) {
  // Set before the build, as the checks below read the states without a call to UpdateStates.
  Settings().ComPort = 3;
  BuildMenu();
  EXPECT_TRUE(Item("COM&3")->isChecked());
  EXPECT_FALSE(Item("COM&5")->isChecked());
  EXPECT_TRUE(Item("&Tool Bar")->isChecked());
  EXPECT_TRUE(Item("&CPS Numbering")->isChecked());
  EXPECT_FALSE(Item("&MPT 1343 Numbering")->isChecked());

  // One click moves the mark from COM3 to COM5 without UpdateStates, so the menu has evaluated its
  // other items again too. The tool bar is not the menu's to change, so the host is asked to
  // refresh it.
  Item("COM&5")->trigger();
  EXPECT_EQ(Settings().ComPort, 5);
  EXPECT_TRUE(Item("COM&5")->isChecked());
  EXPECT_FALSE(Item("COM&3")->isChecked());
  EXPECT_EQ(host.commands, std::vector<std::string>{"refresh tool bar"});
}

// Finding a port's device asks the system for its serial ports, so an item
// names its device only when the Port menu opens.
TEST_F(MenuTest, PortItemsNameTheirDevicesWhenThePortMenuOpens) {
  Settings().PortDevices[2] = "/dev/ttyRADIO";
  BuildMenu();
  // The pointer is kept, because the caption gains the device name later and a new search for
  // "COM&2" would then find nothing.
  QAction* com2 = Item("COM&2");
  ASSERT_NE(com2, nullptr);
  QMenu* port = nullptr;
  for (QAction* a : window.menuBar()->actions())
    if (a->text() == "&Port") port = a->menu();
  ASSERT_NE(port, nullptr);
  // popup() returns at once, where exec() would hold the test until the menu closed.
  port->popup(QPoint(0, 0));
  EXPECT_EQ(com2->text(), "COM&2  /dev/ttyRADIO");
  port->hide();
}

TEST_F(MenuTest, PrintCurrentIsDisabledWhileThePageCannotBePrinted) {
  host.printable = false;
  BuildMenu();
  EXPECT_FALSE(Item("&Print Current Page...")->isEnabled());
  host.printable = true;
  menu->UpdateStates();
  EXPECT_TRUE(Item("&Print Current Page...")->isEnabled());
}

TEST_F(MenuTest, ShortcutRunsItsCommandFromTheKeyboard) {
  BuildMenu();
  // Qt runs a window's shortcuts while that window is active, so it has to be shown and activated
  // before the key is sent.
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(host.commands, std::vector<std::string>{"exit"});
}

// Adds a tool bar to the menu fixture. The images are declared before the tool bar and so outlive
// it.
class ToolBarTest : public MenuTest {
 protected:
  cuiToolBar& BuildToolBar(const char* name = "GI_ToolBar_Main") {
    // Each image is filled with a red of 16 times its index, so one pixel tells which image a
    // button got. Index 12 gives 192, still within a colour's range.
    for (int i = 0; i < 13; ++i) {
      QPixmap p(16, 16);
      p.fill(QColor(i * 16, 0, 0));
      images.Add(QIcon(p));
    }
    tool_bar =
        std::make_unique<cuiToolBar>(&window, cmcGTex::Global(), Main().ActiveCell(), name, images);
    tool_bar->Build();
    return *tool_bar;
  }
  QAction* Button(const QString& tip) const {
    // Buttons() holds a null for each gap, which has to be skipped before its tip is read.
    for (QAction* b : tool_bar->Buttons())
      if (b && b->toolTip() == tip) return b;
    return nullptr;
  }

  QtImageList images{16, 16};
  std::unique_ptr<cuiToolBar> tool_bar;
};

TEST_F(ToolBarTest, ButtonsInLineOrderWithGapsAndTheirImages) {
  BuildToolBar();
  const std::vector<QAction*>& buttons = tool_bar->Buttons();
  ASSERT_EQ(buttons.size(), 12u);
  EXPECT_EQ(buttons[0]->toolTip(), "New (Ctrl+N)");
  EXPECT_EQ(buttons[3], nullptr);
  EXPECT_EQ(buttons[8], nullptr);
  EXPECT_EQ(buttons[11]->toolTip(), "Radio information");
  ASSERT_EQ(tool_bar->Rows().size(), 1u);
  // A gap takes an index in both lists: null in Buttons(), a separator among the row's actions.
  // That is why the button after the gap at 3 is at 4.
  const QList<QAction*> shown = tool_bar->Rows()[0]->actions();
  ASSERT_EQ(shown.size(), 12);
  EXPECT_TRUE(shown[3]->isSeparator());
  EXPECT_EQ(shown[4], Button("Use port COM1"));
  const QImage image = Button("Read from radio")->icon().pixmap(16, 16).toImage();
  // A red of 7 * 16 = 112 means image 7.
  EXPECT_EQ(image.pixelColor(0, 0), QColor(7 * 16, 0, 0));
}

TEST_F(ToolBarTest, SlashStartsANewRowOfButtons) {
  UseOverlay(
      "#B_BasicCell\n{(%CT_Null.)}\n#B_Body\n"
      "{(%CL_Menu_File_New)(ImageIndex=0)}New\n/"
      "\n{(%CL_Menu_File_Open)(ImageIndex=1)}Open\n#End\n");
  BuildToolBar("B");
  ASSERT_EQ(tool_bar->Rows().size(), 2u);
  // Each row is a tool bar of its own, and the break before the second one puts it on a new line
  // of the window.
  EXPECT_TRUE(window.toolBarBreak(tool_bar->Rows()[1]));
  EXPECT_EQ(tool_bar->Rows()[1]->actions().value(0), Button("Open"));
}

TEST_F(ToolBarTest, PressedStateComesFromTheHandlerAndNotFromTheClick) {
  Settings().ComPort = 2;
  BuildToolBar();
  tool_bar->UpdateStates();
  EXPECT_TRUE(Button("Use port COM2")->isChecked());
  EXPECT_FALSE(Button("Use port COM4")->isChecked());
  EXPECT_FALSE(Button("New (Ctrl+N)")->isChecked());

  // The click sets the port, but the button stays up: the recording host notes the refresh without
  // doing it. UpdateStates then presses COM4 and releases COM2 from the setting.
  Button("Use port COM4")->trigger();
  EXPECT_EQ(Settings().ComPort, 4);
  EXPECT_EQ(host.commands, std::vector<std::string>{"refresh tool bar"});
  EXPECT_FALSE(Button("Use port COM4")->isChecked());
  tool_bar->UpdateStates();
  EXPECT_TRUE(Button("Use port COM4")->isChecked());
  EXPECT_FALSE(Button("Use port COM2")->isChecked());

  Button("Read from radio")->trigger();
  EXPECT_EQ(host.commands.back(), "clone read");
  EXPECT_FALSE(Button("Read from radio")->isChecked());
}

TEST_F(ToolBarTest, HiddenToolBarHidesEveryRow) {
  BuildToolBar();
  // A child of a hidden window counts as not visible, so without this the last check could not
  // pass.
  window.show();
  tool_bar->SetVisible(false);
  EXPECT_FALSE(tool_bar->Rows()[0]->isVisible());
  tool_bar->SetVisible(true);
  EXPECT_TRUE(tool_bar->Rows()[0]->isVisible());
}

}  // namespace
