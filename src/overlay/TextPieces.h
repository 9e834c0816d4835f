#pragma once
#include <optional>
#include <string>
#include <string_view>

// Field n (from 0) of the text split at each separator; none when the text has
// fewer than n + 1 fields.
std::optional<std::string> FieldOf(std::string_view text, char separator, int n);
// The text up to the first occurrence of any of the characters.
std::string PrefixBefore(std::string_view text, std::string_view characters);
// A copy of the text; an empty text for none.
std::string CopyText(const char* text);
