#pragma once
#include <string>

enum class FileReplacement { Done, NotCreated, NotWritten };

// Replaces the file at path by the bytes, or leaves it as it was: the bytes go
// into a new file beside it, which then takes its place in one step. A link
// is written through; a file that replaces another keeps the other's mode.
FileReplacement ReplaceFile(const std::string& path, const std::string& bytes);
