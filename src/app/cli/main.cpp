#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/indCommandLine.h"
#include "app/qt/indPdfPrinter.h"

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
  indCommandLine tool(ExecutablePath(argv[0]));
  tool.SetPdfPrinter(&indPdfPrinter::Make);
  return tool.Run(std::vector<std::string>(argv + 1, argv + argc));
}
