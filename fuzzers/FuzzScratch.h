#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A folder of this process's own for the files a target hands to the code
// under test (in memory where /dev/shm exists); removed at exit.
class FuzzScratch {
 public:
  FuzzScratch();
  ~FuzzScratch();
  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Replaces the file's content by the bytes; returns its path.
  std::string Write(const std::string& name, const uint8_t* data, size_t size) const;

 private:
  std::string path_;
};
