#include "platform/FatalError.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MessageBox.h"
#include "platform/Platform.h"

namespace {
[[noreturn]] void ShowAndExit(const std::string& text, int code) {
  Platform::Messages().Show(nullptr, text, Platform::ExecutableName(), MessageBox::Icon::Error,
                            MessageBox::Buttons::Ok);
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}
}  // namespace

void FatalError(const std::string& text) { ShowAndExit(text, 3); }

void ConfigurationError(const std::string& text) {
  ShowAndExit(text, Platform::ConfigurationExitCode());
}
