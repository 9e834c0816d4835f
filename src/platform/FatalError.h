#pragma once
#include <string>

// An inconsistency the program cannot go on with: shows a modal error box whose
// caption is the executable's file name, writes the text to standard error and
// ends the program at once with exit code 3. Nothing is saved.
[[noreturn]] void FatalError(const std::string& text);
// An overlay or a data folder the program cannot go on with: as FatalError,
// with the exit code that the platform gives configuration errors.
[[noreturn]] void ConfigurationError(const std::string& text);
