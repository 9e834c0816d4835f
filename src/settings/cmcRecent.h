#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The most recently used clone file paths, most recent first, each path once
// (paths compared byte for byte).
class cmcRecent {
 public:
  explicit cmcRecent(int32_t capacity) : capacity_(capacity) {}

  int32_t Capacity() const { return capacity_; }
  void Clear() { entries_.clear(); }
  // Trims, then returns the number of entries.
  int32_t Count();
  void AddToFront(const std::string& path);
  // Adds at the end, so that a stored order survives loading.
  void Append(const std::string& path);
  void Remove(const std::string& path);
  // Entry index; only its file name when the entry lies in the directory.
  // Empty when there is no such entry.
  std::string DisplayName(int32_t index, const std::string& directory);
  // Drops the oldest entries beyond the capacity.
  void Trim();

 private:
  int32_t capacity_;
  std::vector<std::string> entries_;
};
