// The fleet window from the main window's File menu: a radio table opened,
// checked and marked, and a run against simulated radios plugged one after
// another into the same device path, in real time on Qt's event loop, while
// the main window is for reading only.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "app/exchange/cmcCsv.h"
#include "app/fleet/indFleetBase.h"
#include "app/fleet/indFleetCheck.h"
#include "app/fleet/indFleetMerge.h"
#include "app/fleet/qt/indFleetGrid.h"
#include "app/fleet/qt/indFleetWindow.h"
#include "app/fleet/qt/indWindowFleet.h"
#include "link/cmcRadioSim.h"
#include "platform/Platform.h"
#include "platform/PseudoTerminal.h"
#include "platform/SystemTickClock.h"
#include "platform/TextClipboard.h"
#include "platform/qt/QtPacer.h"
#include "qt/MainWindowTestSupport.h"
#include "settings/indEnviron.h"
#include "ui/qt/cuiMenu.h"

namespace {

// An upper limit for waits that span a transfer, not a delay: the waits end once their condition
// holds. Waits with no transfer pending use 5000 instead.
constexpr int kTransferMs = 60000;
constexpr int32_t kUserFirst = 128;  // the radio's own adjustments lie below
const std::string kIdent = "Own identity/Own ident";

// Sets up a main window whose port 1 leads to a path in the temporary directory, where PlugIn and
// Unplug put one simulated radio at a time. RowImages computes the expected memory apart from the
// window under test.
class FleetWindowTest : public MainWindowTest {
 protected:
  // The clock and pacer go in before Prepare and Start, and the port settings before Start, so
  // that the main window comes up with them. The fleet object comes last because it takes the
  // finished window.
  FleetWindowTest() {
    Platform::SetClock(&clock);
    Platform::SetPacing(&qt_pacer);
    setenv("XDG_DATA_HOME", temp.File("data").c_str(), 1);
    Prepare();
    Settings().ComPort = 1;
    Settings().PortDevices[1] = link;
    Start();
    fleet = std::make_unique<indWindowFleet>(*window, Main(), Settings(), *commands);
  }
  // The fleet goes before the window it was given. The window belongs to the base class and would
  // otherwise outlive the clock and pacer, which are members here, so it is reset by hand before
  // Platform lets go of both.
  ~FleetWindowTest() override {
    fleet.reset();
    sim.reset();
    window.reset();
    Platform::SetPacing(nullptr);
    Platform::SetClock(nullptr);
    unsetenv("XDG_DATA_HOME");
  }

  QAction* MenuItem(const QString& text) const {
    // The enabled states are brought up to date first, since callers read isEnabled from the
    // returned action. The text must match whole, with its ampersand and dots.
    window->Menu()->UpdateStates();
    for (QAction* a : window->Menu()->Items())
      if (a->text() == text) return a;
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
  }
  indFleetWindow& OpenFromMenu() {
    MenuItem("Program &Fleet...")->trigger();
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this method
    // returns a reference.
    EXPECT_NE(fleet->Window(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(fleet->Window()));
    return *fleet->Window();
  }
  // The table opened through the window's Open button.
  void OpenTable(indFleetWindow& w, const std::string& text) {
    // The file dialog's answer has to be waiting before the click that opens the dialog. The fixed
    // name radios.csv is what the expected log name radios-log.csv comes from.
    dialogs.QueueAnswer(temp.Write("radios.csv", text));
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->text() == "Open...") QTest::mouseClick(b, Qt::LeftButton);
  }
  static void Click(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }
  // The radio with this serial on the link path, its memory the base's.
  void PlugIn(const std::string& serial) { PlugIn(serial, Main().Radio.ReferenceImage); }
  void PlugIn(const std::string& serial, const cmcEeprom& memory) {
    // A failure here leaves PlugIn but not the calling test, which then runs on with no radio
    // plugged in.
    ASSERT_TRUE(line.Open(link)) << line.Error();
    cmcRadioSim::Options options;
    options.serial = serial;
    sim = std::make_unique<cmcRadioSim>(line, memory, options);
    sim->Start();
  }
  // Its memory as it was when it was taken off the line.
  cmcEeprom Unplug() {
    // The image is copied before the simulator is destroyed, and the simulator stops before the
    // line it talks over closes. Needs a radio plugged in before. Closing the line lets the next
    // PlugIn open the same path again.
    cmcEeprom image;
    image.Assign(sim->Image());
    sim->Stop();
    sim.reset();
    line.Close();
    return image;
  }
  // The images the check makes of the table's rows on the current image.
  std::vector<dstFleetRadio> RowImages(const std::string& table) {
    indFleetBase base(Main(), "");
    return indFleetCheck(base.Main()).CheckText(table, base.References()).radios;
  }
  static int LogLines(indFleetWindow& w) { return w.LogView().document()->blockCount(); }
  static bool LogEmpty(indFleetWindow& w) { return w.LogView().toPlainText().isEmpty(); }
  // An empty text document still counts one block, so the line count alone would report one record
  // before anything is logged.
  int Records(indFleetWindow& w) { return LogEmpty(w) ? 0 : LogLines(w); }

  SystemTickClock clock;
  QtPacer qt_pacer;
  // Set from the base class's temporary directory before the constructor's body runs, which hands
  // it to the settings as the device of port 1.
  std::string link = temp.File("radio");
  PseudoTerminal line;
  // Declared after the line, so that it is destroyed before the line it refers to.
  std::unique_ptr<cmcRadioSim> sim;
  std::unique_ptr<indWindowFleet> fleet;
};

TEST_F(FleetWindowTest, CheckMarksTheRowThatCollidesWithItsMessage) {
  indFleetWindow& w = OpenFromMenu();
  EXPECT_EQ(w.windowTitle(), "Program Fleet");
  EXPECT_EQ(w.windowType(), Qt::Window);
  EXPECT_EQ(w.parentWidget(), window.get());
  EXPECT_TRUE(window->isEnabled());
  // Two faults on purpose: R2 has an ident that is not a number, and R3 repeats R1's.
  OpenTable(w, "name," + kIdent + "\nR1,20202\nR2,x\nR3,20202\n");
  indFleetGrid& grid = w.Grid();
  EXPECT_EQ(grid.RadioRows(), 3);
  // Grid row 0 holds the headings, and the table's columns start at grid column 1. The ident,
  // second in the file, is therefore in column 2.
  EXPECT_EQ(grid.item(0, 2)->text().toStdString(), kIdent);
  EXPECT_EQ(w.LogPath().text().toStdString(), temp.File("radios-log.csv"));
  Click(*w.findChild<QPushButton*>("FleetCheck"));
  EXPECT_EQ(w.Summary().text(), "2 problems: the marked rows say what they are.");
  // Of two rows with the same ident the later one is marked; R1 stays clear.
  EXPECT_TRUE(grid.State(1).isEmpty());
  EXPECT_TRUE(grid.State(2).contains("does not take \"x\"")) << grid.State(2).toStdString();
  EXPECT_EQ(grid.item(2, 2)->toolTip(), grid.State(2));
  // The colour marks the faulty cell alone: the ident cell differs from the one above, while the
  // name cell in the same row does not.
  EXPECT_NE(grid.item(2, 2)->background(), grid.item(1, 2)->background());
  EXPECT_EQ(grid.item(2, 1)->background(), grid.item(1, 1)->background());
  EXPECT_TRUE(grid.State(3).contains("R3 has the same own ident as line 2 (R1)"))
      << grid.State(3).toStdString();
  SaveScreenshot(w, "fleet-window-checked");
  // Typed right, the table is sound.
  grid.item(2, 2)->setText("20203");
  grid.item(3, 2)->setText("20204");
  Click(*w.findChild<QPushButton*>("FleetCheck"));
  EXPECT_EQ(w.Summary().text(), "The table is sound: 3 radios.");
  EXPECT_TRUE(grid.State(2).isEmpty());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FleetWindowTest, ATableWithoutANameColumnHasItsHeadingsMarked) {
  indFleetWindow& w = OpenFromMenu();
  OpenTable(w, "serial," + kIdent + "\nA1,20202\n");
  EXPECT_FALSE(w.Check());
  EXPECT_EQ(w.Summary().text(), "1 problem: the marked row says what it is.");
  // A fault in the headings is reported on row 0, and the radio's own row stays unmarked.
  EXPECT_TRUE(w.Grid().State(0).contains("name")) << w.Grid().State(0).toStdString();
  EXPECT_TRUE(w.Grid().State(1).isEmpty());
  EXPECT_FALSE(w.Start());
  EXPECT_FALSE(w.IsRunning());
  // A start that is refused must not leave the main window's image locked.
  EXPECT_FALSE(Main().ImageLocked);
}

TEST_F(FleetWindowTest, APastedTableFillsTheGridFromTheCurrentCell) {
  indFleetWindow& w = OpenFromMenu();
  indFleetGrid& grid = w.Grid();
  // The paste begins at the headings row and the name column, so the first pasted line becomes the
  // headings and the two after it the radios.
  grid.setCurrentCell(0, 1);
  grid.setFocus();
  Platform::Clipboard().SetText("name\t" + kIdent + "\r\nR1\t20202\r\nR2\t20203\r\n");
  QTest::keyClick(&grid, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(grid.RadioRows(), 2);
  EXPECT_EQ(grid.item(2, 2)->text(), "20203");
  // Holds exactly when the grid has four rows or more, that is, at least one beyond the three
  // pasted.
  EXPECT_EQ(grid.rowCount(), std::max(4, grid.rowCount()));
  Click(*w.findChild<QPushButton*>("FleetCheck"));
  EXPECT_EQ(w.Summary().text(), "The table is sound: 2 radios.");
}

TEST_F(FleetWindowTest, ThreeRadiosOneAfterAnotherEachGetTheirRowAndTheLogSaysSo) {
  const std::string table = "name," + kIdent + "\nR1,20202\nR2,20203\nR3,20204\n";
  const std::vector<dstFleetRadio> rows = RowImages(table);
  ASSERT_EQ(rows.size(), 3u);
  indFleetWindow& w = OpenFromMenu();
  OpenTable(w, table);
  // A copy of its own, because the test compares the current image with it after trying to edit,
  // both during the run and after it.
  const cmcEeprom before = [&] {
    cmcEeprom image;
    image.Assign(Main().Radio.CurrentImage);
    return image;
  }();
  ASSERT_TRUE(w.Start());
  EXPECT_TRUE(w.IsRunning());
  EXPECT_FALSE(w.StartButton().isEnabled());
  EXPECT_TRUE(w.StopButton().isEnabled());
  EXPECT_EQ(w.Grid().State(1), "waiting");
  // The main window stays usable for reading; what would change the image,
  // open a file or use the port is refused.
  EXPECT_TRUE(window->isEnabled());
  EXPECT_FALSE(MenuItem("&Open...")->isEnabled());
  EXPECT_FALSE(MenuItem("&Write to Radio...")->isEnabled());
  EXPECT_TRUE(MenuItem("&Print Current Page...") != nullptr);
  // The same edit is made twice in this test: here it must leave the image unchanged, and after
  // the run it must change it, which shows that the lock was what stopped it.
  SelectScramblerSlot2();
  EXPECT_TRUE(Main().Radio.CurrentImage.Equals(before));
  EXPECT_FALSE(window->close());

  std::vector<cmcEeprom> images;
  const std::vector<std::string> serials = {"0A200001", "0A200002", "0A200003"};
  for (size_t n = 0; n < serials.size(); ++n) {
    PlugIn(serials[n]);
    if (n == 1) {
      // Looks in on the second radio in the middle of its transfer. The prefix also accepts longer
      // numbers that begin with 3, so the polling need not catch one exact text.
      ASSERT_TRUE(WaitFor([&] { return w.Grid().State(2).startsWith("writing 3"); }, kTransferMs));
      EXPECT_EQ(w.Connected().text().toStdString(), "Connected: " + serials[n]);
      SaveScreenshot(w, "fleet-window-running");
    }
    // The radio stays plugged in until its record is logged. For the first radio, n = 0, that
    // means one record, and its state is in grid row 1.
    ASSERT_TRUE(WaitFor([&] { return Records(w) == static_cast<int>(n) + 1; }, kTransferMs));
    images.push_back(Unplug());
    EXPECT_EQ(w.Grid().State(static_cast<int>(n) + 1), "written");
  }
  // With the last row written the run ends by itself; Stop is not clicked here.
  ASSERT_TRUE(WaitFor([&] { return !w.IsRunning(); }, 5000));
  EXPECT_EQ(w.Summary().text(), "Every row is written.");
  SaveScreenshot(w, "fleet-window-done");
  // Every byte from 128 up must equal the image the check made for that row, which proves that
  // each radio got its own row and not a neighbour's.
  for (size_t n = 0; n < rows.size(); ++n)
    for (int32_t a = kUserFirst; a < cmcEeprom::kImageSize; ++a)
      ASSERT_EQ(images[n].GetByte(a), rows[n].image.GetByte(a)) << "radio " << n << " at " << a;
  EXPECT_TRUE(images[0].Differs(images[1]));
  const cmcCsv::Table log = cmcCsv::Read([&] {
    QFile file(w.LogPath().text());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }());
  // The headings and three radios make four records, so radio n is in record n + 1.
  ASSERT_EQ(log.records.size(), 4u);
  for (size_t n = 0; n < 3; ++n) {
    const std::vector<std::string>& f = log.records[n + 1].fields;
    EXPECT_EQ(f.at(1), rows[n].name);
    EXPECT_EQ(f.at(2), serials[n]);
    EXPECT_EQ(f.at(3), "0");
    EXPECT_EQ(f.at(5).size(), 64u);
  }
  EXPECT_TRUE(w.LogView().toPlainText().contains("R2 0A200002 written"));
  // The run over, the main window takes edits again.
  EXPECT_TRUE(MenuItem("&Open...")->isEnabled());
  SelectScramblerSlot2();
  EXPECT_FALSE(Main().Radio.CurrentImage.Equals(before));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FleetWindowTest, StopEndsTheRunAfterTheRadioBeingWritten) {
  indFleetWindow& w = OpenFromMenu();
  OpenTable(w, "name," + kIdent + "\nR1,20202\nR2,20203\n");
  ASSERT_TRUE(w.Start());
  PlugIn("0A300001");
  // Stop has to be clicked while the first radio is still being written, so the test waits for its
  // progress to show first.
  ASSERT_TRUE(WaitFor([&] { return w.Grid().State(1).startsWith("writing 1"); }, kTransferMs));
  Click(w.StopButton());
  EXPECT_TRUE(w.IsRunning());  // the transfer goes on to its end
  ASSERT_TRUE(WaitFor([&] { return !w.IsRunning(); }, kTransferMs));
  Unplug();
  EXPECT_EQ(w.Grid().State(1), "written");
  // The second row was never begun, and the summary therefore says stopped rather than that every
  // row is written.
  EXPECT_EQ(w.Grid().State(2), "waiting");
  EXPECT_EQ(w.Summary().text(), "The run has stopped.");
  EXPECT_TRUE(w.StartButton().isEnabled());
  EXPECT_FALSE(Main().ImageLocked);
}

TEST_F(FleetWindowTest, ClosingWhileRunningAsksAndStopsFirst) {
  indFleetWindow& w = OpenFromMenu();
  OpenTable(w, "name," + kIdent + "\nR1,20202\n");
  ASSERT_TRUE(w.Start());
  // The answer is queued before close, which asks its question during the call. Cancel leaves the
  // run going.
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.IsRunning());
  boxes.QueueAnswer(MessageBox::Answer::Ok);
  // Even after Ok this call refuses to close: the run is stopped first and the window goes away
  // later, which the next wait looks for. No radio is plugged in, so no transfer has to finish.
  EXPECT_FALSE(w.close());
  ASSERT_TRUE(WaitFor([&] { return !w.isVisible(); }, 5000));
  EXPECT_FALSE(w.IsRunning());
  EXPECT_FALSE(Main().ImageLocked);
  // One question for each of the two close calls; the final closing asks nothing more.
  ASSERT_EQ(boxes.Boxes().size(), 2u);
}

TEST_F(FleetWindowTest, UpdatingKeepsTheOwnIdentityPageByDefault) {
  indFleetWindow& w = OpenFromMenu();
  w.UpdateMode().setChecked(true);
  EXPECT_FALSE(w.Grid().isVisible());
  EXPECT_TRUE(w.KeptPages().isVisible());
  std::vector<std::string> kept;
  for (int i = 0; i < w.KeptPages().count(); ++i)
    if (w.KeptPages().item(i)->checkState() == Qt::Checked)
      kept.push_back(w.KeptPages().item(i)->data(Qt::UserRole).toString().toStdString());
  EXPECT_EQ(kept, std::vector<std::string>{indFleetMerge::OwnIdentitySheet(true)});
  // Guards against a list so short that a single checked page would say little about the default.
  EXPECT_GT(w.KeptPages().count(), 5);
}

TEST_F(FleetWindowTest, AnUpdatedRadioKeepsItsOwnIdentityAndTakesTheBaseElsewhere) {
  // A radio in service: its own ident and another backlight than the base's.
  const std::vector<dstFleetRadio> in_service =
      RowImages("name," + kIdent + ",User settings/Backlight/Value\nOLD,20207,On\n");
  ASSERT_EQ(in_service.size(), 1u);
  // Refers into in_service, which has to live as long as this is used.
  const cmcEeprom& before = in_service[0].image;
  indFleetBase base(Main(), "");
  std::string error;
  // The expected memory is worked out without the window, from the same base and the radio's old
  // image, and compared byte by byte after the run.
  const std::optional<indFleetMerge> merge = indFleetMerge::Make(base.Main(), {}, error);
  ASSERT_TRUE(merge) << error;
  std::string why;
  const std::optional<cmcEeprom> wanted = merge->Merge(before, why);
  ASSERT_TRUE(wanted) << why;

  indFleetWindow& w = OpenFromMenu();
  w.UpdateMode().setChecked(true);
  // No table is opened in this test, so the log's path is entered by hand.
  w.LogPath().setText(QString::fromStdString(temp.File("update-log.csv")));
  ASSERT_TRUE(w.Start());
  PlugIn("0A400001", before);
  ASSERT_TRUE(WaitFor([&] { return Records(w) == 1; }, kTransferMs));
  // One radio is enough for the test, so the run is ended with Stop once its record is there.
  Click(w.StopButton());
  ASSERT_TRUE(WaitFor([&] { return !w.IsRunning(); }, kTransferMs));
  const cmcEeprom after = Unplug();
  EXPECT_TRUE(w.LogView().toPlainText().contains("0A400001 written"));
  int32_t taken_from_base = 0;
  for (int32_t a = kUserFirst; a < cmcEeprom::kImageSize; ++a) {
    ASSERT_EQ(after.GetByte(a), wanted->GetByte(a)) << a;
    // Counts the bytes the update changed. Were there none, the comparison could pass with a radio
    // that was never written.
    taken_from_base += before.GetByte(a) != after.GetByte(a) ? 1 : 0;
  }
  EXPECT_GT(taken_from_base, 0);  // the backlight is the base's again
  // The own ident (word 0xD2D) is the radio's, not the base's.
  for (const int32_t a : {0xD2D, 0xD2E}) {
    EXPECT_EQ(after.GetByte(a), before.GetByte(a)) << a;
  }
  // Joins the two bytes of the ident, high byte first. If the base had the same ident as the
  // radio, the check above would not show whose was kept.
  EXPECT_NE(
      after.GetByte(0xD2D) << 8 | after.GetByte(0xD2E),
      Main().Radio.CurrentImage.GetByte(0xD2D) << 8 | Main().Radio.CurrentImage.GetByte(0xD2E));
}

}  // namespace
