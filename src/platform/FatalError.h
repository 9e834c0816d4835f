#pragma once
#include <string>

// An inconsistency the program cannot go on with: shows a modal error box whose
// caption is the executable's file name, writes the text to standard error and
// ends the program at once with exit code 3. Nothing is saved.
[[noreturn]] void FatalError(const std::string& text);

// What a fatal error does after its message box: by default it exits with
// code 3. A harness that feeds model code input which may be fatal (the
// fuzzers) installs an ending that records the text and leaves the failed
// operation without returning; an ending that returns is followed by the exit.
using FatalEnding = void (*)(const std::string& text);
// Null restores the exit.
void SetFatalEnding(FatalEnding ending);
