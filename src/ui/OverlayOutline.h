#pragma once
#include <cstdint>
#include <string>
#include <vector>

class cmcGTex;

// The lines of an overlay body up to the next section header: NAME_Body,
// lines 0, 1, ... up to the first line that begins with '#'.
std::vector<std::string> OverlayBodyLines(cmcGTex& table, const std::string& name);

// One line of an outline (the tree's nodes, a menu's items): its depth and
// its cell definition.
struct OutlineLine {
  int32_t depth = 0;
  std::string definition;
};

// Reads outline lines: an indentation of characters other than '+', a '+'
// and the definition. The indentation's length is the depth, but at most one
// more than the previous line's (the first line is at depth 0); a line
// without '+' has the depth of its whole length and no definition.
std::vector<OutlineLine> ReadOutline(const std::vector<std::string>& lines);
