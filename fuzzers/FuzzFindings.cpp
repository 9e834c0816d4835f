/*
 * Turns fatal errors into an abort through Finding, or into an exception that unwinds to the fuzz
 * target's handler.
 */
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
  SetFatalEnding(
      [](const std::string& text, FatalKind) { Finding("fatal error \"" + text + "\""); });
}

void ConfigurationErrorsThrow() {
  SetFatalEnding([](const std::string& text, FatalKind kind) {
    // Finding never returns, so only configuration errors reach the throw.
    if (kind != FatalKind::Configuration) Finding("fatal error \"" + text + "\"");
    throw FuzzConfigurationError(text);
  });
}
