#include "app/shown/indShownValue.h"

#include <cstdio>

#include "overlay/FillPlaces.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"

namespace {
std::string Hex(const char* format, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The escape of a C0 control or DEL.
std::string ControlEscape(unsigned char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return Hex("\\x%02X", c);
  }
}

// A whole UTF-8 sequence of more than one byte.
bool IsWholeSequence(std::string_view text, size_t i, size_t next) {
  const auto lead = static_cast<unsigned char>(text[i]);
  return lead >= 0xC0 && next - i == Utf8Length(lead) && next - i > 1;
}
}  // namespace

std::string indShownValue::Escaped(std::string_view text) {
  std::string escaped;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      escaped += ControlEscape(c);
      ++i;
      continue;
    }
    const size_t next = NextChar(text, i);
    if (IsWholeSequence(text, i, next)) {
      const auto second = static_cast<unsigned char>(text[i + 1]);
      if (c == 0xC2 && second <= 0x9F)
        escaped += Hex("\\u%04X", second);  // a C1 control
      else
        escaped.append(text.substr(i, next - i));
      i = next;
      continue;
    }
    // A byte that is no part of UTF-8: a C1 control where a terminal reads it
    // as Latin-1, a character of the program's texts above that.
    escaped += c >= 0x80 && c <= 0x9F ? Hex("\\x%02X", c) : std::string(1, text[i]);
    ++i;
  }
  return escaped;
}

std::string indShownValue::Excerpt(const std::string& value) {
  if (value.size() <= kMostBytes) return value;
  size_t end = 0;
  while (end < value.size()) {
    const size_t next = NextChar(value, end);
    if (next > kExcerptBytes) break;
    end = next;
  }
  return FillPlaces(cmcGTex::Global().GetText("GI_AppMess_Table_File", 4),
                    {value.substr(0, end), static_cast<int64_t>(value.size())});
}
