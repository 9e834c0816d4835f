#pragma once
#include <cstdint>

// Turns the dial digits of a 31-byte selectable-group or directory-memory
// entry (32 half-bytes from byte 12) into the prefix and ident of bytes 28 to
// 30: the digits up to the first other half-byte are kept and every half-byte
// from there on becomes 0xF. With starHash a star or hash is allowed in the
// dial string but makes it no number. Returns whether the digits form a
// number (an empty dial string does, with prefix and ident 0); when they do
// not, bytes 28 to 30 are 0. The number follows the model variant's rules.
bool DecodeDialledNumber(const uint8_t* image, uint8_t* entry, bool starHash, bool cps);
