// Where the keyboard focus goes after the main window's commands and its
// boxes and editors, and which windows belong to the main window: its dialogs
// stay above it, the comparison is a window of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>
#include <functional>

#include "app/edit/qt/indEditWindowing.h"
#include "app/exchange/qt/indCompareWindow.h"
#include "app/qt/indAboutBox.h"
#include "app/qt/indWindowImages.h"
#include "editors/qt/cuiCEdit.h"
#include "editors/qt/cuiEditorPopupService.h"
#include "qt/MainWindowTestSupport.h"
#include "support/CloneFiles.h"
#include "ui/qt/cuiMenu.h"

namespace {

// Runs the real main window through its menu commands, dialogs and editors and checks which widget
// holds the focus afterwards and how the windows belong together. Choose triggers a menu item, and
// Focused lets a closed page reopen before it reads the focus. File dialogs are answered from a
// queue, so an answer has to be queued before the command that asks for it. Windows that close
// themselves are held in a QPointer, which turns null when they are destroyed.
class WindowFocusTest : public MainWindowTest {
 protected:
  void StartWithEditors() {
    Start();
    // Without a delay a page opens as soon as its node is selected, and no test has to wait for
    // it.
    window->Tree()->SetChangeDelay(0);
    // Created after Start because it borrows the window's tool bar images.
    popups = std::make_unique<cuiEditorPopupService>(cmcGTex::Global(), Main().ActiveCell(),
                                                     &Settings().FontSizePercentage,
                                                     window->ToolBarImages());
  }
  void Choose(const QString& text) {
    window->Menu()->UpdateStates();  // as opening the menu does
    for (QAction* item : window->Menu()->Items()) {
      // The text must match in full, with its ampersand and dots, as in "Save &As...". A caption
      // that is not found fails the test and does not pass silently.
      if (item->text() == text) {
        item->trigger();
        Settle();
        return;
      }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
  }
  // The page's grid or the tree has the focus, and the page shows after the
  // tick that opens a closed page.
  QWidget* Focused() {
    pacer.RunFor(50);
    Settle();
    // Asks the window for its own focus widget, which Qt remembers even while the window is not
    // the active one.
    return window->focusWidget();
  }
  static cuiCEdit* OpenEditor() {
    // A dialog with a parent is still a top-level widget in Qt's list. The visibility check passes
    // over editors that are closed but not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* editor = dynamic_cast<cuiCEdit*>(w); editor && editor->isVisible()) return editor;
    return nullptr;
  }
  // A dialog of the main window: its child, transient for it on screen.
  void ExpectDialogOfTheWindow(QWidget& dialog) const {
    EXPECT_EQ(dialog.parentWidget(), window.get());
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    // The native window exists only once the dialog has been created on screen, so this is called
    // after it is shown; the next check needs the handle.
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->transientParent(), window->windowHandle());
  }

  std::unique_ptr<cuiEditorPopupService> popups;
};

TEST_F(WindowFocusTest, TheControlThatHadTheFocusHasItAgainAfterSaveAndTheAboutBox) {
  StartWithEditors();
  const std::string path = temp.File("kept.zcf");
  dialogs.QueueAnswer(path);
  // This first save gives the document a file name, so the plain Save below has a path and asks
  // for none.
  Choose("Save &As...");
  const struct {
    const char* action;
    std::function<void()> run;
  } actions[] = {
      {"Save", [&] { Choose("&Save"); }},
      {"Save As",
       [&] {
         dialogs.QueueAnswer(path);
         Choose("Save &As...");
       }},
      {"About box",
       [&] {
         QPointer<indAboutBox> box =
             indAboutBox::Open(Main(), window.get(), indWindowImages::ApplicationIcon());
         Settle();
         // The main window is blocked while the box is open, though Open has already returned.
         EXPECT_FALSE(window->isEnabled());
         QTest::mouseClick(&box->CloseButton(), Qt::LeftButton);
         Settle();
         EXPECT_TRUE(box.isNull());
       }},
  };
  cuiSheet& page = OpenPage("GI_Page_Conv");
  // Each action runs twice, first with the focus in the grid and then in the tree, so it must be
  // repeatable; Save As queues a new answer each time.
  for (const auto& a : actions) {
    SCOPED_TRACE(a.action);
    page.Grid().setFocus();
    a.run();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(Focused(), &Sheet()->Grid()) << "the page's grid";
    TreeView().setFocus();
    a.run();
    EXPECT_EQ(Focused(), &TreeView()) << "the tree";
  }
  SaveScreenshot(*window, "window-focus-after-save");
}

TEST_F(WindowFocusTest, AfterTheCharacterEditorsOkTheGridHasTheFocusAndDownMovesOn) {
  StartWithEditors();
  cuiSheet& page = OpenPage("GI_Page_Pcg");
  page.GotoCell(CT_CEdit, CL_Pcg, 2);
  page.Grid().setFocus();
  Key(Qt::Key_Return);
  QPointer<cuiCEdit> editor(OpenEditor());
  ASSERT_FALSE(editor.isNull());
  ExpectDialogOfTheWindow(*editor);
  EXPECT_FALSE(editor->windowFlags() & Qt::WindowMinMaxButtonsHint);
  EXPECT_FALSE(window->isEnabled());
  // Disabling the main window does not reach child widgets that are windows themselves, so the
  // editor still takes input.
  EXPECT_TRUE(editor->isEnabled());
  QTest::mouseClick(&editor->OkButton(), Qt::LeftButton);
  Settle();
  ASSERT_TRUE(editor.isNull());
  ASSERT_EQ(Focused(), &Sheet()->Grid());
  // Read only after the editor is gone, so that the step of one row comes from the Down key alone.
  const int32_t row = Sheet()->Current().row;
  QTest::keyClick(&Sheet()->Grid(), Qt::Key_Down);
  Settle();
  EXPECT_EQ(Sheet()->Current().row, row + 1);
  SaveScreenshot(*window, "window-focus-after-cedit");
}

TEST_F(WindowFocusTest, TheAboutBoxIsADialogOfTheMainWindow) {
  Start();
  QPointer<indAboutBox> box =
      indAboutBox::Open(Main(), window.get(), indWindowImages::ApplicationIcon());
  Settle();
  ExpectDialogOfTheWindow(*box);
  EXPECT_FALSE(window->isEnabled());
  EXPECT_TRUE(box->isEnabled());
  EXPECT_TRUE(box->CloseButton().isEnabled());
  SaveScreenshot(*box, "window-about-owned");
  // Closes the box without its button; the main window must be enabled again this way too.
  box->close();
  Settle();
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(WindowFocusTest, AfterOpeningAFileTheTreeHasTheFocus) {
  StartWithEditors();
  cmcEeprom other;
  other.Assign(Main().Radio.ReferenceImage);
  const std::string path = temp.File("other.zcf");
  WriteCloneFile(path, other);
  // The order matters: opening the file first puts it in the menu as entry 1, which the second way
  // then picks.
  const struct {
    const char* way;
    std::function<void()> open;
  } ways[] = {
      {"File Open",
       [&] {
         dialogs.QueueAnswer(path);
         Choose("&Open...");
       }},
      {"recent file", [&] { Choose("&1 other.zcf"); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    // Starts from the grid, so that finding the focus in the tree proves it moved.
    OpenPage("GI_Page_Conv").Grid().setFocus();
    w.open();
    EXPECT_EQ(Main().FileName, path);
    EXPECT_EQ(Focused(), &TreeView());
    EXPECT_TRUE(Showing("GI_Page_Conv"));
  }
}

TEST_F(WindowFocusTest, TheComparisonIsAWindowOfItsOwnOpenedByACompareDialog) {
  Start();
  window->Tree()->SetChangeDelay(0);
  cmcEeprom other;
  other.Assign(Main().Radio.ReferenceImage);
  const char comment[] = "FROM THE FILE   ";
  // Copies the 16 characters without the terminating zero. This one changed block is what gives
  // the comparison a line to list.
  other.SetBlock(0x240, reinterpret_cast<const uint8_t*>(comment), 16);
  const std::string path = temp.File("other.zcf");
  WriteCloneFile(path, other);
  dialogs.QueueAnswer(path);
  Choose("&Compare with File...");
  ASSERT_FALSE(dialogs.Requests().empty());
  EXPECT_EQ(dialogs.Requests().back().title, "Compare with File");
  indCompareWindow* compare = window->Edits()->CompareWindow();
  ASSERT_NE(compare, nullptr);
  // Neither a parent nor a transient parent, in contrast to the dialogs, so it is not tied to stay
  // above the main window.
  EXPECT_EQ(compare->parentWidget(), nullptr);
  EXPECT_EQ(compare->windowType(), Qt::Window);
  ASSERT_NE(compare->windowHandle(), nullptr);
  EXPECT_EQ(compare->windowHandle()->transientParent(), nullptr);
  QTreeWidgetItem* first = compare->LineOf(0);
  ASSERT_NE(first, nullptr);
  // Sends the list's own signal, as activating the line would; the page with the differing comment
  // must open with the focus in its grid.
  emit compare->List().itemActivated(first, 0);
  ASSERT_TRUE(WaitFor([&] { return Showing("GI_Page_Common"); }));
  EXPECT_EQ(Focused(), &Sheet()->Grid());
}

}  // namespace
