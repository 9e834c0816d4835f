/*
 * Wraps the dl calls so that a failure comes back as text in error, which success leaves
 * untouched.
 */
#include "platform/LoadedModule.h"

#include <dlfcn.h>

namespace {
std::string LoaderError() {
  const char* reason = dlerror();
  return reason ? reason : "unknown reason";
}
}  // namespace

std::optional<LoadedModule> LoadedModule::Open(const std::string& path, std::string& error) {
  // RTLD_NODELETE keeps the module mapped after Closer's dlclose.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    error = LoaderError();
    return std::nullopt;
  }
  return LoadedModule(handle);
}

void* LoadedModule::Symbol(const char* name, std::string& error) const {
  // Clears any older error, so that LoaderError reports this lookup's.
  dlerror();
  void* address = dlsym(handle_.get(), name);
  if (!address) error = LoaderError();
  return address;
}

void LoadedModule::Closer::operator()(void* handle) const { dlclose(handle); }
