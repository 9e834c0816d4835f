#pragma once
#include <string>
#include <string_view>
#include <vector>

// The texts written in parentheses in a line, in order; text outside them is
// ignored, an item without its closing parenthesis too. There is no escaping.
std::vector<std::string> ParenItems(const std::string& line);

// True when text begins with prefix.
bool StartsWith(std::string_view text, std::string_view prefix);
