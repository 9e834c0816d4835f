/*
 * Keeps the saved views in a list ordered by when each page was left, so Find searches by name and
 * Newest reads the front.
 */
#include "app/qt/indSheetMemory.h"

#include <algorithm>

void indSheetMemory::Remember(const std::string& name, const cuiSheetCore::SavedView& view) {
  // Removing first keeps names unique: leaving A, B and A again gives A, B.
  entries_.remove_if([&name](const Entry& e) { return e.name == name; });
  entries_.push_front({name, view});
}

std::optional<cuiSheetCore::SavedView> indSheetMemory::Find(const std::string& name) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&name](const Entry& e) { return e.name == name; });
  if (found == entries_.end()) return std::nullopt;
  return found->view;
}

std::optional<std::string> indSheetMemory::Newest() const {
  if (entries_.empty()) return std::nullopt;
  return entries_.front().name;
}
