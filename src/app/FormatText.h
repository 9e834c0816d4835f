#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One argument of FormatText: a number or a text.
using FormatArg = std::variant<int64_t, std::string>;

// Fills a format of the overlay with the arguments, in order: %d and %X
// (optionally with a zero-padded width, %04X) take a number, %s a text, %%
// gives %. Nothing else is a conversion, and a conversion without its
// argument, or with one of the other kind, stays as it is written; so no text
// of the overlay can make this read what it was not given.
std::string FormatText(const std::string& format, const std::vector<FormatArg>& args);
