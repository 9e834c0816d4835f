// The Qt message box, pacer, file dialogs, screen and busy cursor, each driven
// through its real Qt object on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "platform/qt/QtBusyCursor.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPacer.h"
#include "platform/qt/QtScreen.h"
#include "qt/QtTestSupport.h"

namespace {

using Answer = MessageBox::Answer;
using Buttons = MessageBox::Buttons;
using Icon = MessageBox::Icon;

// The tests on this fixture drive real Qt objects. Where a call blocks in a modal window, the
// reaction is handed to WhenModalOpens beforehand, since the test gets control back after the
// window has closed.
class PlatformServicesTest : public QtTest {};

struct BoxCase {
  Buttons buttons;
  // The button to click, which must be one that the row's buttons put into the box, because
  // button() gives null for others.
  QMessageBox::StandardButton press;  // NoButton: the box is closed with Escape
  Answer answer;
};

TEST_F(PlatformServicesTest, MessageBoxAnswersTheButtonPressedAndCancelOnEscape) {
  // Escape has to give an answer that the box can give: Cancel where there is such a button,
  // otherwise No for Yes/No, and Ok where that is the one button.
  const BoxCase cases[] = {
      {Buttons::Ok, QMessageBox::Ok, Answer::Ok},
      {Buttons::Ok, QMessageBox::NoButton, Answer::Ok},
      {Buttons::OkCancel, QMessageBox::Ok, Answer::Ok},
      {Buttons::OkCancel, QMessageBox::NoButton, Answer::Cancel},
      {Buttons::YesNo, QMessageBox::No, Answer::No},
      {Buttons::YesNo, QMessageBox::NoButton, Answer::No},
      {Buttons::YesNoCancel, QMessageBox::Yes, Answer::Yes},
      {Buttons::YesNoCancel, QMessageBox::No, Answer::No},
      {Buttons::YesNoCancel, QMessageBox::NoButton, Answer::Cancel},
  };
  QtMessageBox messages;
  for (const BoxCase& c : cases) {
    // Registered before Show, which waits for the answer. The case is captured by reference, which
    // holds because the box is answered within the same pass of the loop.
    WhenModalOpens([&c](QWidget& shown) {
      auto& box = static_cast<QMessageBox&>(shown);
      if (c.press == QMessageBox::NoButton)
        QTest::keyClick(&box, Qt::Key_Escape);
      else
        box.button(c.press)->click();
    });
    EXPECT_EQ(messages.Show(nullptr, "Save?", "Title", Icon::Warning, c.buttons), c.answer)
        << static_cast<int>(c.buttons) << " " << c.press;
  }
}

TEST_F(PlatformServicesTest, MessageBoxBelongsToItsOwnersWindowWithCaptionIconAndPlainText) {
  QMainWindow app_window;
  QWidget other_window;
  // A child deep in a window may be passed as owner. The box is then expected to belong to the
  // window around it, other_window, and not to the child.
  QWidget* inside = new QWidget(&other_window);
  QtMessageBox messages(&app_window);

  // Without an owner the box falls back to the window given to the constructor.
  auto box =
      messages.Make(nullptr, "a <b>bold</b>\nline", "Caption", Icon::Error, Buttons::OkCancel);
  EXPECT_EQ(box->parentWidget(), &app_window);
  EXPECT_EQ(box->windowTitle(), "Caption");
  // The tags must come out as typed. With Qt's automatic format the text could be taken for rich
  // text, so the plain format is checked as well.
  EXPECT_EQ(box->text(), "a <b>bold</b>\nline");
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Ok));

  auto owned = messages.Make(inside, "x", "y", Icon::Question, Buttons::YesNoCancel);
  EXPECT_EQ(owned->parentWidget(), &other_window);
  EXPECT_EQ(owned->icon(), QMessageBox::Question);
  EXPECT_EQ(owned->defaultButton(), owned->button(QMessageBox::Yes));
  ExpectDialogDecorations(*owned);
  owned->show();  // the platform window takes the decorations as they stand
  EXPECT_TRUE(QTest::qWaitForWindowExposed(owned.get()));
  ExpectDialogDecorations(*owned);
  SaveScreenshot(*owned, "message-box-decorations");
  owned->hide();
}

TEST_F(PlatformServicesTest, PacerRunsEachTimerOnTheEventLoopUntilStopped) {
  QtPacer pacing;
  int fast = 0, once = 0;
  const int fast_id = pacing.StartTimer(5, [&] { ++fast; });
  int once_id = 0;
  // The callback captures once_id by reference, because the number is known when StartTimer has
  // returned. The timer first fires in the event loop, so by then the id is set; a call made
  // inside StartTimer would still see 0.
  once_id = pacing.StartTimer(0, [&] {
    ++once;
    pacing.StopTimer(once_id);  // from inside its own call
  });
  EXPECT_GT(fast_id, 0);
  EXPECT_NE(fast_id, once_id);
  EXPECT_EQ(fast + once, 0);  // nothing before the event loop runs
  EXPECT_TRUE(WaitFor([&] { return fast >= 3; }));
  // An interval of 0 fires as often as the loop comes round, so without the stop from inside its
  // own call this count would be far above 1 by the third fast tick.
  EXPECT_EQ(once, 1);
  EXPECT_EQ(pacing.ActiveTimers(), 1);
  pacing.StopTimer(fast_id);
  pacing.StopTimer(fast_id);  // again: ignored
  const int stopped_at = fast;
  // The condition is never true, so this runs the event loop for the whole wait. At an interval of
  // 5, a timer still alive would tick several times within 30.
  WaitFor([] { return false; }, 30);
  EXPECT_EQ(fast, stopped_at);
  EXPECT_EQ(pacing.ActiveTimers(), 0);
}

// Supplies a request that points at the test's temporary folder and a way to fill in the dialog.
// TypeAndAccept must come before the call that opens the dialog, because that call returns after
// the dialog has closed.
class FileDialogsTest : public QtTest {
 protected:
  // Two semicolons separate the filters, so this text stands for two of them. Tests that need a
  // title or a proposed name set it on their own copy.
  FileDialogs::Request Request() const {
    return {"zcf", "QX-48DN clone files (*.zcf *.ZCF);;All files (*)", "", temp.Path(), ""};
  }
  // Types name into the dialog that opens next and accepts it.
  static void TypeAndAccept(const QString& name) {
    // The name is captured by value, because the dialog opens after this function has returned and
    // its argument may be gone.
    WhenModalOpens([name](QWidget& shown) {
      auto& dialog = static_cast<QFileDialog&>(shown);
      // This is the object name of the line edit in Qt's own file dialog. A native dialog would
      // have no such child, and findChild would give null.
      dialog.findChild<QLineEdit*>("fileNameEdit")->setText(name);
      QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
  }
  // Declared before dialogs, which keeps its address, so that it is destroyed after it.
  QWidget owner;
  QtFileDialogs dialogs{&owner};
};

TEST_F(FileDialogsTest, DialogsTakeFilterExtensionFolderAndProposedName) {
  FileDialogs::Request request = Request();
  request.file_name = "Radio 7.zcf";
  auto save = dialogs.Make(request, true);
  EXPECT_EQ(save->parentWidget(), &owner);
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(save->nameFilters(),
            QStringList({"QX-48DN clone files (*.zcf *.ZCF)", "All files (*)"}));
  EXPECT_EQ(save->defaultSuffix(), "zcf");
  EXPECT_EQ(save->directory().absolutePath(), QString::fromStdString(temp.Path()));
  EXPECT_EQ(QFileInfo(save->selectedFiles().value(0)).fileName(), "Radio 7.zcf");
  auto open = dialogs.Make(request, false);
  EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
  // Kept as the reference for a request without a title, so the test does not depend on the
  // wording or language of Qt's own title.
  const QString platform_title = open->windowTitle();
  request.title = "Compare with File";
  EXPECT_EQ(dialogs.Make(request, false)->windowTitle(), "Compare with File");
  // An empty title must leave the dialog's own title in place and not blank it.
  request.title.clear();
  EXPECT_EQ(dialogs.Make(request, false)->windowTitle(), platform_title);
}

TEST_F(FileDialogsTest, SaveAddsTheDefaultExtensionAndOpenFindsTheFile) {
  TypeAndAccept("backup");
  // No extension was typed, so the default one is added: "backup" becomes "backup.zcf".
  EXPECT_EQ(dialogs.SaveFile(Request()), temp.File("backup.zcf"));
  // Opening accepts existing files, so the file has to be there before the dialog is confirmed.
  // Saving above needed none.
  temp.Write("radio.zcf", "x");
  TypeAndAccept("radio.zcf");
  EXPECT_EQ(dialogs.OpenFile(Request()), temp.File("radio.zcf"));
}

TEST_F(FileDialogsTest, CancelAnswersNothing) {
  WhenModalOpens([](QWidget& shown) { static_cast<QFileDialog&>(shown).reject(); });
  // A cancelled dialog gives no value at all, which callers can tell from a path.
  EXPECT_EQ(dialogs.OpenFile(Request()), std::nullopt);
}

TEST_F(PlatformServicesTest, CentreOverStaysInsideTheWorkArea) {
  const datRect area = QtWorkArea(nullptr);
  // The control below starts 100 in and is 200 wide, so it needs a work area of more than 300 to
  // leave room.
  ASSERT_GT(area.Width(), 300);
  QWidget control;
  control.setGeometry(area.left + 100, area.top + 100, 200, 100);
  control.show();
  QWidget window;
  window.resize(100, 50);
  QtCentreOver(window, control);
  const datRect control_rect = QtScreenRect(&control);
  const datRect placed = QtScreenRect(&window);
  // Half of the spare width goes on each side: a window 100 wide over a control 200 wide starts 50
  // to the right of it.
  EXPECT_EQ(placed.left, control_rect.left + (control_rect.Width() - placed.Width()) / 2);
  EXPECT_EQ(placed.top, control_rect.top + (control_rect.Height() - placed.Height()) / 2);

  // The control's centre is now 50 past the right edge and 30 past the bottom, so a centred window
  // would lie off the screen and has to be pushed back against both edges.
  control.move(area.right - 50, area.bottom - 20);  // mostly off the screen
  QtCentreOver(window, control);
  const datRect corner = QtScreenRect(&window);
  EXPECT_EQ(corner.right, area.right);
  EXPECT_EQ(corner.bottom, area.bottom);
  EXPECT_EQ(QtWorkArea(&control), area);
}

TEST_F(PlatformServicesTest, BusyCursorIsAStateOverEveryWindow) {
  QtBusyCursor::Set(true);
  // Qt stacks override cursors. The second call must not push another one, or the single
  // Set(false) below would uncover a wait cursor instead of none.
  QtBusyCursor::Set(true);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_TRUE(QtBusyCursor::IsSet());
  QtBusyCursor::Set(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // Clearing a cursor that is not set must change nothing.
  QtBusyCursor::Set(false);
  EXPECT_FALSE(QtBusyCursor::IsSet());
}

}  // namespace
