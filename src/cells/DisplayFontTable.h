#pragma once
#include <cstdint>

// The radio's built-in glyphs for the codes 32 to 255, in order, as 22-byte
// pattern records; generated at build time from data/DisplayFont.txt.
constexpr int kDisplayFontFirst = 32;
constexpr int kDisplayFontCount = 224;
constexpr int kPatternSize = 22;
extern const uint8_t kDisplayFontGlyphs[kDisplayFontCount][kPatternSize];
