#pragma once
#include <cstddef>
#include <string>

// The text with its ASCII letters in lower case.
std::string LowerCased(std::string text);

// How far apart two texts are, letter case aside: the edits (a byte added,
// removed or replaced) that turn one into the other.
size_t EditDistance(const std::string& a, const std::string& b);
