#pragma once
// Targets that a save or a print must not harm, made in a test's own folder:
// device nodes, pipes and a small full file system (tests run as root).
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// A character device node with the numbers of the null device, at path.
inline bool MakeCharDevice(const std::string& path) {
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

inline bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0666) == 0; }

inline bool IsKind(const std::string& path, mode_t kind) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == kind;
}

// A tmpfs of 64 KB mounted on folder for the test's lifetime, filled up by
// Fill once the files that should stay are in it.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::string folder) : folder_(std::move(folder)) {
    mkdir(folder_.c_str(), 0755);
    mounted_ = mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  // Writes a filler file until the file system has no room left.
  void Fill() const {
    std::FILE* filler = std::fopen((folder_ + "/filler").c_str(), "wb");
    if (!filler) return;
    const std::string block(512, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
           std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};
