#pragma once
#include <string>

#include "platform/TextClipboard.h"

// The desktop's clipboard, its text in UTF-8.
class QtClipboard : public TextClipboard {
 public:
  std::string Text() const override;
  void SetText(const std::string& text) override;
};
