#pragma once
#include <string>

// The whole file at path, or false with the reason in errno; a folder is
// refused where reading it would fail.
bool ReadWholeFile(const std::string& path, std::string& text);
// The rest of what the open descriptor gives, or false with the reason in errno.
bool ReadRest(int fd, std::string& text);
