// The qx48dn program from start to end: its command line, a file given on
// it, a second start handing its file to the running instance, and the
// screenshot mode at a scale factor of 2.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTimer>

#include "app/indMain.h"
#include "app/qt/indWindowApp.h"
#include "memmap/indCommandHost.h"
#include "qt/WindowTestSupport.h"
#include "support/CloneFiles.h"

namespace {

const std::string kProgram = QX_BIN_DIR "/qx48dn";

struct ArgumentsCase {
  std::vector<std::string> args;
  bool understood;
  std::string file;
  std::string screenshot;
  std::string page;
};

TEST(WindowArgumentsTest, FileAndScreenshotOptions) {
  const ArgumentsCase cases[] = {
      {{}, true, "", "", ""},
      {{"radio.zcf"}, true, "radio.zcf", "", ""},
      {{"--screenshot", "a.png", "--page", "GI_Page_Conv"}, true, "", "a.png", "GI_Page_Conv"},
      {{"--screenshot"}, false, "", "", ""},
      {{"a.zcf", "b.zcf"}, false, "", "", ""},
      {{"--bogus"}, false, "", "", ""},
  };
  for (const ArgumentsCase& c : cases) {
    const auto options = indWindowApp::ParseArguments(c.args);
    ASSERT_EQ(options.has_value(), c.understood) << c.args.size();
    if (!options) continue;
    EXPECT_EQ(options->file, c.file);
    EXPECT_EQ(options->screenshot, c.screenshot);
    EXPECT_EQ(options->page, c.page);
  }
}

// Runs the program in this process; check runs in its event loop once the
// window is up and ends by closing the window.
class WindowAppTest : public WindowSettingsTest {
 protected:
  int RunProgram(indWindowApp::Options options, std::function<void()> check) {
    QTimer::singleShot(0, [check] { check(); });
    // Whatever happens, the window closes in the end.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { CloseWindow(); });
    guard.start(20000);
    return indWindowApp(kProgram, std::move(options)).Run();
  }
  static void CloseWindow() {
    if (indMain::Global().CommandHost()) indMain::Global().CommandHost()->CloseMainWindow();
  }
  std::string CloneFile(const std::string& name, bool cps) {
    UseModel(cps);
    const std::string path = temp.File(name);
    WriteCloneFile(path, Main().ReferenceImage);
    indMain::SetGlobal(nullptr);
    return path;
  }
};

TEST_F(WindowAppTest, FileOnTheCommandLineOpensAsFileOpenDoes) {
  const std::string path = CloneFile("given.zcf", false);
  std::string opened;
  int model = -1;
  const int code = RunProgram({path, "", "", false}, [&] {
    opened = indMain::Global().FileName;
    model = indMain::Global().ModelIsCps;
    CloseWindow();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(opened, path);
  EXPECT_EQ(model, 0);
}

TEST_F(WindowAppTest, SecondStartHandsItsFileToTheRunningInstanceAndEnds) {
  const std::string path = CloneFile("handed.zcf", true);
  QProcess second;
  second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  int second_exit = -1;
  std::string opened;
  const int code = RunProgram({}, [&] {
    QObject::connect(&second, &QProcess::finished, [&](int exit_code) {
      second_exit = exit_code;
      WaitFor([&] { return !indMain::Global().FileName.empty(); }, 5000);
      opened = indMain::Global().FileName;
      CloseWindow();
    });
    second.start(QString::fromStdString(kProgram), {QString::fromStdString(path)});
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(second_exit, 0);
  EXPECT_EQ(opened, path);
}

class WindowScreenshotTest : public QtTest {};

TEST_F(WindowScreenshotTest, ScreenshotModeDrawsThePageAtScaleFactorTwo) {
  const QString shot = QString::fromStdString(BuildDir() + "/window-scale2-channels.png");
  QFile::remove(shot);
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QT_SCALE_FACTOR", "2");
  env.insert("XDG_CONFIG_HOME", QString::fromStdString(temp.File("config")));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(temp.Path()));
  program.setProcessEnvironment(env);
  program.start(QString::fromStdString(kProgram), {"--screenshot", shot, "--page", "GI_Page_Conv"});
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  EXPECT_TRUE(program.readAllStandardOutput().contains("GI_Page_Conv"));
  const QImage image(shot);
  ASSERT_FALSE(image.isNull());
  // The window's default size on the offscreen screen, in device pixels.
  EXPECT_GE(image.width(), 2 * 400);
  EXPECT_GE(image.height(), 2 * 200);
}

}  // namespace
