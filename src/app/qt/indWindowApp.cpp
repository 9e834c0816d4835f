/*
 * Reads the command line and runs the program along one of three courses: hand the file to the
 * running instance, show one page and return, or enter the Qt event loop. Run holds the services,
 * the controller and the windows as locals and joins them by references and hooks, so the order of
 * the declarations also fixes the order of destruction. A run that only shows a page skips the
 * instance check and the channel, and ends in ShowPageAndEnd.
 */
#include "app/qt/indWindowApp.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cli/indCommandLine.h"
#include "app/clone/qt/indWindowClone.h"
#include "app/fleet/qt/indWindowFleet.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "app/print/qt/indWindowPrinting.h"
#include "app/qt/indAboutBox.h"
#include "app/qt/indInstanceChannel.h"
#include "app/qt/indMainWindow.h"
#include "app/qt/indSettingsDialog.h"
#include "app/qt/indSheetPane.h"
#include "app/qt/indWindowCommands.h"
#include "app/qt/indWindowImages.h"
#include "editors/qt/cuiEditorPopupService.h"
#include "overlay/cmcGTex.h"
#include "platform/ConsoleMessageBox.h"
#include "platform/Platform.h"
#include "platform/ReplaceFile.h"
#include "platform/SystemSerialPorts.h"
#include "platform/qt/QtFileDialogs.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPacer.h"
#include "platform/qt/QtPaintWatch.h"
#include "settings/indEnviron.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"

namespace {
constexpr int kPaintWaitMs = 5000;
const char* kUsage =
    "usage: qx48dn [FILE]\n"
    "  FILE                 a clone file to open, as File Open does\n"
    "  --screenshot PNG     show the tree's first page, save a picture of the window as PNG, end\n"
    "  --page NAME          the page of the screenshot instead (an overlay page name)\n"
    "  --show-and-end       show the page as for a screenshot and end once it is painted\n"
    "  /WORD                the maker mode, when WORD is the setting Setup/MakerAccessWord\n"
    "  --help               print this text and end (no display needed)\n"
    "  --version            print the program's name and version and end\n";

// The services this run installs for the program's parts, taken away again
// in the reverse order at the end.
struct InstalledGlobals {
  // Only the pointers are cleared: the objects behind them are locals of Run, so nothing is
  // deleted here.
  ~InstalledGlobals() {
    indMain::SetGlobal(nullptr);
    Platform::SetPacing(nullptr);
    Platform::SetMessages(nullptr);
    cmcGTex::SetGlobal(nullptr);
  }
};

// Qt has no primary screen when no display is attached; the settings then get 1024 by 768.
QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1024, 768);
}

// "/" and a word, which is a switch rather than a file unless the file is there.
bool IsSwitchLike(const std::string& argument) {
  // "/abc" is a switch unless such a file exists. "/home/abc" has a second slash and is a file,
  // and "/" alone is too short for a switch.
  return argument.size() > 1 && argument[0] == '/' && argument.find('/', 1) == std::string::npos &&
         !QFileInfo::exists(QString::fromStdString(argument));
}

// A relative path is resolved against the current directory; the file need not exist.
std::string AbsolutePath(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}
}  // namespace

std::optional<indWindowApp::Options> indWindowApp::ParseArguments(
    const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--show-and-end") {
      options.show_and_end = true;
    } else if (a == "--screenshot" || a == "--page") {
      // The value is the next argument whatever it looks like: "--page --help" asks for a page
      // named "--help". As the last argument the option has no value and the whole command line is
      // rejected. When an option is repeated, the later value stands.
      if (i + 1 >= args.size()) return std::nullopt;
      (a == "--page" ? options.page : options.screenshot) = args[++i];
    } else if (IsSwitchLike(a)) {
      // Tested ahead of the file, which would otherwise take "/WORD" as a path. Several switches
      // may be given.
      options.switches.push_back(a);
    } else if (options.file.empty() && (a.empty() || a[0] != '-')) {
      // An empty argument also lands here and leaves the file unset, so a later argument can still
      // name it.
      options.file = a;
    } else {
      return std::nullopt;  // an unknown option or a second file
    }
  }
  return options;
}

const char* indWindowApp::Usage() { return kUsage; }

indWindowApp::indWindowApp(std::string executable_path, Options options, std::string mutex_name)
    : executable_path_(std::move(executable_path)),
      options_(std::move(options)),
      mutex_name_(std::move(mutex_name)) {}

int indWindowApp::Run() {
  Platform::SetExecutablePath(executable_path_);
  const bool only_show = !options_.screenshot.empty() || options_.show_and_end;
  // A run that only shows a page only looks at the settings: it neither takes
  // the instance lock nor stores anything.
  indEnviron environ(mutex_name_, indEnviron::kUserKey, ScreenSize(),
                     only_show ? indEnviron::Access::ReadOnly : indEnviron::Access::Instance);
  const QString server = indInstanceChannel::ServerName(mutex_name_);
  // Leaves before any message service is installed, which is why HandOverToRunningInstance makes a
  // message box of its own.
  if (!only_show && !environ.IsFirstInstance()) return HandOverToRunningInstance(server);

  InstalledGlobals globals;
  cmcGTex table;
  const std::string data_dir = indCommandLine::DefaultDataDir(executable_path_);
  table.SetFileName(data_dir + "/QX48DN.OVL");
  cmcGTex::SetGlobal(&table);
  // Where nobody can answer a box (the offscreen platform), its text goes to
  // standard error and it gets the first answer.
  QtMessageBox window_boxes;
  ConsoleMessageBox console_boxes;
  const bool offscreen = QGuiApplication::platformName() == "offscreen";
  // The cast gives both branches of the conditional one pointer type.
  Platform::SetMessages(offscreen ? static_cast<MessageBox*>(&console_boxes) : &window_boxes);
  QtPacer pacer;
  Platform::SetPacing(&pacer);
  QtFileDialogs dialogs;

  indMain main;
  main.DataDir = data_dir;
  main.Environ = &environ;
  main.SetFrequencyPlan(environ.FrequencyPlan);
  main.Dialogs = &dialogs;
  indMain::SetGlobal(&main);
  indMainWindow window(main, environ, table);
  // The dialogs and boxes are made before the window, so they learn of it only now.
  dialogs.SetOwner(&window);
  window_boxes.SetAppWindow(&window);
  indWindowCommands commands(window);
  main.SetCommandHost(&commands);
  cuiEditorPopupService popups(table, main.ActiveCell(), &environ.FontSizePercentage,
                               window.ToolBarImages());
  indWindowPrinting printing(main, window, table);
  // The hooks capture locals by reference. That holds because the event loop runs inside this
  // function, while all of them are alive.
  commands.PrintHook = [&printing](bool all) { printing.Print(all); };
  commands.AboutHook = [&main, &window] {
    indAboutBox::Open(main, &window, indWindowImages::ApplicationIcon());
  };
  indWindowClone clone(window, main, environ, table, commands);
  commands.SettingsHook = [&main, &window, &environ, &clone] {
    // The ports are listed anew at each opening, so one plugged in since the start can be chosen.
    indSettingsDialog dialog(environ, SystemSerialPorts(), &window);
    // A cancelled dialog changes nothing here and leaves the page open. The steps below read the
    // settings again, so they must follow the dialog's OK.
    if (dialog.exec() != QDialog::Accepted) return;
    clone.SettingsChanged();
    main.SetFrequencyPlan(environ.FrequencyPlan);
    main.CloseSheet();  // built again in the font size chosen, with its marks
    main.CheckWarnings();
  };
  indWindowFleet fleet(window, main, environ, commands);
  // The settings hook is in place before the interface is built: CanShowSettings answers false
  // while it is empty.
  window.BuildUi();
  // Follows BuildUi because it dereferences the window's menu.
  clone.AddMenuCommands(*window.Menu());
  main.Maker.ApplyCommandLine(options_.switches);

  // Declared last and so destroyed first: its callback refers to the window, which must still
  // exist while the channel listens.
  indInstanceChannel channel;
  if (!only_show) {
    channel.Listen(server, [&window](const std::string& path) {
      window.Raise();
      // A second start without a file sends an empty path, which only brings the window forward.
      if (!path.empty()) window.OpenWhenFree(path);
    });
  }
  // Also done when only a page is shown, so a screenshot can picture a page with this file open.
  if (!options_.file.empty()) main.Files().OpenFile(AbsolutePath(options_.file));
  return only_show ? ShowPageAndEnd(window) : QApplication::exec();
}

// A second window would break the single-instance lock (two windows storing
// one user's settings), so a second start that the running instance did not
// take says so and fails.
int indWindowApp::HandOverToRunningInstance(const QString& server) const {
  using Result = indInstanceChannel::HandOverResult;
  const Result result = indInstanceChannel::HandOver(server, options_.file);
  if (result == Result::Accepted) return 0;
  const std::string& file = options_.file;
  const std::string text =
      result == Result::Unsendable
          ? "The path " + file + " cannot be handed to the running QX-48DN exactly."
      : result == Result::Refused
          ? "The running QX-48DN did not open " + file + ": it is not an existing file."
          : "QX-48DN is running but does not answer; nothing was opened.";
  // The text goes to standard error in every case; the box is added only where somebody can answer
  // it.
  std::fprintf(stderr, "qx48dn: %s\n", text.c_str());
  if (QGuiApplication::platformName() != "offscreen")
    QtMessageBox().Show(nullptr, text, "QX-48DN", MessageBox::Icon::Warning,
                        MessageBox::Buttons::Ok);
  return 1;
}

int indWindowApp::ShowPageAndEnd(indMainWindow& window) {
  if (!window.SelectPage(options_.page)) {
    std::fprintf(stderr, "qx48dn: the tree has no page %s\n", options_.page.c_str());
    return 1;
  }
  window.ShowSelectedSheet();  // at once, without the tree's change delay
  // Checked here because the lines below dereference the sheet, which is null when no page opened.
  if (!window.Sheets().HasSheet()) {
    std::fprintf(stderr, "qx48dn: the page %s did not open\n", options_.page.c_str());
    return 1;
  }
  // The viewport is watched rather than the grid, since a Qt scroll area paints its contents
  // there.
  QtPaintWatch page(*window.Sheets().Sheet()->Grid().viewport());
  const bool painted = page.WaitForPaint(kPaintWaitMs);
  // The paint decides the exit code only without a screenshot. With one, a wait that ran out is
  // ignored, as grab() renders the window itself.
  if (options_.screenshot.empty()) return painted ? 0 : 1;
  // Saved as a clone file is: whole, or the previous file stays as it was.
  QBuffer png;
  // Encoded in memory first, so a failed encoding never reaches ReplaceFile and leaves the target
  // file untouched.
  png.open(QIODevice::WriteOnly);
  const bool drawn = window.grab().save(&png, "PNG");
  const bool saved =
      drawn && ReplaceFile(options_.screenshot, png.data().toStdString()) == FileReplacement::Done;
  if (!saved) {
    // errno is used only when ReplaceFile ran; a failed encoding has its own text.
    const char* reason = drawn ? std::strerror(errno) : "the picture could not be encoded";
    std::fprintf(stderr, "qx48dn: could not save a screenshot to %s: %s\n",
                 options_.screenshot.c_str(), reason);
    return 1;
  }
  std::printf("Saved a screenshot of the main window on the page %s to %s\n",
              window.Sheets().Sheet()->Name().c_str(), options_.screenshot.c_str());
  return 0;
}
