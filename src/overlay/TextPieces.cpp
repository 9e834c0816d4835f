/*
 * Cuts pieces out of UTF-8 text: a field comes back as a copy, a prefix as a view into the
 * caller's text.
 */
#include "overlay/TextPieces.h"

#include <algorithm>

#include "overlay/Utf8Text.h"

std::optional<std::string> FieldOf(std::string_view text, char separator, int n) {
  size_t begin = 0;
  int field = 0;
  for (size_t i = 0; i < text.size(); i = NextChar(text, i)) {
    if (text[i] != separator) continue;
    if (field == n) return std::string(text.substr(begin, i - begin));
    ++field;
    begin = i + 1;
  }
  if (field == n) return std::string(text.substr(begin));
  return std::nullopt;
}

std::string_view PrefixBefore(std::string_view text, std::string_view characters) {
  size_t end = text.size();
  // Each search covers only what the earlier ones left. A character not found gives npos, the
  // largest size_t, so end stays.
  for (const char c : characters) end = std::min(end, text.substr(0, end).find(c));
  return text.substr(0, end);
}

std::string CopyText(const char* text) { return text ? std::string(text) : std::string(); }
