#pragma once
#include <cstdint>
#include <string>

#include "platform/TColor.h"

// A font as the overlay notation sees it; the window layer maps it to a real font.
struct datFont {
  enum Style : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
  enum Pitch : uint8_t { fpDefault = 0, fpVariable = 1, fpFixed = 2 };

  int32_t charset = 1;  // DEFAULT_CHARSET
  std::string name = "Sans";
  TColor color = clSysWindowText;
  int32_t height = -13;  // negative: character height in pixels
  int32_t size = 10;     // points
  uint8_t styles = 0;
  uint8_t pitch = fpDefault;

  bool operator==(const datFont& o) const {
    return charset == o.charset && name == o.name && color == o.color && height == o.height &&
           size == o.size && styles == o.styles && pitch == o.pitch;
  }
};
