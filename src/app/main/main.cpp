#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/qt/indWindowApp.h"

namespace {
// The running executable's path, for finding the data files beside it.
std::string ExecutablePath(const char* argv0) {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0);
}
}  // namespace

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
  return indWindowApp(ExecutablePath(argv[0]), *options).Run();
}
