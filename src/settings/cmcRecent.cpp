#include "settings/cmcRecent.h"

#include <algorithm>

namespace {

// Linux names files by their exact bytes, and only '/' separates folders: a
// backslash or a change of case makes another file.
constexpr char kDelimiter = '/';

bool EndsWithDelimiter(const std::string& path) {
  return !path.empty() && path.back() == kDelimiter;
}

// One trailing delimiter removed, unless it is the whole root folder: a file
// in the root must not look like a file without a folder.
std::string WithoutTrailingDelimiter(const std::string& directory) {
  if (directory.size() > 1 && EndsWithDelimiter(directory))
    return directory.substr(0, directory.size() - 1);
  return directory;
}

}  // namespace

int32_t cmcRecent::Count() {
  Trim();
  return static_cast<int32_t>(entries_.size());
}

void cmcRecent::AddToFront(const std::string& path) {
  Remove(path);
  entries_.insert(entries_.begin(), path);
  Trim();
}

void cmcRecent::Append(const std::string& path) {
  Remove(path);
  entries_.push_back(path);
  Trim();
}

void cmcRecent::Remove(const std::string& path) {
  for (size_t i = entries_.size(); i-- > 0;)
    if (entries_[i] == path) entries_.erase(entries_.begin() + static_cast<long>(i));
}

std::string cmcRecent::DisplayName(int32_t index, const std::string& directory) {
  if (index < 0 || index >= Count()) return "";
  const std::string& entry = entries_[static_cast<size_t>(index)];
  const size_t last = entry.rfind(kDelimiter);
  const std::string folder =
      last == std::string::npos ? "" : WithoutTrailingDelimiter(entry.substr(0, last + 1));
  if (folder == WithoutTrailingDelimiter(directory))
    return last == std::string::npos ? entry : entry.substr(last + 1);
  return entry;
}

void cmcRecent::Trim() {
  const size_t keep = static_cast<size_t>(std::max(capacity_, 0));
  if (entries_.size() > keep) entries_.resize(keep);
}
