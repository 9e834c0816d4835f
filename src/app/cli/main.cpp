#include <cstdio>
#include <cstring>

namespace {
const char* kUsage =
    "usage: qx48dn-cli COMMAND [ARGS...]\n"
    "Commands are described with qx48dn-cli COMMAND --help.\n";
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 64;
}
