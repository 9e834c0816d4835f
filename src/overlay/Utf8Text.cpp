/*
 * Converts between Latin-1 and UTF-8, one byte or one sequence at a time. Neither direction
 * reports failure.
 */
#include "overlay/Utf8Text.h"

#include <cstdint>

std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      // The top two bits go into the lead byte and the low six into the continuation: 0xE9 becomes
      // 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

std::string Utf8ToLatin1(std::string_view text) {
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800,
                                           0x10000};  // by length: no overlong form
  std::string latin1;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    bool valid = length > 0 && i + length <= text.size();
    // The mask keeps the lead's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    // Only one byte is taken, so decoding resumes at the next. 0xC0 0x80 decodes to 0, below 0x80,
    // and both bytes come out unchanged.
    if (!valid || code < kSmallest[length]) {
      latin1 += text[i++];
      continue;
    }
    latin1 += code <= 0xFF ? static_cast<char>(code) : '?';
    i += length;
  }
  return latin1;
}
