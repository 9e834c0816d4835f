/*
 * Reads and writes half-bytes packed two to a byte.
 */
#include "overlay/Nibbles.h"

uint8_t GetNibble(const uint8_t* bytes, int i) {
  const uint8_t b = bytes[i / 2];
  return static_cast<uint8_t>(i % 2 == 0 ? b >> 4 : b & 0x0F);
}

void SetNibble(uint8_t* bytes, int i, int value) {
  uint8_t& b = bytes[i / 2];
  const auto v = static_cast<uint8_t>(value & 0x0F);
  // The other half is masked and kept: 0xAB with half-byte 1 set to 5 becomes 0xA5.
  b = static_cast<uint8_t>(i % 2 == 0 ? (b & 0x0F) | (v << 4) : (b & 0xF0) | v);
}
