#pragma once
#include <memory>
#include <optional>
#include <string>

// A shared module loaded at run time (dlopen), for the parts of a program that
// only some of its commands need. It stays mapped until the process ends, also
// once this object is gone: the libraries it brings (Qt's among them) do not
// support being unloaded.
class LoadedModule {
 public:
  // The module at path with all its symbols bound, or nothing and the
  // loader's reason in error.
  static std::optional<LoadedModule> Open(const std::string& path, std::string& error);

  // The address of the module's symbol name; null, with the reason in error,
  // when it has none.
  void* Symbol(const char* name, std::string& error) const;

 private:
  struct Closer {
    void operator()(void* handle) const;
  };
  explicit LoadedModule(void* handle) : handle_(handle) {}

  std::unique_ptr<void, Closer> handle_;
};
