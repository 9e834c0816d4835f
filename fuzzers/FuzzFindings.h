#pragma once
#include <stdexcept>
#include <string>

// A broken property of the code under test: prints it and aborts, so that
// libFuzzer keeps the input as a crash.
[[noreturn]] void Finding(const std::string& what);

// Every fatal error becomes a finding (the targets whose input must never
// be fatal).
void FatalErrorsAreFindings();

// A configuration error that a target expects from its input (an
// inconsistent overlay); it leaves the operation that failed.
struct FuzzConfigurationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Every configuration error throws a FuzzConfigurationError; every other
// fatal error is a finding.
void ConfigurationErrorsThrow();
