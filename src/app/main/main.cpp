#include <QApplication>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/qt/indWindowApp.h"
#include "platform/Platform.h"
#include "platform/ProgramVersion.h"

int main(int argc, char** argv) {
  // Beyond a file-size limit a save fails with its reason instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // These answer before Qt looks for a display, so they work without one.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(indWindowApp::Usage(), stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("qx48dn %s\n", kProgramVersion);
      return 0;
    }
  }
  QApplication application(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
  const auto options = indWindowApp::ParseArguments(args);
  if (!options) {
    std::fputs(indWindowApp::Usage(), stderr);
    return indWindowApp::kUsageError;
  }
  return indWindowApp(Platform::RunningExecutablePath(argv[0]), *options).Run();
}
