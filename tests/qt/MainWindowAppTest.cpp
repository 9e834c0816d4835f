// The qx48dn program from start to end: its command line, a file given on
// it, a second start handing its file to the running instance, and the
// screenshot mode at a scale factor of 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QProcess>
#include <QTimer>
#include <functional>

#include "app/indMain.h"
#include "app/qt/indWindowApp.h"
#include "memmap/indCommandHost.h"
#include "qt/WindowTestSupport.h"
#include "support/CloneFiles.h"
#include "support/FaultTargets.h"

namespace {

// Serves two purposes: indWindowApp gets it as the program name for runs inside this process, and
// QProcess starts it as a real executable. The path is joined by literal concatenation, so
// QX_BIN_DIR has to be a string literal.
const std::string kProgram = QX_BIN_DIR "/qx48dn";

// With understood false, ParseArguments must return no value at all, and the remaining fields are
// not compared.
struct ArgumentsCase {
  std::vector<std::string> args;
  bool understood;
  std::string file;
  std::string screenshot;
  std::string page;
};

// --help and --version answer without a display: Qt is not started for them.
TEST(WindowArgumentsTest, HelpAndVersionNeedNoDisplay) {
  const struct {
    const char* option;
    std::string starts;
  } cases[] = {{"--help", "usage: qx48dn [FILE]\n"},
               {"--version", std::string("qx48dn ") + QX48DN_VERSION + "\n"}};
  for (const auto& c : cases) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" +
                                kProgram + "' " + c.option + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.option << ": " << out;
    EXPECT_EQ(out.rfind(c.starts, 0), 0u) << c.option << ": " << out;
  }
}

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
    // A rejected command line leaves an empty optional, so the reads below would be undefined.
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
  int RunProgram(indWindowApp::Options options, const std::function<void()>& check) {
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
    std::string path = temp.File(name);
    WriteCloneFile(path, Main().Radio.ReferenceImage);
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
    model = indMain::Global().Radio.ModelIsCps;
    CloseWindow();
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(opened, path);
  EXPECT_EQ(model, 0);
}

struct SecondStartCase {
  const char* name;   // the file the second start is given
  const char* decoy;  // a clone file beside it that must not open instead; "" for none
  bool exists;
};

TEST_F(WindowAppTest, SecondStartHandsItsFileToTheRunningInstanceAndEnds) {
  const SecondStartCase cases[] = {
      {"handed.zcf", "", true},
      {"nl\nevil.zcf", "nl", true},
      {"missing.zcf", "", false},
  };
  for (const SecondStartCase& c : cases) {
    if (*c.decoy) CloneFile(c.decoy, false);
    const std::string path = c.exists ? CloneFile(c.name, true) : temp.File(c.name);
    QProcess second;
    second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    int second_exit = -1;
    std::string opened;
    const int code = RunProgram({}, [&] {
      QObject::connect(&second, &QProcess::finished, [&](int exit_code) {
        second_exit = exit_code;
        if (c.exists) WaitFor([&] { return !indMain::Global().FileName.empty(); }, 5000);
        opened = indMain::Global().FileName;
        CloseWindow();
      });
      second.start(QString::fromStdString(kProgram), {QString::fromStdString(path)});
    });
    EXPECT_EQ(code, 0) << c.name;
    // Exit status 0 only when the running instance took the file.
    EXPECT_EQ(second_exit, c.exists ? 0 : 1) << c.name;
    EXPECT_EQ(opened, c.exists ? path : "") << c.name;
  }
}

// An instance holds the lock but nothing answers on its socket: the second
// start opens no window of its own (that would be a second instance) and fails.
TEST_F(WindowAppTest, SecondStartThatNobodyAnswersSaysSoAndFails) {
  const std::string path = CloneFile("handed.zcf", true);
  const indEnviron running(indEnviron::kMutexName, indEnviron::kUserKey, QSize(1024, 768),
                           indEnviron::Access::Instance);
  ASSERT_TRUE(running.IsFirstInstance());
  QProcess second;
  second.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
  second.start(QString::fromStdString(kProgram), {QString::fromStdString(path)});
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitCode(), 1);
  EXPECT_EQ(second.readAllStandardError().toStdString(),
            "qx48dn: QX-48DN is running but does not answer; nothing was opened.\n");
}

// The factor stays text because it goes into QT_SCALE_FACTOR as it is; the test turns it into a
// number only for the expected width.
struct ScaleCase {
  const char* factor;
  const char* page;
  const char* picture;
};

class WindowScreenshotTest : public QtTest {};

// On a 1920 x 1080 screen at 150 % and 200 %, as a reviewer looks at them.
TEST_F(WindowScreenshotTest, ScreenshotModeDrawsThePageAtTheScaleFactor) {
  // The offscreen platform plugin takes its screen from this file. Its own pixel ratio is 1, so
  // the scaling comes from QT_SCALE_FACTOR alone.
  const std::string screen =
      temp.Write("screen.json",
                 R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  const ScaleCase cases[] = {
      {"1.5", "GI_Page_Conv", "window-scale150-channels"},
      {"2", "GI_Page_Conv", "window-scale200-channels"},
      {"2", "GI_Page_UserSet", "window-scale200-user-settings"},
  };
  for (const ScaleCase& c : cases) {
    const QString shot = QString::fromStdString(BuildDir() + "/" + c.picture + ".png");
    // A picture left by an earlier run would otherwise satisfy the load below even if the program
    // wrote nothing.
    QFile::remove(shot);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + screen));
    env.insert("QT_SCALE_FACTOR", c.factor);
    // Configuration and runtime directories point into the test's temporary directory, so window
    // bounds stored by the user do not change the picture's size.
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(temp.File("config")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(temp.Path()));
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString(kProgram), {"--screenshot", shot, "--page", c.page});
    ASSERT_TRUE(program.waitForFinished(30000)) << c.picture;
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().contains(c.page)) << c.picture;
    const QImage image(shot);
    ASSERT_FALSE(image.isNull()) << c.picture;
    // The default bounds on that screen: 90 % of it, at most 800 x 600.
    const double factor = QString(c.factor).toDouble();
    // At factor 2 the screen is 960 x 540 logical pixels; 90 % is 864 x 486, so the width is
    // capped at 800 and the picture is 1600 wide. At 1.5 it is 1200. The height would be 486 in
    // one case and 600 in the other, whereas the logical width is 800 in both. Two pixels are left
    // for rounding.
    EXPECT_NEAR(image.width(), 800 * factor, 2) << c.picture;
  }
}

// The picture is saved as a clone file is: a device or a pipe stays as it
// was, a full disk keeps the previous picture, and the reason is named.
TEST_F(WindowScreenshotTest, AScreenshotThatCannotBeSavedKeepsWhatWasThere) {
  SmallFileSystem full(temp.File("full"));
  ASSERT_TRUE(full.Mounted()) << "a tmpfs could not be mounted";
  const std::string device = temp.File("device.png");
  const std::string fifo = temp.File("pipe.png");
  const std::string previous(20000, 'p');
  const std::string on_full = temp.Write("full/keep.png", previous);
  ASSERT_TRUE(MakeCharDevice(device));
  ASSERT_TRUE(MakeFifo(fifo));
  full.Fill();
  struct Case {
    std::string shot;
    const char* reason;
    std::function<bool()> kept;
  };
  const Case cases[] = {
      {device, "Operation not supported", [&] { return IsKind(device, S_IFCHR); }},
      {fifo, "Operation not supported", [&] { return IsKind(fifo, S_IFIFO); }},
      {on_full, "No space left on device", [&] { return ReadWholeFile(on_full) == previous; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(temp.File("config")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(temp.Path()));
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString(kProgram),
                  {"--screenshot", QString::fromStdString(c.shot)});
    ASSERT_TRUE(program.waitForFinished(30000));
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 1) << err;
    EXPECT_NE(err.find("could not save a screenshot to " + c.shot + ": " + c.reason),
              std::string::npos)
        << err;
    EXPECT_TRUE(c.kept());
  }
}

}  // namespace
