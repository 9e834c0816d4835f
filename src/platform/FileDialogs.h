#pragma once
#include <optional>
#include <string>

// The file-open and file-save dialogs, owned by the main window.
class FileDialogs {
 public:
  struct Request {
    std::string default_extension;
    std::string filter;
    std::string file_name;  // proposed name, save only
    std::string initial_dir;
    std::string title;  // empty: the platform's own title for opening or saving
  };
  virtual ~FileDialogs() = default;
  // The chosen path of an existing file, or none when cancelled.
  virtual std::optional<std::string> OpenFile(const Request& request) = 0;
  // The chosen path (an existing file only after the user agreed to replace
  // it), or none when cancelled.
  virtual std::optional<std::string> SaveFile(const Request& request) = 0;
};
