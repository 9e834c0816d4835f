/*
 * Plain text helpers for lines of text; parentheses do not nest, so "(a(b)c)" yields the single
 * item "a(b".
 */
#include "ui/OverlayItems.h"

std::vector<std::string> ParenItems(const std::string& line) {
  std::vector<std::string> items;
  size_t open = line.find('(');
  while (open != std::string::npos) {
    const size_t close = line.find(')', open + 1);
    if (close == std::string::npos) break;
    items.push_back(line.substr(open + 1, close - open - 1));
    open = line.find('(', close + 1);
  }
  return items;
}

// A text shorter than prefix compares unequal, and an empty prefix matches.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
