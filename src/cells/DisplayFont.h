#pragma once
#include <cstdint>
#include <vector>

class cmcCellCapsule;

// The radio's display characters: the built-in glyphs of the codes 32 to 255
// and the sixteen user-defined patterns of the codes 16 to 31, each a 22-byte
// record of 19 dot rows (bytes 1 to 19, bit 7 the leftmost dot).
class DisplayFont {
 public:
  static constexpr int kRecordSize = 22;
  static constexpr int kRows = 19;
  static constexpr int kColumns = 8;
  static constexpr int kUserCount = 16;
  static constexpr int kFirstUserCode = 16;
  // Where the user patterns lie in the memory image.
  static constexpr int32_t kUserPatternOffset = 224;

  // The record that draws code: a user pattern for 16 to 31 (blank when
  // userPatterns is null), a built-in glyph for 32 to 255, the space for 0 to 15.
  static const uint8_t* Pattern(uint8_t code, const uint8_t* userPatterns);

  // Draws text (up to its first zero) as dot patterns inside the capsule's
  // CellRect, only while drawing. Characters from fieldLength on are drawn
  // olive; with frame each character gets a grey outline.
  static void DrawPatternText(cmcCellCapsule& capsule, const std::vector<uint8_t>& text,
                              int32_t fieldLength, bool frame, const uint8_t* userPatterns);
};
