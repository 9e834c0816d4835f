#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A value from outside (a table's, the clipboard's) as a message shows it:
// safe to print on a terminal and short enough to lay out.
class indShownValue {
 public:
  // Longer than any cell's text: a longer value is shown as an excerpt.
  static constexpr size_t kMostBytes = 80;
  // The bytes of its start that an excerpt shows.
  static constexpr size_t kExcerptBytes = 40;

  // The text with its control characters written as escapes (\n, \r, \t,
  // \xHH, \u0080 to \u009F), so that none reaches a terminal and a NUL cuts
  // nothing short; every other character stays as it is.
  static std::string Escaped(std::string_view text);
  // The value, or one longer than kMostBytes as its start and its length.
  static std::string Excerpt(const std::string& value);
};
