#include "platform/ReplaceFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace {

constexpr size_t kNameMax = 255;
const std::string kTempMark = ".tmp-";
// The longest ending of a temporary name: the mark, a process id and a counter.
constexpr size_t kTempEndingMax = 5 + 10 + 1 + 10;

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

// The bytes are on the disk and the file holds exactly them.
bool WriteChecked(int fd, const std::string& bytes) {
  struct stat written;
  if (!WriteAll(fd, bytes) || fsync(fd) != 0 || fstat(fd, &written) != 0) return false;
  if (static_cast<size_t>(written.st_size) == bytes.size()) return true;
  errno = EIO;
  return false;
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

uint32_t NameHash(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

// The part of the temporary names that stands for the target: "." and its
// name; for a name too long to take the ending, its first whole characters
// and a hash of the whole name.
std::string TempStem(const std::string& name) {
  if (1 + name.size() + kTempEndingMax <= kNameMax) return "." + name;
  char hash[16];
  std::snprintf(hash, sizeof hash, "~%08x", NameHash(name));
  size_t keep = kNameMax - kTempEndingMax - 1 - 9;
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return "." + name.substr(0, keep) + hash;
}

// The process id of a temporary name "STEM.tmp-PID-N" of this stem, or 0.
pid_t TempOwner(const std::string& entry, const std::string& stem) {
  const std::string start = stem + kTempMark;
  if (entry.compare(0, start.size(), start) != 0) return 0;
  const std::string ending = entry.substr(start.size());
  const size_t dash = ending.find('-');
  const auto digits = [](const std::string& text) {
    return !text.empty() && text.size() <= 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string::npos || !digits(ending.substr(0, dash)) ||
      !digits(ending.substr(dash + 1)))
    return 0;
  const long long pid = std::stoll(ending.substr(0, dash));
  return pid > 0 && pid <= INT32_MAX ? static_cast<pid_t>(pid) : 0;
}

bool IsRunning(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// Removes the temporary files of this target that a save which was ended
// left behind: regular files (a link is never followed) whose process is gone.
void RemoveStaleTemps(const std::filesystem::path& folder, const std::string& stem) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const int dir_fd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    const pid_t owner = TempOwner(entry->d_name, stem);
    struct stat info;
    if (owner == 0 || owner == getpid() || IsRunning(owner)) continue;
    if (fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      unlinkat(dir_fd, entry->d_name, 0);
  }
  closedir(dir);
}

// Whether the target may be replaced: absent, or a regular file that opens
// for writing as a plain open would open it (permissions, a read-only file
// system, an immutable file). It is not truncated; a pipe swapped in after
// the check does not make the open wait. found tells whether it is there.
bool MayReplace(const std::filesystem::path& target, bool& found, struct stat& info) {
  found = stat(target.c_str(), &info) == 0;
  if (!found) return true;
  int error = NotRegularFileError(info.st_mode);
  if (error == 0) {
    const int fd = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    error = fstat(fd, &info) == 0 ? NotRegularFileError(info.st_mode) : errno;
    close(fd);
  }
  errno = error;
  return error == 0;
}

// The new file takes the mode, owner and group of the file it replaces;
// false (and errno) when it cannot take them.
bool TakeOver(int fd, const struct stat& previous) {
  struct stat created;
  if (fstat(fd, &created) != 0) return false;
  if ((created.st_uid != previous.st_uid || created.st_gid != previous.st_gid) &&
      fchown(fd, previous.st_uid, previous.st_gid) != 0)
    return false;
  return fchmod(fd, previous.st_mode & 07777) == 0;
}

// Creates a new file beside the target for the new content; new files get
// 0644 under the umask.
int CreateTempBeside(const std::filesystem::path& target, std::string& temp_path) {
  static unsigned counter = 0;
  const std::string stem =
      TempStem(target.filename().string()) + kTempMark + std::to_string(getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = (target.parent_path() / (stem + "-" + std::to_string(counter++))).string();
    const int fd = open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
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

// Takes the temporary file away again, keeping errno.
FileReplacement Abandon(const std::string& temp_path, int fd, FileReplacement result) {
  const int error = errno;
  if (fd >= 0) close(fd);
  unlink(temp_path.c_str());
  errno = error;
  return result;
}

}  // namespace

int NotRegularFileError(mode_t mode) {
  if (S_ISREG(mode)) return 0;
  return S_ISDIR(mode) ? EISDIR : ENOTSUP;
}

FileReplacement ReplaceFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target = ResolveTarget(path);
  bool found = false;
  struct stat previous;
  if (!MayReplace(target, found, previous)) return FileReplacement::NotCreated;
  RemoveStaleTemps(target.parent_path(), TempStem(target.filename().string()));
  std::string temp_path;
  const int fd = CreateTempBeside(target, temp_path);
  if (fd < 0) return FileReplacement::NotCreated;
  if (found && !TakeOver(fd, previous)) return Abandon(temp_path, fd, FileReplacement::NotCreated);
  if (!WriteChecked(fd, bytes)) return Abandon(temp_path, fd, FileReplacement::NotWritten);
  if (close(fd) != 0 || std::rename(temp_path.c_str(), target.c_str()) != 0)
    return Abandon(temp_path, -1, FileReplacement::NotWritten);
  SyncFolder(target);
  return FileReplacement::Done;
}
