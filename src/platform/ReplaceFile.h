#pragma once
#include <string>

enum class FileReplacement { Done, NotCreated, NotWritten };

// Replaces the file at path by the bytes, or leaves it as it was: the bytes go
// into a new file beside it, which then takes its place in one step. A link
// is written through; a file that replaces another keeps the other's mode. A
// device or a pipe there is left alone (NotCreated, "not supported"). On
// failure errno holds the system's reason.
FileReplacement ReplaceFile(const std::string& path, const std::string& bytes);
