// A page change that lands while one of the page's editors or popups is open:
// the page stays until the window closes, its answer reaches the image, and
// only then the tree's page opens.
#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <cstdlib>
#include <cstring>

#include "cells/DisplayFont.h"
#include "editors/qt/cuiCEdit.h"
#include "editors/qt/cuiEditorPopupService.h"
#include "editors/qt/cuiFText.h"
#include "platform/RecordingCanvas.h"
#include "qt/MainWindowTestSupport.h"
#include "support/CloneFiles.h"
#include "ui/qt/cuiFlector.h"

namespace {

// Drives the whole main window with keys and clicks to test what happens when something must wait
// for an open editor, popup or menu. Most tests select another page in the tree, open the window
// before the change delay ends, let the delay run out and check that the old page still shows.
// They then give the answer, look for it in the image or in the cell's text, and wait for the
// selected page. One test puts a file to open in place of the page change.
class PageChangeWaitTest : public MainWindowTest {
 protected:
  void StartWithEditors(bool cps = true) {
    Start(cps);
    // Made after Start, because it takes the tool bar images from the window. As a member of this
    // class it is also destroyed before the base destructor resets the window.
    popups = std::make_unique<cuiEditorPopupService>(cmcGTex::Global(), Main().ActiveCell(),
                                                     &Settings().FontSizePercentage,
                                                     window->ToolBarImages());
  }
  // Runs the event loop until the tree's change delay has run out twice over.
  static void LetChangeDelayPass() {
    // The delay is read from the overlay, so the wait follows it: a delay of 200 would give 2 *
    // 200 + 50 = 450 ms.
    const int delay = std::atoi(cmcGTex::Global().GetText("GI_Sys_TreeChangeDelay", 0).c_str());
    QTest::qWait(2 * delay + 50);
  }
  // Selects the page in the tree; the page shown stays for the change delay.
  void SelectInTree(const std::string& name) {
    // Unlike OpenPage this does not wait, so the caller must open its popup before the delay ends.
    // A failed assertion here leaves this helper, not the test that called it.
    QTreeWidgetItem* node = NodeOf(name);
    ASSERT_NE(node, nullptr) << name;
    TreeView().setCurrentItem(node);
  }
  static cuiCEdit* OpenEditor() {
    // The editor is a top-level window of its own, so it is searched for among those; null means
    // that none is visible.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* editor = dynamic_cast<cuiCEdit*>(w); editor && editor->isVisible()) return editor;
    return nullptr;
  }
  // Draws the cell on a recording canvas and returns the text drawn. It reads whichever page is
  // showing, so a test first makes sure that this is the page it means.
  std::string TextAt(cuiCellPos cell) {
    RecordingCanvas canvas;
    return Sheet()->Core().DrawCell(cell.col, cell.row, {0, 0, 100, 20}, canvas).text;
  }
  // Copies the character's record out of the image, so that a copy taken before an edit can be
  // compared with one taken after. Records follow each other: index 2 starts two record sizes past
  // the offset.
  std::vector<uint8_t> UserCharacter(int32_t index) {
    const uint8_t* record = Main().Radio.CurrentImage.Data() + DisplayFont::kUserPatternOffset +
                            index * DisplayFont::kRecordSize;
    return {record, record + DisplayFont::kRecordSize};
  }

  std::unique_ptr<cuiEditorPopupService> popups;
};

// The name ends up in the test's name and in the screenshot's, so it must keep to letters, digits
// and underscores.
struct EditorClosing {
  const char* name;
  bool ok;  // OK hands the dots back; Escape gives no answer
};

class CharacterEditorPageChangeTest : public PageChangeWaitTest,
                                      public ::testing::WithParamInterface<EditorClosing> {};

// Up in the tree on "User characters", Tab to its sheet and Enter on the
// character open the editor before the tree's delayed page change lands.
TEST_P(CharacterEditorPageChangeTest, ThePageWaitsForTheEditorOpenedJustBeforeItsChange) {
  StartWithEditors();
  cuiSheet& page = OpenPage("GI_Page_Pcg");
  TreeView().setFocus();
  // The item above is the page "GI_Page_SysMes_UserSet", which the end of the test expects. From
  // this key on the change delay is running.
  Key(Qt::Key_Up);
  Key(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), &page.Grid());
  const cuiCellPos at = page.Current();
  // The character's index is the Row of the cell object, not the row of the grid.
  const int32_t character = page.Core().Model().Cell(at.col, at.row).Row;
  const std::vector<uint8_t> before = UserCharacter(character);
  Key(Qt::Key_Return);
  // A QPointer turns null when the editor is deleted, so the later checks can tell that it has
  // gone without touching freed memory.
  QPointer<cuiCEdit> editor(OpenEditor());
  ASSERT_FALSE(editor.isNull());
  LetChangeDelayPass();

  EXPECT_TRUE(Showing("GI_Page_Pcg")) << "the page went while its editor was open";
  ASSERT_FALSE(editor.isNull());
  EXPECT_FALSE(window->isEnabled());
  // Three pixels in from the corner, so that the click lands inside the dot and not on its edge.
  const datRect dot = editor->Dots().DotRect(0, 0);
  QTest::mouseClick(&editor->GridBox(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(dot.left + 3, dot.top + 3));
  SaveScreenshot(*editor, std::string("cedit-page-change-") + GetParam().name);
  QTest::keyClick(editor.data(), GetParam().ok ? Qt::Key_Return : Qt::Key_Escape);
  Settle();

  EXPECT_TRUE(editor.isNull());
  EXPECT_TRUE(window->isEnabled());
  // One check for both closings: the record must differ after OK and be unchanged after Escape.
  EXPECT_EQ(UserCharacter(character) != before, GetParam().ok);
  EXPECT_TRUE(WaitFor([&] { return Showing("GI_Page_SysMes_UserSet"); }));
  // The user had tabbed from the tree to the sheet, so the page that opens late must have the
  // focus in its grid too.
  EXPECT_TRUE(Sheet()->Grid().hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Closings, CharacterEditorPageChangeTest,
                         ::testing::Values(EditorClosing{"escape", false},
                                           EditorClosing{"ok", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageChangeWaitTest, TheTextTypedIntoThePopupReachesThePageThatWaitedForIt) {
  StartWithEditors();
  cuiSheet& page = OpenPage("GI_Page_SysMes_Call");
  page.GotoCell(CT_Null, CL_SysMes_Ringing, 0);
  page.Grid().setFocus();
  SelectInTree("GI_Page_SysMes_Status");
  // The first letter opens the popup and is also kept as its text; "ing" below completes the word.
  QTest::keyClicks(&page.Grid(), "R");
  QPointer<cuiFText> popup(dynamic_cast<cuiFText*>(QApplication::activePopupWidget()));
  ASSERT_FALSE(popup.isNull());
  LetChangeDelayPass();

  EXPECT_TRUE(Showing("GI_Page_SysMes_Call")) << "the page went while its text popup was open";
  ASSERT_FALSE(popup.isNull());
  QTest::keyClicks(&popup->EditLine(), "ing");
  SaveScreenshot(*window, "ftext-page-change");
  QTest::keyClick(&popup->EditLine(), Qt::Key_Return);
  Settle();

  std::vector<uint8_t> slot(4);
  // Four bytes are enough for "Ring"; what follows them in the slot is not checked.
  Main().Radio.CurrentImage.GetBlock(0x1225, slot.data(), 4);  // slot 20, Ringing
  EXPECT_EQ(slot, (std::vector<uint8_t>{'R', 'i', 'n', 'g'}));
  EXPECT_TRUE(WaitFor([&] { return Showing("GI_Page_SysMes_Status"); }));
}

TEST_F(PageChangeWaitTest, ThePickOfTheSelectorReachesThePageThatWaitedForIt) {
  StartWithEditors();
  cuiSheet& page = OpenPage("GI_Page_UserSet");
  page.GotoCell(CT_Null, CL_Set_Backlight, 0);
  page.Grid().setFocus();
  const cuiCellPos backlight = page.Current();
  // The text before the pick; the test asks for a different one afterwards, whatever the next
  // choice is called.
  const std::string before = TextAt(backlight);
  SelectInTree("GI_Page_Pcg");
  Key(Qt::Key_Return);
  QPointer<cuiFlector> selector(cuiFlector::Current());
  ASSERT_FALSE(selector.isNull());
  LetChangeDelayPass();

  EXPECT_TRUE(Showing("GI_Page_UserSet")) << "the page went while its selector was open";
  ASSERT_FALSE(selector.isNull());
  QTest::keyClick(&selector->Sheet().Grid(), Qt::Key_Down);
  SaveScreenshot(*window, "selector-page-change");
  QTest::keyClick(&selector->Sheet().Grid(), Qt::Key_Return);
  Settle();

  EXPECT_TRUE(selector.isNull() || !selector->isVisible());
  // Stops the test if the page has already changed, as TextAt would then read a cell of another
  // page.
  ASSERT_TRUE(Showing("GI_Page_UserSet"));
  EXPECT_NE(TextAt(backlight), before);
  EXPECT_TRUE(WaitFor([&] { return Showing("GI_Page_Pcg"); }));
}

// A file handed in (from a second start or a drop) waits for the popup too:
// opening it would take the page from under the popup.
TEST_F(PageChangeWaitTest, AFileHandedInWhileASelectorIsOpenWaitsForIt) {
  StartWithEditors();
  cuiSheet& page = OpenPage("GI_Page_UserSet");
  page.GotoCell(CT_Null, CL_Set_Backlight, 0);
  page.Grid().setFocus();
  const std::string path = temp.File("handed.zcf");
  WriteCloneFile(path, Main().Radio.ReferenceImage);
  Key(Qt::Key_Return);
  QPointer<cuiFlector> selector(cuiFlector::Current());
  ASSERT_FALSE(selector.isNull());
  window->OpenWhenFree(path);
  LetChangeDelayPass();

  // Still untitled means that the file has not been opened yet.
  EXPECT_TRUE(Main().IsUntitled()) << "the file opened while the selector was open";
  ASSERT_FALSE(selector.isNull());
  EXPECT_TRUE(selector->isVisible());
  QTest::keyClick(&selector->Sheet().Grid(), Qt::Key_Escape);
  Settle();
  pacer.RunFor(100);  // the controller's tick opens what waited
  EXPECT_EQ(Main().FileName, path);
}

TEST_F(PageChangeWaitTest, ThePickOfTheContextMenuActsOnThePageThatWaitedForIt) {
  StartWithEditors(false);
  cuiSheet& page = OpenPage("GI_Page_Conv");
  page.Grid().setFocus();
  page.Grid().MoveColRow({1, 1});
  // Enters the value in column 1, row 1, as the source that Carry Down copies to the row below.
  Type("455");
  Key(Qt::Key_Return);
  SelectInTree("GI_Page_Pcg");
  // Sent as the keyboard's menu key would send it. sendEvent delivers it directly, so the menu can
  // be checked right after.
  QContextMenuEvent menu_key(QContextMenuEvent::Keyboard, QPoint(0, 0),
                             page.Grid().mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(&page.Grid(), &menu_key);
  QPointer<QMenu> menu(page.ContextMenu());
  ASSERT_FALSE(menu.isNull());
  ASSERT_TRUE(menu->isVisible());
  LetChangeDelayPass();

  EXPECT_TRUE(Showing("GI_Page_Conv")) << "the page went while its context menu was open";
  ASSERT_FALSE(menu.isNull());
  SaveScreenshot(*window, "context-menu-page-change");
  QAction* carry = nullptr;
  for (QAction* a : menu->actions())
    if (a->text() == "Carry &Down (Ctrl+Down)") carry = a;
  ASSERT_NE(carry, nullptr);
  // Triggering the action from code does not close the menu as a click would, so it is hidden by
  // hand to let the waiting page change go on.
  carry->trigger();
  menu->hide();
  Settle();

  ASSERT_TRUE(Showing("GI_Page_Conv"));
  EXPECT_EQ(TextAt({1, 2}), "455.00000");
  EXPECT_TRUE(WaitFor([&] { return Showing("GI_Page_Pcg"); }));
}

}  // namespace
