// The maker mode in the main window: the command-line switch, the maker
// pages in the tree, the maroon status panel, the About box from the menu.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>

#include "app/indMakerMode.h"
#include "app/qt/indAboutBox.h"
#include "app/qt/indWindowApp.h"
#include "app/qt/indWindowImages.h"
#include "qt/MainWindowTestSupport.h"

namespace {

// Exact, case-sensitive comparison with page names such as those PagesOfTree returns; a page that
// merely starts with the same text does not count.
bool Has(const std::vector<std::string>& pages, const std::string& page) {
  return std::find(pages.begin(), pages.end(), page) != pages.end();
}

class MakerModeTest : public MainWindowTest {
 protected:
  // Sends a command straight to the cell handler, with no menu item or click: the cell carries
  // nothing but its id, and CA_Edit is the action that runs it. The trailing Settle means callers
  // can check the outcome at once.
  void Command(int32_t cell_id) {
    cmcCellObj cell;
    cell.CellId = cell_id;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Action = CA_Edit;
    Main().ActiveCell().HandleCell(capsule, false);
    Settle();
  }
  // Counts every box recorded so far, whatever its kind, so an expected 0 or 1 also fails when
  // some other box turns up.
  int Cautions() const { return static_cast<int>(boxes.Boxes().size()); }
};

// Absolute paths start with a slash too, so the parser has to tell "/other" from "/tmp/radio.zcf".
// Switches keep their order and their letter case here; case is ignored only later, when the maker
// mode compares words.
TEST(MakerSwitchArgumentsTest, ASlashAndAWordIsASwitchAndNotTheFile) {
  const auto options = indWindowApp::ParseArguments({"/ZOVEREZ", "radio.zcf", "/other"});
  ASSERT_TRUE(options.has_value());
  EXPECT_EQ(options->file, "radio.zcf");
  EXPECT_EQ(options->switches, (std::vector<std::string>{"/ZOVEREZ", "/other"}));
  const auto path = indWindowApp::ParseArguments({"/tmp/radio.zcf"});
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(path->file, "/tmp/radio.zcf");
  EXPECT_TRUE(path->switches.empty());
}

struct ProgramRun {
  int code;
  std::string err;
};

// The program with these arguments, offscreen, its settings in folder.
ProgramRun RunProgram(const QStringList& args, const std::string& folder) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // Keeps the user's own settings out of the run, so they can neither change the result nor be
  // changed by it.
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(folder + "/config"));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder));
  program.setProcessEnvironment(env);
  program.start(QX_BIN_DIR "/qx48dn", args);
  program.waitForFinished(30000);
  return {program.exitCode(), program.readAllStandardError().toStdString()};
}

// Both runs use the same page and folder and differ only in the switch. The first must fail with
// code 1 because the page is not in the tree, which shows that the second succeeds through the
// switch and not because the page is always there.
TEST_F(MakerModeTest, TheProgramStartedWithTheSwitchShowsTheMakerPages) {
  const QString png = QString::fromStdString(BuildDir() + "/maker-mode-started.png");
  const QStringList page = {"--screenshot", png, "--page", "GI_Page_Maker_PSave"};
  const ProgramRun without = RunProgram(page, temp.Path());
  EXPECT_EQ(without.code, 1);
  EXPECT_NE(without.err.find("no page GI_Page_Maker_PSave"), std::string::npos) << without.err;
  const ProgramRun with = RunProgram(page + QStringList{"/ZoVeReZ"}, temp.Path());
  EXPECT_EQ(with.code, 0) << with.err;
  EXPECT_NE(with.err.find("Maker mode gives access"), std::string::npos) << with.err;
  const QImage shot(png);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3), QColor(0x80, 0, 0));
}

TEST_F(MakerModeTest, TheSwitchInCapitalsAsksOnceThenShowsTheMakerPagesAndTheMaroonPanel) {
  Start();
  EXPECT_FALSE(Has(PagesOfTree(), "GI_Page_Maker_Radio"));
  // Two spellings of one switch must raise a single caution, and neither the program's path nor
  // the unknown "/other" may raise one of its own.
  Main().Maker.ApplyCommandLine({"/opt/qx48dn/qx48dn", "/other", "/ZOVEREZ", "/zoverez"});
  ASSERT_EQ(Cautions(), 1);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Warning);
  EXPECT_TRUE(Main().MakerMode);
  EXPECT_TRUE(Has(PagesOfTree(), "GI_Page_Maker_Radio"));
  EXPECT_TRUE(Has(PagesOfTree(), "GI_Page_Maker_PSave"));
  OpenPage("GI_Page_Maker_Radio");

  QLabel& panel = *window->StatusPanel(1);
  Settle();
  // The panel is 1.2 times the text's width, cut to a whole pixel: a text of 87 pixels gives 104.4
  // and so a panel of 104. Measuring with the panel's own font keeps the test independent of the
  // fonts installed.
  const int text = QFontMetrics(panel.font()).horizontalAdvance("MAKER MODE");
  EXPECT_EQ(panel.width(), static_cast<int>(1.2 * text));
  window->resize(window->width() + 50, window->height());
  Settle();
  EXPECT_EQ(panel.width(), static_cast<int>(1.2 * text));  // a resize keeps it
  const QImage drawn = panel.grab().toImage();
  EXPECT_EQ(drawn.pixelColor(1, drawn.height() - 2), QColor(0x80, 0, 0));
  // Smoothed glyph edges blend with the maroon, so one pure white pixel anywhere is enough to show
  // that the text is white.
  bool white = false;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) white = white || drawn.pixelColor(x, y) == Qt::white;
  EXPECT_TRUE(white);
  SaveScreenshot(*window, "maker-mode");

  Main().ChangeModel(false, false);  // the mode stays on for the other model
  Settle();
  EXPECT_TRUE(Has(PagesOfTree(), "GI_Page_Maker_Radio"));
  EXPECT_EQ(Cautions(), 1);
}

TEST_F(MakerModeTest, ACancelledCautionLeavesTheTreeAndThePanel) {
  Start();
  // The answer has to be queued first, since the caution is asked and answered inside
  // ApplyCommandLine. After Cancel the panel stays a square, as wide as the status bar is high.
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  Main().Maker.ApplyCommandLine({"/zoverez"});
  EXPECT_FALSE(Main().MakerMode);
  EXPECT_FALSE(Has(PagesOfTree(), "GI_Page_Maker_Radio"));
  EXPECT_EQ(window->StatusPanel(1)->width(), window->statusBar()->height());
}

TEST_F(MakerModeTest, AnotherWordInTheSettingsIsTheSwitchAndTheDefaultNoLonger) {
  // The word is set between Prepare and Start, so the window starts with it. "/Align" then matches
  // "align", as letter case does not count.
  Prepare().MakerAccessWord = "align";
  Start();
  Main().Maker.ApplyCommandLine({"/ZOVEREZ"});
  EXPECT_EQ(Cautions(), 0);
  Main().Maker.ApplyCommandLine({"/Align"});
  EXPECT_EQ(Cautions(), 1);
  EXPECT_TRUE(Main().MakerMode);
}

TEST_F(MakerModeTest, TheAboutBoxFromTheHelpMenuDisablesTheWindowUntilItCloses) {
  Start();
  commands->AboutHook = [this] {
    indAboutBox::Open(Main(), window.get(), indWindowImages::ApplicationIcon());
  };
  Command(CL_Help_About);
  indAboutBox* about = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = dynamic_cast<indAboutBox*>(w); box && box->isVisible()) about = box;
  ASSERT_NE(about, nullptr);
  // Turns null when the box is deleted, so the check after the click proves that closing destroys
  // the box and does not just hide it.
  QPointer<indAboutBox> open(about);
  EXPECT_FALSE(window->isEnabled());
  EXPECT_TRUE(about->isEnabled());
  // Half of the word goes into this box and the rest into the next one: "zov" and "EREZ" together
  // make the switch word, so the typed letters must outlive the box that received them.
  QTest::keyClicks(about, "zov");
  QTest::mouseClick(&about->CloseButton(), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(open.isNull());
  EXPECT_TRUE(window->isEnabled());
  Command(CL_Help_About);
  // The first box no longer exists, so the pointer has to be looked up again before keys are sent
  // to it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = dynamic_cast<indAboutBox*>(w); box && box->isVisible()) about = box;
  QTest::keyClicks(about, "EREZ");
  EXPECT_TRUE(Main().MakerMode);
  EXPECT_TRUE(Has(PagesOfTree(), "GI_Page_Maker_Radio"));
  about->close();
  Settle();
}

}  // namespace
