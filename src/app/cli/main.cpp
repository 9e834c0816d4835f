#include <csignal>
#include <string>
#include <vector>

#include "app/cli/indCommandLine.h"
#include "platform/Platform.h"

int main(int argc, char** argv) {
  // Beyond a file-size limit a save fails with its reason instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  indCommandLine tool(Platform::RunningExecutablePath(argv[0]));
  return tool.Run(std::vector<std::string>(argv + 1, argv + argc));
}
