#pragma once
#include <string>

// The system's clipboard, as text: what a copy puts there and a paste takes.
class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};
