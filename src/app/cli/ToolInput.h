#pragma once
#include <string>

// The whole text of the file at path, or of standard input for "-"; false
// (the reason on standard error) when it cannot be read.
bool ReadInput(const std::string& path, std::string& text);
