#pragma once
#include <string>

#include "platform/TextClipboard.h"

// A clipboard of the program's own, without the system's: for the
// command-line tool and for tests.
class ScriptedClipboard : public TextClipboard {
 public:
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};
