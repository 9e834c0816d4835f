#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A link is written through: the file it points at is the one replaced.
std::filesystem::path ResolveTarget(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (!ec) return resolved;
  }
  return path;
}

// Creates a new file beside the target for the new content. New files get
// 0644 under the umask; a file that replaces another keeps the other's mode.
int CreateTempBeside(const std::filesystem::path& target, std::string& temp_path) {
  static unsigned counter = 0;
  const std::string stem = "." + target.filename().string() + ".tmp-" + std::to_string(getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = (target.parent_path() / (stem + "-" + std::to_string(counter++))).string();
    const int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;
    struct stat info;
    if (fd >= 0 && stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      fchmod(fd, info.st_mode & 07777);
    return fd;
  }
  return -1;
}

void SyncFolder(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

FileReplacement ReplaceFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target = ResolveTarget(path);
  struct stat info;
  if (stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    // Renaming over a device or a pipe would take it away, and writing into
    // one could harm what it stands for.
    errno = ENOTSUP;
    return FileReplacement::NotCreated;
  }
  std::string temp_path;
  const int fd = CreateTempBeside(target, temp_path);
  if (fd < 0) return FileReplacement::NotCreated;
  int error = WriteAll(fd, bytes) && fsync(fd) == 0 ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temp_path.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temp_path.c_str());
    errno = error;
    return FileReplacement::NotWritten;
  }
  SyncFolder(target);
  return FileReplacement::Done;
}
