// The clone commands from the window's menu, against the simulated radio on
// a pseudo-terminal, in real time on Qt's event loop: the "Cloning" window of
// a read and of a write, its Cancel, and the information window.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "app/clone/qt/indWindowClone.h"
#include "app/edit/qt/indEditWindowing.h"
#include "app/exchange/qt/indCompareWindow.h"
#include "link/cmcRadioSim.h"
#include "platform/Platform.h"
#include "platform/PseudoTerminal.h"
#include "platform/SystemTickClock.h"
#include "platform/qt/QtPacer.h"
#include "qt/MainWindowTestSupport.h"
#include "ui/qt/cuiMenu.h"

namespace {

// The longest wait for a whole transfer, in milliseconds. It is a limit, not a delay: the waits
// end as soon as their condition holds.
constexpr int kTransferMs = 60000;

// Sets the main window and a simulated radio at the two ends of a pseudo-terminal. Commands are
// chosen in the menu, the transfer then runs on the event loop while the test waits for Progress
// or Idle, and the result is read from the images, the message boxes and the status bar. The
// radio's image differs from the window's, so a read leaves a visible mark.
class CloneWindowTest : public MainWindowTest {
 protected:
  CloneWindowTest() {
    // The platform keeps pointers to these two members, so the destructor has to take them back
    // before they go.
    Platform::SetClock(&clock);
    Platform::SetPacing(&qt_pacer);
    // Backups go to the test's own data folder.
    setenv("XDG_DATA_HOME", temp.File("data").c_str(), 1);
  }
  ~CloneWindowTest() override {
    // The order matters. The clone commands hold references to the window and go before it; the
    // radio goes while its line still exists. The window belongs to the base class and would
    // otherwise outlive this class's clock and pacer, so it is ended here, before both are
    // withdrawn.
    clone.reset();
    radio.reset();
    window.reset();
    Platform::SetPacing(nullptr);
    Platform::SetClock(nullptr);
    unsetenv("XDG_DATA_HOME");
  }

  // The window on COM1, which is the radio's line.
  void StartWithRadio(const cmcRadioSim::Options& options = {}) {
    // The line is opened first because its device path goes into the settings below, and those
    // have to be filled in before Start.
    EXPECT_TRUE(line.Open()) << line.Error();
    Prepare();
    Settings().ComPort = 1;
    Settings().PortDevices[1] = line.DevicePath();
    Start();
    clone =
        std::make_unique<indWindowClone>(*window, Main(), Settings(), cmcGTex::Global(), *commands);
    radio_image.Assign(Main().Radio.ReferenceImage);
    const char comment[] = "FROM THE RADIO  ";
    // The text is 14 characters and two spaces, exactly the 16 bytes written; the array's closing
    // zero is not copied.
    radio_image.SetBlock(0x240, reinterpret_cast<const uint8_t*>(comment), 16);
    radio = std::make_unique<cmcRadioSim>(line, radio_image, options);
    radio->Start();
  }
  // The text must match the item's in full, with its & and dots. An item that is not found fails
  // the test but does not end it.
  void Choose(const QString& text) {
    for (QAction* a : window->Menu()->Items())
      if (a->text() == text) return a->trigger();
    ADD_FAILURE() << "no menu item " << text.toStdString();
  }
  QWidget* Progress() const { return clone->Progress().Window(); }
  // Both the command and the manager below it must have come to rest. This also holds before a
  // command has begun, so the tests wait for the progress window first.
  bool Idle() const { return !clone->Commands().IsRunning() && !clone->Manager().IsBusy(); }
  // Found by its object name, on which the cast to QDialog relies. A window that is closed but not
  // yet deleted is not visible and counts as gone.
  static QDialog* Information() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Information" && w->isVisible()) return static_cast<QDialog*>(w);
    return nullptr;
  }

  SystemTickClock clock;
  QtPacer qt_pacer;
  PseudoTerminal line;
  cmcEeprom radio_image;
  std::unique_ptr<cmcRadioSim> radio;
  std::unique_ptr<indWindowClone> clone;
};

TEST_F(CloneWindowTest, CloneReadFromTheMenuShowsItsProgressAndTakesTheRadiosImage) {
  cmcRadioSim::Options paced;
  // Pacing makes the read last long enough for the progress window to be looked at while bytes are
  // still coming.
  paced.pace = true;
  StartWithRadio(paced);
  Choose("&Read from Radio...");
  ASSERT_TRUE(WaitFor([&] { return Progress() != nullptr; }, kTransferMs));
  EXPECT_EQ(Progress()->windowTitle(), "Cloning");
  EXPECT_FALSE(window->isEnabled());
  // A dialog of the main window, above it while the main window is disabled.
  EXPECT_EQ(Progress()->parentWidget(), window.get());
  EXPECT_EQ(Progress()->windowType(), Qt::Dialog);
  ASSERT_NE(Progress()->windowHandle(), nullptr);
  // The transient parent is what tells the window system to keep the dialog above the main window;
  // the widget's parent alone is checked above.
  EXPECT_EQ(Progress()->windowHandle()->transientParent(), window->windowHandle());
  EXPECT_TRUE(Progress()->isEnabled());
  EXPECT_NE(Progress()->findChild<QPushButton*>("CloneProgressCancel"), nullptr);
  QTest::qWait(2500);  // the bar a third of the way
  SaveScreenshot(*Progress(), "clone-read-progress");
  ASSERT_TRUE(WaitFor([&] { return Idle(); }, kTransferMs));
  EXPECT_EQ(Progress(), nullptr);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(Main().Radio.CurrentImage.Equals(radio_image));
  EXPECT_TRUE(Main().Modified);
  EXPECT_TRUE(boxes.Boxes().empty());
  // The status bar names the port, its device and the read's time.
  Settle();
  const QString status = window->StatusPanel(0)->text();
  // The escaped brackets are literal. The first group takes the device inside them, the second the
  // seconds with one decimal, so "(X) in 3.1 s" yields X and 3.1.
  const QRegularExpression said("^Read from COM1 \\((.+)\\) in (\\d+\\.\\d) s$");
  const QRegularExpressionMatch match = said.match(status);
  ASSERT_TRUE(match.hasMatch()) << status.toStdString();
  EXPECT_EQ(match.captured(1).toStdString(), line.DevicePath());
  // The test itself waited 2.5 seconds while the read was running, so the time shown must be
  // longer.
  EXPECT_GT(match.captured(2).toDouble(), 2.5);
  EXPECT_LT(match.captured(2).toDouble(), kTransferMs / 1000.0);
  SaveScreenshot(*window->statusBar(), "status-after-read");
}

TEST_F(CloneWindowTest, CancelStopsTheReadAndLeavesTheImage) {
  cmcRadioSim::Options paced;
  paced.pace = true;
  StartWithRadio(paced);
  window->Tree()->SetChangeDelay(0);
  OpenPage("GI_Page_Conv").Grid().setFocus();
  cmcEeprom before;
  // A copy, since the image to compare with is the very one a read would replace.
  before.Assign(Main().Radio.CurrentImage);
  Choose("&Read from Radio...");
  ASSERT_TRUE(WaitFor([&] { return Progress() != nullptr; }, kTransferMs));
  QTest::qWait(500);
  QTest::mouseClick(Progress()->findChild<QPushButton*>("CloneProgressCancel"), Qt::LeftButton);
  // The limit is far below that of a transfer: the cancel has to end the read, not wait for it.
  ASSERT_TRUE(WaitFor([&] { return Idle(); }, 5000));
  EXPECT_EQ(Progress(), nullptr);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(Main().Radio.CurrentImage.Equals(before));
  EXPECT_FALSE(Main().Modified);
  EXPECT_TRUE(boxes.Boxes().empty());
  // The main window was disabled meanwhile; the keyboard must be back on the grid that had it.
  EXPECT_EQ(window->focusWidget(), &Sheet()->Grid());
}

TEST_F(CloneWindowTest, AWriteShowsItsProgressWithoutCancelAndSaysWhy) {
  StartWithRadio();
  Choose("&Write to Radio...");
  ASSERT_TRUE(WaitFor([&] { return Progress() != nullptr; }, kTransferMs));
  EXPECT_EQ(Progress()->findChild<QPushButton*>("CloneProgressCancel"), nullptr);
  EXPECT_FALSE(Progress()->close());  // nor does it close before the write has ended
  const QLabel* note = Progress()->findChild<QLabel*>("CloneProgressNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text().toStdString(), cmcGTex::Global().GetText("GI_AppInd_Cloning", 1));
  QTest::qWait(1000);
  SaveScreenshot(*Progress(), "clone-write-progress");
  ASSERT_TRUE(WaitFor([&] { return Idle(); }, kTransferMs));
  // Checked first because back() on an empty list is undefined.
  ASSERT_FALSE(boxes.Boxes().empty());
  EXPECT_EQ(boxes.Boxes().back().text,
            cmcGTex::Global().GetAllText("GI_Mess_CloneWrite_Succeeded"));
  EXPECT_EQ(window->StatusPanel(0)->text().toStdString(), "Written to the radio");
  // The comparison starts at 128 and runs to the last byte below 8192; the first 128 bytes are
  // left out of it.
  for (int32_t a = 128; a < 8192; ++a)
    ASSERT_EQ(radio->Image().GetByte(a), Main().Radio.CurrentImage.GetByte(a)) << a;
}

TEST_F(CloneWindowTest, AVerifiedWriteSaysSoInTheStatusBar) {
  StartWithRadio();
  EXPECT_EQ(window->StatusPanel(0)->text(), "");  // nothing has happened yet
  // Set after the window has started: the command has to go by the setting as it is when chosen.
  Settings().VerifyWrite = 1;
  Choose("&Write to Radio...");
  ASSERT_TRUE(WaitFor([&] { return Progress() != nullptr; }, kTransferMs));
  ASSERT_TRUE(WaitFor([&] { return Idle(); }, kTransferMs));
  EXPECT_EQ(clone->Commands().LastCode(), CloneResult::Ok);
  EXPECT_EQ(window->StatusPanel(0)->text().toStdString(), "Written to the radio and verified");
}

TEST_F(CloneWindowTest, CloneInformationOpensTheInformationWindowOverTheMainWindow) {
  cmcRadioSim::Options options;
  options.serial = "0A1FFFFF";
  StartWithRadio(options);
  window->Tree()->SetChangeDelay(0);
  OpenPage("GI_Page_Conv").Grid().setFocus();
  Choose("Radio &Information...");
  ASSERT_TRUE(WaitFor([&] { return Information() != nullptr; }, kTransferMs));
  QDialog* information = Information();
  EXPECT_EQ(information->windowTitle().toStdString(),
            cmcGTex::Global().GetText("GI_Sys_AppTitle", 0));
  EXPECT_FALSE(window->isEnabled());
  EXPECT_TRUE(information->isEnabled());
  ExpectDialogDecorations(*information);
  // A null from findChild stays null through the cast, so the check below still catches a missing
  // sheet.
  const auto* sheet =
      static_cast<const cuiSheet*>(information->findChild<QWidget*>("InformationSheet"));
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Name(), "GI_Sheet_CloneInfo");
  EXPECT_EQ(sheet->width(), sheet->PreferredWidth());  // the whole sheet, no scrolling
  Settle();
  SaveScreenshot(*information, "clone-information");
  QTest::keyClick(information, Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return Information() == nullptr; }));
  Settle();
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(window->focusWidget(), &Sheet()->Grid());
  const int32_t row = Sheet()->Current().row;
  QTest::keyClick(&Sheet()->Grid(), Qt::Key_Down);
  // Moving the cursor by key shows that the grid really receives the keyboard again, beyond being
  // named as the focus widget.
  EXPECT_EQ(Sheet()->Current().row, row + 1);
}

}  // namespace

#include <QDesktopServices>
#include <QTextBrowser>
#include <filesystem>

namespace {

TEST_F(CloneWindowTest, TheCloneMenuSwitchesVerificationAndOpensTheBackupsFolder) {
  StartWithRadio();
  // The fixture does not add these two commands, so they are added here before being asked for.
  clone->AddMenuCommands(*window->Menu());
  QAction* verify = clone->VerifyCommand();
  QAction* backups = clone->BackupsCommand();
  ASSERT_NE(verify, nullptr);
  ASSERT_NE(backups, nullptr);
  EXPECT_EQ(verify->text().toStdString(), cmcGTex::Global().GetText("GI_AppInd_CloneMenu", 0));
  EXPECT_FALSE(verify->isChecked());
  verify->trigger();
  EXPECT_EQ(Settings().VerifyWrite, 1);

  // The desktop's file manager is asked to show the folder.
  QTextBrowser opened;
  // Qt now hands file URLs to the text browser's setSource, which keeps the address for the check
  // below, and no file manager starts. The handler holds for the whole application and the browser
  // is a local, so it is removed straight after the trigger.
  QDesktopServices::setUrlHandler("file", &opened, "setSource");
  backups->trigger();
  QDesktopServices::unsetUrlHandler("file");
  // Below the data folder that the fixture's constructor put into XDG_DATA_HOME.
  const std::string folder = temp.File("data/Velk/QX-48DN/backups");
  EXPECT_EQ(opened.source().toLocalFile().toStdString(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(CloneWindowTest, CompareWithRadioReadsIntoAnImageOfItsOwnAndShowsTheDifferences) {
  StartWithRadio();
  cmcEeprom before;
  before.Assign(Main().Radio.CurrentImage);
  window->Menu()->UpdateStates();  // as opening the menu does
  Choose("&Compare with Radio...");
  // Being idle is not enough, as it is so before the read begins; the comparison window appears
  // with its result.
  ASSERT_TRUE(WaitFor([&] { return Idle() && window->Edits()->CompareWindow(); }, kTransferMs));
  EXPECT_TRUE(Main().Radio.CurrentImage.Equals(before));
  EXPECT_FALSE(Main().Modified);
  indCompareWindow& compare = *window->Edits()->CompareWindow();
  EXPECT_EQ(compare.windowTitle(), "Compare with the radio");
  QTreeWidgetItem* first = compare.LineOf(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->parent()->text(0), "Common settings");
  EXPECT_EQ(first->text(1), "Comment 1");
  // The field's two trailing spaces are not shown.
  EXPECT_EQ(first->text(4), "FROM THE RADIO");
}

}  // namespace
