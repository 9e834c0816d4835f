// The file commands, the model change and closing, through the main window's
// own menu with scripted file dialogs and message boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QSplitter>
#include <QUrl>
#include <QWindow>

#include "app/indFileHandling.h"
#include "platform/qt/QtMessageBox.h"
#include "qt/MainWindowTestSupport.h"
#include "support/CloneFiles.h"
#include "ui/qt/cuiMenu.h"

namespace {

using Answer = MessageBox::Answer;

// Drives the window through its real menu while dialogs and message boxes answer from queues.
// Answers are queued before the command that needs them, because the dialog opens and is answered
// inside trigger(). Afterwards Requests() and Boxes() show what was asked. Start() comes first in
// each test, since the helpers below use the window or the program behind it.
class MainWindowFilesTest : public MainWindowTest {
 protected:
  // Runs the menu item whose caption is text, as a click on it does.
  void Choose(const QString& text) {
    // The caption is compared exactly, with its ampersand and dots, so the Save As item is found
    // only as "Save &As...".
    for (QAction* item : window->Menu()->Items()) {
      if (item->text() == text) {
        // Triggering a disabled QAction does nothing, so without this check a test would run on as
        // if the command had been carried out. A failure here leaves only this helper, not the
        // test that called it.
        ASSERT_TRUE(item->isEnabled()) << text.toStdString();
        item->trigger();
        Settle();
        return;
      }
    }
    FAIL() << "no menu item " << text.toStdString();
  }
  // Types text into the own prefix, as Enter on its editor does.
  void SetOwnPrefix(const std::string& text) {
    // The capsule keeps a pointer to this local cell, so the cell has to live until HandleCell has
    // returned.
    cmcCellObj cell;
    cell.CellId = CL_Person_OwnPrefix;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Action = CA_Edit;
    capsule.InputKind = IK_Typed;
    capsule.InputText = text;
    Main().ActiveCell().HandleCell(capsule, false);
    // Reads the value back through the cell, so a prefix that was refused shows up here and not in
    // some later check.
    ASSERT_EQ(OwnPrefix(), text);
  }
  std::string OwnPrefix() { return Evaluate(CT_Null, CL_Person_OwnPrefix).DisplayText; }
  // The title as the desktop shows it, unsaved changes marked.
  std::string Title() const { return window->windowHandle()->title().toStdString(); }
  static std::string Titled(const std::string& name) {
    return name + " - QX-48DN Programming Software";
  }
};

// One file goes through the whole round: 321 is saved, 322 is typed and dropped by New, and
// opening the file brings 321 back. Each step builds on the state the one before it left.
TEST_F(MainWindowFilesTest, SaveAsNewAndOpenThroughTheMenu) {
  Start();
  SetOwnPrefix("321");
  EXPECT_TRUE(Main().Modified);
  EXPECT_EQ(Title(), Titled("Untitled*"));
  EXPECT_TRUE(window->isWindowModified());

  const std::string saved = temp.File("radio one.zcf");
  dialogs.QueueAnswer(saved);
  Choose("Save &As...");
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Requests()[0].default_extension, "zcf");
  EXPECT_EQ(dialogs.Requests()[0].filter, "QX-48DN clone files (*.zcf *.ZCF);;All files (*)");
  // The suggested name comes without the star of the title and without an extension, which is
  // passed separately.
  EXPECT_EQ(dialogs.Requests()[0].file_name, "Untitled");
  EXPECT_FALSE(Main().Modified);
  EXPECT_EQ(Title(), Titled("radio one.zcf"));
  EXPECT_EQ(window->StatusPanel(0)->text().toStdString(), "Saved radio one.zcf");
  EXPECT_EQ(Settings().RecentList.DisplayName(0, ""), saved);
  // Reads the file from disk and compares it with the image in memory, so the check covers what
  // was written and not just the changed title.
  cmcEeprom written;
  ReadCloneFile(saved, written);
  EXPECT_FALSE(written.Differs(Main().Radio.CurrentImage));

  SetOwnPrefix("322");
  EXPECT_EQ(Title(), Titled("radio one.zcf*"));
  // No lets New go on without saving: 322 is lost and the prefix falls back to "200", the value of
  // an unedited image.
  boxes.QueueAnswer(Answer::No);
  Choose("&New");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "The data have been changed. Save the changes to 'radio one.zcf'?");
  EXPECT_EQ(boxes.Boxes()[0].buttons, MessageBox::Buttons::YesNoCancel);
  EXPECT_EQ(OwnPrefix(), "200");
  EXPECT_EQ(Title(), Titled("Untitled"));
  EXPECT_FALSE(Main().Modified);

  dialogs.QueueAnswer(saved);
  Choose("&Open...");
  EXPECT_EQ(OwnPrefix(), "321");
  EXPECT_EQ(Title(), Titled("radio one.zcf"));
  EXPECT_EQ(window->StatusPanel(0)->text().toStdString(), "Opened radio one.zcf");
  // The dialog starts in the folder of the file saved before, although New has made the data
  // untitled in between.
  EXPECT_EQ(dialogs.Requests().back().initial_dir, temp.Path() + "/");
  EXPECT_EQ(boxes.Boxes().size(), 1u);  // nothing had changed
}

// The offscreen platform draws no window frame: the picture puts the title the
// desktop is given in a bar above the window.
void SaveWithTitleBar(QWidget& window, const std::string& path) {
  const QPixmap contents = window.grab();
  const int bar = 28;
  QPixmap framed(contents.width(), contents.height() + bar);
  framed.fill(QColor(0x30, 0x30, 0x40));
  QPainter painter(&framed);
  painter.setPen(Qt::white);
  painter.drawText(QRect(8, 0, contents.width() - 16, bar), Qt::AlignVCenter,
                   window.windowHandle()->title());
  painter.drawPixmap(0, bar, contents);
  // The painter has to let go of the pixmap before it is saved.
  painter.end();
  framed.save(QString::fromStdString(path));
}

// Qt reads "[*]" in a window title as the place for the modified mark. A file name holding the
// same three characters must come through literally, with the star added at the end only:
// "odd[*]name.zcf*".
TEST_F(MainWindowFilesTest, TheTitleMarksUnsavedChangesTheDesktopsWay) {
  Start();
  const std::string path = temp.File("odd[*]name.zcf");
  SetOwnPrefix("321");
  EXPECT_EQ(Title(), Titled("Untitled*"));
  dialogs.QueueAnswer(path);
  Choose("Save &As...");
  EXPECT_EQ(Title(), Titled("odd[*]name.zcf"));
  EXPECT_FALSE(window->isWindowModified());
  SetOwnPrefix("322");
  EXPECT_EQ(Title(), Titled("odd[*]name.zcf*"));
  SaveWithTitleBar(*window, BuildDir() + "/title-modified.png");
  // The close question stays: a modified window asks before it closes.
  boxes.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(window->close());
  EXPECT_EQ(boxes.Boxes().back().text,
            "The data have been changed. Save the changes to 'odd[*]name.zcf'?");
  // 322 was the only difference from the saved file, so going back to 321 leaves the data as they
  // were saved.
  SetOwnPrefix("321");
  Main().CheckModified();
}

// The file to open is chosen first, then the save question comes. Yes on untitled data leads to a
// Save As dialog, and cancelling that one must stop the open as well. The other file holds the
// reference image, so a prefix of "200" here would mean that it was opened after all.
TEST_F(MainWindowFilesTest, SaveQuestionCancelledByItsSaveAsDialogCancelsTheOpen) {
  Start();
  cmcEeprom other;
  other.Assign(Main().Radio.ReferenceImage);
  const std::string path = temp.File("other.zcf");
  WriteCloneFile(path, other);
  SetOwnPrefix("321");
  dialogs.QueueAnswer(path);          // the file to open
  dialogs.QueueAnswer(std::nullopt);  // the Save As dialog of the question: cancelled
  boxes.QueueAnswer(Answer::Yes);
  Choose("&Open...");
  EXPECT_EQ(dialogs.Requests().size(), 2u);
  EXPECT_EQ(OwnPrefix(), "321");
  EXPECT_TRUE(Main().IsUntitled());
  EXPECT_TRUE(Main().Modified);
}

TEST_F(MainWindowFilesTest, RecentFileReopensFromTheMenu) {
  Start();
  const std::string path = temp.File("kept.zcf");
  SetOwnPrefix("250");
  dialogs.QueueAnswer(path);
  Choose("Save &As...");
  // No answer is queued: the data were just saved, so New has nothing to ask.
  Choose("&New");
  // Choose triggers items without opening the menu, so the entries are brought up to date by hand
  // before the recent file is looked for.
  window->Menu()->UpdateStates();
  Choose("&1 kept.zcf");
  EXPECT_EQ(OwnPrefix(), "250");
  EXPECT_EQ(Title(), Titled("kept.zcf"));
}

// File names are UTF-8 and the overlay's texts Latin-1: where the two meet,
// each is taken by its own encoding, so a name beyond ASCII reads as it is.
TEST_F(MainWindowFilesTest, ANameBeyondAsciiReadsAsItIsInTheTitleTheSaveQuestionAndTheRecentFiles) {
  Start();
  // The bytes C3 BC are a single character in UTF-8 but would read as two in Latin-1, so a name
  // taken by the wrong encoding differs from the expected one.
  const QString name = QString::fromUtf8("Z\xC3\xBCrich Funk.zcf");
  SetOwnPrefix("321");
  dialogs.QueueAnswer(temp.File(name.toStdString()));
  Choose("Save &As...");
  EXPECT_EQ(Title(), Titled(name.toStdString()));
  EXPECT_EQ(window->StatusPanel(0)->text(), "Saved " + name);

  SetOwnPrefix("322");
  boxes.QueueAnswer(Answer::Cancel);
  Choose("&New");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  const MessageBox::Buttons buttons = boxes.Boxes()[0].buttons;
  // The scripted boxes record only the raw text. Building the real Qt box from it, without running
  // it, also checks the conversion to the text a user reads.
  const auto shown = QtMessageBox().Make(nullptr, boxes.Boxes()[0].text, boxes.Boxes()[0].caption,
                                         MessageBox::Icon::Warning, buttons);
  EXPECT_EQ(shown->text().toStdString(),
            "The data have been changed. Save the changes to '" + name.toStdString() + "'?");

  window->Menu()->UpdateStates();
  QStringList captions;
  for (QAction* item : window->Menu()->Items()) captions << item->text();
  EXPECT_TRUE(captions.contains("&1 " + name)) << captions.join(" | ").toStdString();
}

// Cancel has to leave the model, the edit and the tree alone. Ok then drops the edit: the data
// become untitled and equal to the reference image of the new model, so nothing counts as
// modified.
TEST_F(MainWindowFilesTest, ModelChangeAsksAndCancelChangesNothing) {
  Start();
  SetOwnPrefix("321");
  const std::string root = TreeView().topLevelItem(0)->text(0).toStdString();
  boxes.QueueAnswer(Answer::Cancel);
  Choose("&MPT 1343 Numbering");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Warning);
  EXPECT_EQ(boxes.Boxes()[0].buttons, MessageBox::Buttons::OkCancel);
  EXPECT_EQ(Main().Radio.ModelIsCps, 1);
  EXPECT_EQ(OwnPrefix(), "321");
  EXPECT_TRUE(Main().Modified);
  EXPECT_EQ(TreeView().topLevelItem(0)->text(0).toStdString(), root);

  boxes.QueueAnswer(Answer::Ok);
  Choose("&MPT 1343 Numbering");
  EXPECT_EQ(Main().Radio.ModelIsCps, 0);
  EXPECT_FALSE(Main().Modified);
  EXPECT_TRUE(Main().IsUntitled());
  EXPECT_FALSE(Main().Radio.CurrentImage.Differs(Main().Radio.ReferenceImage));
  EXPECT_EQ(TreeView().topLevelItem(0)->text(0), "QX-48DN (MPT 1343)");
  EXPECT_NE(NodeOf("GI_Page_Person_Mpt"), nullptr);
}

TEST_F(MainWindowFilesTest, ClosingWithUnsavedChangesAsksAndStoresTheWindow) {
  // The settings are filled before Start(), as the window takes its splitter position from them
  // when it is built.
  Prepare().SplitterPosition = 230;
  Start();
  SetOwnPrefix("321");
  boxes.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "The data have been changed. Save the changes to 'Untitled'?");

  window->move(40, 30);
  window->resize(640, 480);
  // Lets the move and resize events arrive before the close stores the bounds.
  Settle();
  boxes.QueueAnswer(Answer::No);
  EXPECT_TRUE(window->close());
  // Compared with where the window really is and not with 40 and 30, since a platform may place a
  // window differently from what was asked.
  EXPECT_EQ(Settings().WindowLeft, window->x());
  EXPECT_EQ(Settings().WindowTop, window->y());
  EXPECT_EQ(Settings().WindowWidth, 640);
  EXPECT_EQ(Settings().WindowHeight, 480);
  EXPECT_EQ(Settings().SplitterPosition, 230);
  EXPECT_EQ(Settings().ModelType, 1);
  // A closed window no longer stands as the program's view, so nothing can be sent to it through
  // there.
  EXPECT_EQ(Main().View(), nullptr);
}

// A disabled window refuses to close before any question is asked, even though the data have
// changed. Once it is enabled again, Exit asks and closes as usual.
TEST_F(MainWindowFilesTest, ClosingIsRefusedWhileTheWindowIsDisabled) {
  Start();
  SetOwnPrefix("321");
  window->setEnabled(false);
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(boxes.Boxes().empty());
  window->setEnabled(true);
  boxes.QueueAnswer(Answer::No);
  Choose("E&xit");
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowFilesTest, DroppedCloneFileOpensAfterTheSaveQuestion) {
  Start();
  cmcEeprom dropped_image;
  dropped_image.Assign(Main().Radio.ReferenceImage);
  const std::string path = temp.File("dropped.ZCF");
  WriteCloneFile(path, dropped_image);
  const std::string text = temp.Write("notes.txt", "not a clone file");
  SetOwnPrefix("321");

  // Returns whether the window accepted the drag. As on a real desktop, the drop is sent only
  // after an accepted enter event. Both events point to the local mime data, so they are delivered
  // before it goes out of scope.
  auto drop = [&](const std::string& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    const QPoint at = window->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &dropped);
    Settle();
    return true;
  };
  // Refused on entering, before any save question; that is why a single box is counted below, the
  // one for the clone file.
  EXPECT_FALSE(drop(text));
  boxes.QueueAnswer(Answer::No);
  EXPECT_TRUE(drop(path));
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(Main().FileName, path);
  EXPECT_EQ(OwnPrefix(), "200");
}

}  // namespace
