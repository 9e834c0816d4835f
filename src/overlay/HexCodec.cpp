#include "overlay/HexCodec.h"

#include <algorithm>

std::optional<uint8_t> HexDigitValue(char c, HexLetters letters) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  if (letters == HexLetters::AnyCase && c >= 'a' && c <= 'f')
    return static_cast<uint8_t>(c - 'a' + 10);
  return std::nullopt;
}

void AppendHex(std::string& text, uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  constexpr int kMostDigits = 16;
  int needed = 1;
  while (needed < kMostDigits && (value >> (4 * needed)) != 0) ++needed;
  const int written = std::max(needed, digits);
  if (written > needed) text.append(static_cast<size_t>(written - needed), '0');
  for (int shift = 4 * (needed - 1); shift >= 0; shift -= 4)
    text += kDigits[(value >> shift) & 0xF];
}

std::optional<std::vector<uint8_t>> HexPairsToBytes(std::string_view text, HexLetters letters) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  for (size_t i = 0; i < text.size(); i += 2) {
    const std::optional<uint8_t> high = HexDigitValue(text[i], letters);
    const std::optional<uint8_t> low = HexDigitValue(text[i + 1], letters);
    if (!high || !low) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(*high << 4 | *low));
  }
  return bytes;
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
    high = !high;
  }
  return bytes;
}
