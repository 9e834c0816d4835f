#include "platform/FatalError.h"

#include <cstdio>
#include <cstdlib>

#include "platform/MessageBox.h"
#include "platform/Platform.h"

void FatalError(const std::string& text) {
  Platform::Messages().Show(nullptr, text, Platform::ExecutableName(), MessageBox::Icon::Error,
                            MessageBox::Buttons::Ok);
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(3);
}
