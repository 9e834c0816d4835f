#include "app/cli/ToolInput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// The rest of the stream; false with errno set when reading fails.
bool ReadAll(std::FILE* file, std::string& text) {
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return std::ferror(file) == 0;
}
}  // namespace

bool ReadInput(const std::string& path, std::string& text) {
  text.clear();
  bool read = false;
  errno = 0;
  if (path == "-") {
    read = ReadAll(stdin, text);
  } else {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    read = file && ReadAll(file.get(), text);
  }
  if (read) return true;
  const int reason = errno;
  std::fprintf(stderr, "qx48dn-cli: %s cannot be read: %s\n", path.c_str(), std::strerror(reason));
  return false;
}
