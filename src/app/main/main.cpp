#include <QApplication>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/qt/indWindowApp.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
  // Beyond a file-size limit a save fails with its reason instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  QApplication application(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : QApplication::arguments().mid(1)) args.push_back(a.toStdString());
  const auto options = indWindowApp::ParseArguments(args);
  if (!options || options->help) {
    std::fputs(indWindowApp::Usage(), options ? stdout : stderr);
    return options ? 0 : indWindowApp::kUsageError;
  }
  return indWindowApp(Platform::RunningExecutablePath(argv[0]), *options).Run();
}
