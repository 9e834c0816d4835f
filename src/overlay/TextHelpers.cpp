/*
 * Scans, converts and fills in overlay texts, packs hexadecimal digits and half-bytes, and
 * measures and places rectangles. The functions keep no state between calls. FieldOf and
 * PrefixBefore step by whole characters through NextChar, while the other scans go byte by byte,
 * which works because the ASCII characters they look for never occur inside a multi-byte sequence.
 * FillPlaces and FormatText both insert values but differ on "%%" and on places beyond the values.
 */
#include "overlay/TextHelpers.h"

#include <algorithm>
#include <limits>

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The start of a span of the given length moved inside [low, high).
int32_t IntoRange(int32_t start, int32_t length, int32_t low, int32_t high) {
  if (start < low) return low;
  // The end is computed in 64 bits so that it cannot overflow. In [0, 1000), a span of 300
  // starting at 900 moves to 700.
  if (int64_t{start} + length > high) return high - length;
  return start;
}
}  // namespace

std::string FillPlaces(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A place counts only while a value is left: "%s-%d" with the single value "A" gives "A-%d".
    // "%%" has no special meaning here.
    const bool place = text[i] == '%' && i + 1 < text.size() &&
                       (text[i + 1] == 's' || text[i + 1] == 'd') && next < values.size();
    if (place) {
      out += values[next++];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string_view SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return text.substr(i);
}

void TrimBlanks(std::string& text) {
  // Bytes of a multi-byte character are never blanks, so the ends can be cut bytewise.
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  size_t begin = 0;
  while (begin < end && IsBlank(text[begin])) ++begin;
  text = text.substr(begin, end - begin);
}

void RemoveBlanks(std::string& text) {
  text.erase(std::remove_if(text.begin(), text.end(), IsBlank), text.end());
}

std::optional<std::string> FieldOf(std::string_view text, char separator, int n) {
  size_t begin = 0;
  int field = 0;
  for (size_t i = 0; i < text.size(); i = NextChar(text, i)) {
    if (text[i] != separator) continue;
    // Adjacent separators enclose an empty field, so "a,,b" has three fields.
    if (field == n) return std::string(text.substr(begin, i - begin));
    ++field;
    begin = i + 1;
  }
  // What follows the last separator is a field too: "a," has an empty field 1, and an empty text
  // has one empty field 0.
  if (field == n) return std::string(text.substr(begin));
  return std::nullopt;
}

std::string PrefixBefore(std::string_view text, std::string_view characters) {
  for (size_t i = 0; i < text.size(); i = NextChar(text, i))
    if (characters.find(text[i]) != std::string_view::npos) return std::string(text.substr(0, i));
  return std::string(text);
}

std::string FormatText(std::string_view format, const std::vector<std::string>& args) {
  std::string text;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const char after = i + 1 < format.size() ? format[i + 1] : '\0';
    // Tested before the places, so that "%%d" comes out as "%d" and takes no argument.
    if (c == '%' && after == '%') {
      text += '%';
      ++i;
    } else if (c == '%' && (after == 's' || after == 'd')) {
      if (next < args.size()) text += args[next];
      ++next;
      ++i;
    } else {
      text += c;
    }
  }
  return text;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  for (char c : text) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      utf8 += c;
    } else {
      // The top two bits go into the lead byte and the low six into the second: 0xE9 becomes 0xC3
      // 0xA9.
      utf8 += static_cast<char>(0xC0 | (b >> 6));
      utf8 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return utf8;
}

std::string Utf8ToLatin1(std::string_view text) {
  static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};  // by length: no overlong form
  std::string latin1;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    bool valid = length > 0 && i + length <= text.size();
    // The mask strips the length marker from the lead byte. For 0xC3 0xA9 it leaves 3, and the
    // loop below then forms 3 * 64 + 0x29 = 0xE9.
    uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    // A bad sequence gives up only its first byte, and decoding resumes at the next one. The
    // overlong 0xC1 0x81 decodes to 0x41, below the 0x80 required for two bytes, so both bytes are
    // kept unchanged.
    if (!valid || code < kSmallest[length]) {
      latin1 += text[i++];
      continue;
    }
    latin1 += code <= 0xFF ? static_cast<char>(code) : '?';
    i += length;
  }
  return latin1;
}

std::string CopyText(const char* text) { return text ? std::string(text) : std::string(); }

int32_t DecimalOf(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  // One above the largest value, because the lowest 32-bit number has this magnitude. Capping at
  // every digit also keeps the 64-bit value from overflowing on long digit strings.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), kLimit);
  if (negative) value = -value;
  // Only the positive side still needs cutting: 2147483648 becomes 2147483647, while -2147483648
  // fits.
  return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

cmcCanvas::Extent TextExtent(const cmcCanvas& canvas, std::string_view text) {
  cmcCanvas::Extent total;
  size_t begin = 0;
  while (true) {
    // Without a further line feed the line runs to the end of the text. An empty text, or the part
    // after a final line feed, is measured as an empty line.
    const size_t end = std::min(text.find('\n', begin), text.size());
    const cmcCanvas::Extent line = canvas.LineExtent(std::string(text.substr(begin, end - begin)));
    total.width = std::max(total.width, line.width);
    total.height += line.height;
    if (end == text.size()) return total;
    begin = end + 1;
  }
}

std::vector<uint8_t> HexToBytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  bool high = true;
  for (char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) continue;
    if (high)
      bytes.push_back(static_cast<uint8_t>(digit << 4));
    else
      bytes.back() = static_cast<uint8_t>(bytes.back() | digit);
    // Switched by digits only, so a skipped character may even stand between the two halves of a
    // byte. "4A F" gives 0x4A and 0xF0.
    high = !high;
  }
  return bytes;
}

uint8_t GetNibble(const uint8_t* bytes, int i) {
  const uint8_t b = bytes[i / 2];
  return static_cast<uint8_t>(i % 2 == 0 ? b >> 4 : b & 0x0F);
}

void SetNibble(uint8_t* bytes, int i, int value) {
  uint8_t& b = bytes[i / 2];
  // Masked so that a larger value cannot spill into the neighbouring half-byte.
  const auto v = static_cast<uint8_t>(value & 0x0F);
  b = static_cast<uint8_t>(i % 2 == 0 ? (b & 0x0F) | (v << 4) : (b & 0xF0) | v);
}

datRect CentreOver(const datRect& window, const datRect& control, const datRect& work) {
  const int32_t width = window.Width();
  const int32_t height = window.Height();
  // The difference is negative for a window wider than the control: 300 over a control from 100 to
  // 200 starts at 100 - 100 = 0.
  int32_t left = control.left + (control.Width() - width) / 2;
  int32_t top = control.top + (control.Height() - height) / 2;
  left = IntoRange(left, width, work.left, work.right);
  top = IntoRange(top, height, work.top, work.bottom);
  return {left, top, left + width, top + height};
}
