#pragma once
#include <optional>
#include <string>
#include <string_view>

// Field n (from 0) of the text split at each separator; none when the text has
// fewer than n + 1 fields.
std::optional<std::string> FieldOf(std::string_view text, char separator, int n);
// The text up to the first occurrence of any of the characters (ASCII): a view
// into text. No byte of a multi-byte character is ASCII, so bytes are compared.
std::string_view PrefixBefore(std::string_view text, std::string_view characters);
// A copy of the text; an empty text for none.
std::string CopyText(const char* text);
