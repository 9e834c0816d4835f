/*
 * Reads a file or standard input whole and reports a failure.
 */
#include "app/cli/ToolInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/ReadWholeFile.h"

bool ReadInput(const std::string& path, std::string& text) {
  text.clear();
  errno = 0;
  if (path == "-" ? ReadRest(STDIN_FILENO, text) : ReadWholeFile(path, text)) return true;
  // Kept first, since later library calls may overwrite errno.
  const int reason = errno;
  std::fprintf(stderr, "qx48dn-cli: %s cannot be read: %s\n", path.c_str(), std::strerror(reason));
  return false;
}
