#pragma once
#include <string>
#include <string_view>

// Blanks are spaces and tabs. No byte of a multi-byte UTF-8 character is one,
// so these work bytewise.

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text after any leading blanks.
std::string_view SkipBlanks(std::string_view text);
// Removes leading and trailing blanks.
void TrimBlanks(std::string& text);
// Removes every blank.
void RemoveBlanks(std::string& text);
