#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One value for a place of an overlay text: a number or a text.
using PlaceValue = std::variant<int64_t, std::string>;

// The overlay text with its places filled in order with the values. A place is
// %d (decimal) or %X (upper-case hexadecimal), which take a number, or %s,
// which takes a text; each may carry a width of up to two digits, padded with
// spaces, or with zeros when it begins with 0 (%04X). %% gives %.
//
// A place without a value, or whose value is of the other kind, stays as it is
// written and leaves that value to the next place. Every other character is
// copied as it is: overlay texts are never printf formats, and a value is
// never read as a text with places of its own.
std::string FillPlaces(std::string_view text, const std::vector<PlaceValue>& values);
