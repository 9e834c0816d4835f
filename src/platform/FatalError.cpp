#include "platform/FatalError.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MessageBox.h"
#include "platform/Platform.h"

namespace {
FatalEnding fatal_ending = nullptr;
}  // namespace

void SetFatalEnding(FatalEnding ending) { fatal_ending = ending; }

void FatalError(const std::string& text) {
  Platform::Messages().Show(nullptr, text, Platform::ExecutableName(), MessageBox::Icon::Error,
                            MessageBox::Buttons::Ok);
  if (fatal_ending) fatal_ending(text);
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(3);
}
