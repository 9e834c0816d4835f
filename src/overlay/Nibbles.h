#pragma once
#include <cstdint>

// Half-byte i: byte i / 2, its high half for even i, its low half for odd i.
uint8_t GetNibble(const uint8_t* bytes, int i);
// Stores the low four bits of value into half-byte i.
void SetNibble(uint8_t* bytes, int i, int value);
