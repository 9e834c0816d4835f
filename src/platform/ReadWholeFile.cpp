/*
 * Reads a descriptor to its end in blocks, with a named file opened, checked and closed around
 * that loop; when the result is false, text may hold a partial read.
 */
#include "platform/ReadWholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool ReadRest(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    text.append(buffer, static_cast<size_t>(n));
  }
}

bool ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool read_all = fstat(fd, &info) == 0;
  if (read_all && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    read_all = false;
  }
  read_all = read_all && ReadRest(fd, text);
  // close may change errno, so the reason is held across it.
  const int error = errno;
  close(fd);
  errno = error;
  return read_all;
}
