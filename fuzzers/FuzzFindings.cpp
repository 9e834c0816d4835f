#include "FuzzFindings.h"

#include <cstdio>
#include <cstdlib>

#include "platform/FatalError.h"

void Finding(const std::string& what) {
  std::fprintf(stderr, "\n==== finding: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

void FatalErrorsAreFindings() {
  SetFatalEnding([](const std::string& text) { Finding("fatal error \"" + text + "\""); });
}

void FatalErrorsThrow() {
  SetFatalEnding([](const std::string& text) { throw FuzzFatalError(text); });
}
