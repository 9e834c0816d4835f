#pragma once
#include <cstdint>
#include <string>
#include <vector>

class cmcCellCapsule;

// The text codecs: plain fixed-width texts, texts in the radio's character set
// (with user-defined and extended characters, typed in the escape form) and
// the user-defined characters themselves.
class TextCodecs {
 public:
  static bool IsUserChar(int code) { return code >= 16 && code <= 31; }
  static bool NeedsEscape(int code) { return IsUserChar(code) || (code >= 127 && code <= 255); }
  static bool IsTextChar(int code) { return code >= 32 && code <= 255; }
  static bool IsLowControl(int code) { return code >= 0 && code <= 15; }

  // A field of length bytes padded with spaces; anything not printable in it
  // is turned into a space.
  static bool EditText(cmcCellCapsule& capsule, uint8_t* bytes, int32_t length, uint8_t& result);

  // The user-defined character of the cell's row (0 to 15) in userPatterns,
  // the sixteen 22-byte records; its dots are edited in the character editor.
  static bool EditCharPattern(cmcCellCapsule& capsule, uint8_t* userPatterns, uint8_t& result);

  // A display text of length bytes, drawn with the radio's glyphs and edited
  // in the text popup; padded with zeros (zeroTerminated) or spaces.
  static bool EditPatternText(cmcCellCapsule& capsule, uint8_t* bytes, int32_t length,
                              const uint8_t* userPatterns, bool zeroTerminated, uint8_t& result);

  // The escape form of a byte string: "%%" for '%', "%XX" for the codes 16 to
  // 31 and 127 to 255; it ends at the first code 0 to 15.
  static std::string EscapeText(const std::vector<uint8_t>& bytes);
  // The bytes of a text in the escape form; characters 0 to 31 and those the
  // character set does not have become spaces.
  static std::vector<uint8_t> UnescapeText(const std::string& text);

  static constexpr int kMaxEscaped = 255;
  static constexpr int32_t kEditorDotSize = 12;
};
