#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cmcCanvas.h"
#include "platform/datRect.h"

// Text and byte helpers shared by the overlay readers and the codecs.
//
// Texts are UTF-8. A multi-byte sequence is one character: the scans below
// never split it and never take one of its bytes for a separator or a blank.
// Every byte of such a sequence is 0x80 or above, so a plain search for an
// ASCII character finds only that character.

// The number of bytes of a sequence that begins with this byte (1 to 4).
inline size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

inline bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The index after the character at index i. A sequence cut short by the end of
// the text or by a byte that cannot continue it ends there, so a malformed
// sequence never swallows the ASCII character that follows it.
inline size_t NextChar(std::string_view text, size_t i) {
  const size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
  size_t n = i + 1;
  while (n < i + length && n < text.size() &&
         IsUtf8Continuation(static_cast<unsigned char>(text[n])))
    ++n;
  return n;
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text after any leading blanks and tabs.
std::string_view SkipBlanks(std::string_view text);
// Removes leading and trailing blanks and tabs.
void TrimBlanks(std::string& text);
// Removes every blank and tab.
void RemoveBlanks(std::string& text);
// Field n (from 0) of the text split at each separator; none when the text has
// fewer than n + 1 fields.
std::optional<std::string> FieldOf(std::string_view text, char separator, int n);
// The text up to the first occurrence of any of the characters.
std::string PrefixBefore(std::string_view text, std::string_view characters);
// The format with each "%s" or "%d" replaced by the next of the arguments, in
// order ("" once they run out), and each "%%" by "%". The arguments are never
// read as formats themselves.
std::string FormatText(std::string_view format, const std::vector<std::string>& args);
// A text of the program's bytes (one character each, Latin-1) in UTF-8.
std::string Latin1ToUtf8(std::string_view text);
// UTF-8 (a path as the file system names it) as a text of the program's
// bytes, to go into an overlay text: a character beyond Latin-1 becomes '?',
// and a byte that is no part of UTF-8 stays as it is.
std::string Utf8ToLatin1(std::string_view text);
// A copy of the text; an empty text for none.
std::string CopyText(const char* text);
// An overlay text with its "%s" and "%d" places filled in order with the
// values; every other character, and a place beyond the values, stays as it
// is. Overlay texts are never printf formats.
std::string FillPlaces(std::string_view text, const std::vector<std::string>& values);
// A decimal integer with an optional sign, read up to the first other
// character; 0 without digits. Values beyond 32 bits stay at the nearest limit.
int32_t DecimalOf(std::string_view text);

// Width of the widest line and the sum of the line heights, in the canvas's
// current font; lines are separated by line feeds.
cmcCanvas::Extent TextExtent(const cmcCanvas& canvas, std::string_view text);

// The bytes written as pairs of hexadecimal digits, high half first; every
// other character is skipped. An odd last digit is the high half of a last byte.
std::vector<uint8_t> HexToBytes(std::string_view text);
inline bool IsPrintable(int code) { return code >= 32 && code <= 126; }
// Half-byte i: byte i / 2, its high half for even i, its low half for odd i.
uint8_t GetNibble(const uint8_t* bytes, int i);
// Stores the low four bits of value into half-byte i.
void SetNibble(uint8_t* bytes, int i, int value);

// The window's rectangle centred over the control, then moved into the work area.
datRect CentreOver(const datRect& window, const datRect& control, const datRect& work_area);
