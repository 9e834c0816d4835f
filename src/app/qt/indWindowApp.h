#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/indEnviron.h"

class QString;

class indMainWindow;

// The window program from start to end: the single-instance guard (a second
// start hands its file to the running instance and ends), the settings, the
// overlay, the main controller and the main window, the event loop, and the
// tear-down in the reverse order. A QApplication must exist.
class indWindowApp {
 public:
  static constexpr int kUsageError = 64;

  struct Options {
    std::string file;           // opened after start-up as File Open does; empty: none
    std::string screenshot;     // a PNG of the window on a page, then the end
    std::string page;           // the screenshot's page; empty: the tree's first
    bool show_and_end = false;  // the page shown and painted, then the end
    // Operands "/WORD" that name no file: the maker mode's switch when WORD
    // is its access word (known once the settings are read), else nothing.
    std::vector<std::string> switches = {};
    bool help = false;
  };
  // The options of the command line (without the program's name); none for
  // a command line it does not understand.
  static std::optional<Options> ParseArguments(const std::vector<std::string>& args);
  static const char* Usage();

  // mutex_name: the instance lock's name (tests use one of their own).
  indWindowApp(std::string executable_path, Options options,
               std::string mutex_name = indEnviron::kMutexName);
  // The exit code: 0, also for a second start whose request the running
  // instance took; 1 for one it did not take.
  int Run();

 private:
  // A second start: hands the file (if any) to the running instance.
  int HandOverToRunningInstance(const QString& server) const;
  // Shows the options' page, saves the screenshot if one is asked for, and
  // answers the exit code.
  int ShowPageAndEnd(indMainWindow& window);

  std::string executable_path_;
  Options options_;
  std::string mutex_name_;
};
