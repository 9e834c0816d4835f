/*
 * Converts between bytes or numbers and hexadecimal text. The readers share one digit table built
 * at compile time, in which -1 marks a character that is no digit. HexPairsToBytes and
 * HexPairsInto give up at the first such character, while HexToBytes skips it.
 */
#include "overlay/HexCodec.h"

#include <algorithm>
#include <array>

namespace {
// The value of each character as a digit of either case; -1 for none.
constexpr std::array<int8_t, 256> DigitValues() {
  std::array<int8_t, 256> values{};
  for (size_t c = 0; c < values.size(); ++c) {
    if (c >= '0' && c <= '9')
      values[c] = static_cast<int8_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      values[c] = static_cast<int8_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      values[c] = static_cast<int8_t>(c - 'a' + 10);
    else
      values[c] = -1;
  }
  return values;
}
constexpr std::array<int8_t, 256> kDigitValues = DigitValues();

// The digit's value, -1 for a character that is none.
int DigitValue(char c, HexLetters letters) {
  // The table knows both cases, so lower-case letters are turned away before the lookup.
  if (letters == HexLetters::UpperOnly && c >= 'a' && c <= 'f') return -1;
  // The cast keeps the index within 0 to 255 where char is signed.
  return kDigitValues[static_cast<uint8_t>(c)];
}
}  // namespace

std::optional<uint8_t> HexDigitValue(char c, HexLetters letters) {
  const int value = DigitValue(c, letters);
  if (value < 0) return std::nullopt;
  return static_cast<uint8_t>(value);
}

void AppendHex(std::string& text, uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  constexpr int kMostDigits = 16;
  // Starting at 1 writes 0 as one digit. The limit is tested before the shift, because shifting a
  // 64-bit value by 4 * 16 bits is undefined.
  int needed = 1;
  while (needed < kMostDigits && (value >> (4 * needed)) != 0) ++needed;
  const int written = std::max(needed, digits);
  // For 0x1F and 4 digits, needed is 2, so two zeros come first and the text gains 001F.
  if (written > needed) text.append(static_cast<size_t>(written - needed), '0');
  for (int shift = 4 * (needed - 1); shift >= 0; shift -= 4)
    text += kDigits[(value >> shift) & 0xF];
}

std::optional<std::vector<uint8_t>> HexPairsToBytes(std::string_view text, HexLetters letters) {
  // An odd length rounds down here, but HexPairsInto refuses it before it writes anything.
  std::vector<uint8_t> bytes(text.size() / 2);
  if (!HexPairsInto(text, letters, bytes.data())) return std::nullopt;
  return bytes;
}

bool HexPairsInto(std::string_view text, HexLetters letters, uint8_t* out) {
  if (text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int high = DigitValue(text[i], letters);
    const int low = DigitValue(text[i + 1], letters);
    if (high < 0 || low < 0) return false;
    *out++ = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}

std::vector<uint8_t> HexToBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  bool high = true;
  for (char c : text) {
    const std::optional<uint8_t> digit = HexDigitValue(c, HexLetters::AnyCase);
    if (!digit) continue;
    if (high)
      bytes.push_back(static_cast<uint8_t>(*digit << 4));
    else
      bytes.back() = static_cast<uint8_t>(bytes.back() | *digit);
    // Turned over only after a digit, so skipped characters do not disturb the pairing: "1 2,3"
    // gives 0x12 and 0x30.
    high = !high;
  }
  return bytes;
}
