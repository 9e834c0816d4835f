#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Hexadecimal text as the clone files, the clone frames and the radio scripts
// write it. Written digits are always upper case; what a reader accepts says
// its letters.
enum class HexLetters { UpperOnly, AnyCase };

// The value of one digit; none for any other character.
std::optional<uint8_t> HexDigitValue(char c, HexLetters letters);

// Appends the value in upper-case digits, at least `digits` of them (padded
// with zeros), more when the value needs them.
void AppendHex(std::string& text, uint64_t value, int digits);

// The bytes of a text of digit pairs, high half first; none when a character
// is no digit or the last digit has no partner.
std::optional<std::vector<uint8_t>> HexPairsToBytes(std::string_view text, HexLetters letters);
// The same into out, which holds text.size() / 2 bytes; false where the above
// gives none (out then holds the bytes before the fault).
bool HexPairsInto(std::string_view text, HexLetters letters, uint8_t* out);

// The bytes of the digits in a text, either case, in pairs, high half first;
// every other character is skipped. An odd last digit is the high half of a
// last byte.
std::vector<uint8_t> HexToBytes(std::string_view text);
