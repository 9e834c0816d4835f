#pragma once
#include <list>
#include <optional>
#include <string>

#include "ui/cuiSheetCore.h"

// Where each page was left: its current cell and its scroll position, one
// entry per page name (compared exactly), the newest first.
class indSheetMemory {
 public:
  struct Entry {
    std::string name;
    cuiSheetCore::SavedView view;
  };

  // The page is remembered as the newest; an older entry of it goes.
  void Remember(const std::string& name, const cuiSheetCore::SavedView& view);
  std::optional<cuiSheetCore::SavedView> Find(const std::string& name) const;
  // The name of the page left last; none while nothing is remembered.
  std::optional<std::string> Newest() const;

 private:
  std::list<Entry> entries_;
};
