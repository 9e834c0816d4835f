#pragma once
#include <string>

// An inconsistency the program cannot go on with: shows a modal error box whose
// caption is the executable's file name, writes the text to standard error and
// ends the program at once with exit code 3. Nothing is saved.
[[noreturn]] void FatalError(const std::string& text);
// An overlay or a data folder the program cannot go on with: as FatalError,
// with the exit code that the platform gives configuration errors.
[[noreturn]] void ConfigurationError(const std::string& text);

// What the two do after their message box: by default they exit. A harness
// that feeds model code input which may be fatal (the fuzzers) installs an
// ending that records the error and leaves the failed operation without
// returning; an ending that returns is followed by the exit.
enum class FatalKind { Program, Configuration };
using FatalEnding = void (*)(const std::string& text, FatalKind kind);
// Null restores the exit.
void SetFatalEnding(FatalEnding ending);
