#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8. A multi-byte sequence is one character: the scans of the
// overlay readers never split it and never take one of its bytes for a
// separator or a blank. Every byte of such a sequence is 0x80 or above, so a
// plain search for an ASCII character finds only that character.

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

// A text of the program's bytes (one character each, Latin-1) in UTF-8.
std::string Latin1ToUtf8(std::string_view text);
// UTF-8 (a path as the file system names it) as a text of the program's
// bytes, to go into an overlay text: a character beyond Latin-1 becomes '?',
// and a byte that is no part of UTF-8 stays as it is.
std::string Utf8ToLatin1(std::string_view text);
