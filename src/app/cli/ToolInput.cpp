#include "app/cli/ToolInput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

bool ReadInput(const std::string& path, std::string& text) {
  std::ostringstream read;
  if (path == "-") {
    read << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in || !(read << in.rdbuf())) {
      const int reason = errno;
      std::fprintf(stderr, "qx48dn-cli: %s cannot be read: %s\n", path.c_str(),
                   std::strerror(reason));
      return false;
    }
  }
  text = read.str();
  return true;
}
