#include "overlay/Blanks.h"

#include <algorithm>

std::string_view SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

void TrimBlanks(std::string& text) {
  // Bytes of a multi-byte character are never blanks, so the ends can be cut bytewise.
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsBlank(text[begin])) ++begin;
  text = text.substr(begin, end - begin);
}

void RemoveBlanks(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), IsBlank), text.end());
}
