/*
 * Both kinds of fatal error show their box and then call the installed ending, which may leave
 * without returning; if it returns, or none is set, the process exits.
 */
#include "platform/FatalError.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MessageBox.h"
#include "platform/Platform.h"

namespace {
FatalEnding fatal_ending = nullptr;

[[noreturn]] void ShowAndExit(const std::string& text, FatalKind kind, int code) {
  Platform::Messages().Show(nullptr, text, Platform::ExecutableName(), MessageBox::Icon::Error,
                            MessageBox::Buttons::Ok);
  if (fatal_ending) fatal_ending(text, kind);
  // _Exit runs no destructors or exit handlers and need not flush, so buffered output is written
  // out first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}
}  // namespace

void SetFatalEnding(FatalEnding ending) { fatal_ending = ending; }

void FatalError(const std::string& text) { ShowAndExit(text, FatalKind::Program, 3); }

void ConfigurationError(const std::string& text) {
  ShowAndExit(text, FatalKind::Configuration, Platform::ConfigurationExitCode());
}
