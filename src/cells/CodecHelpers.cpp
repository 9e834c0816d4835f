/*
 * Typed text passes through KeepChars and ReadTypedReal to become a number, with 0 for unreadable
 * input instead of an error. The other helpers limit a value, fill a capsule's display text and
 * selection, or convert big-endian bytes.
 */
#include "cells/CodecHelpers.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "cells/cmcCellCapsule.h"
#include "overlay/Blanks.h"

void KeepChars(std::string& text, const char* allowed) {
  std::string kept;
  // strchr also finds the NUL that ends allowed, so a NUL in the text needs its own test.
  for (char c : text)
    if ((c >= '0' && c <= '9') || (c != '\0' && std::strchr(allowed, c) != nullptr)) kept += c;
  text = kept;
}

double ReadTypedReal(std::string text, const char* allowed) {
  KeepChars(text, allowed);
  if (text.size() >= 9) text.resize(9);
  double x = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, x, std::chars_format::fixed);
  // The number must use up the whole text: "1-2" gives 0, not 1.
  if (error != std::errc() || stop != end) return 0;
  return x;
}

int32_t ParseNumber(const std::string& text) {
  const double x = ReadTypedReal(text, ".-");
  // The cast drops the fraction: -2.5 becomes -3.0 and then -3, 2.4 becomes 2.9 and then 2.
  return static_cast<int32_t>(x < 0 ? x - 0.5 : x + 0.5);
}

bool Clamp(int32_t min, int32_t max, int32_t& value) {
  const int32_t before = value;
  if (value < min) value = min;
  if (value > max) value = max;
  return value != before;
}

void ShowText(cmcCellCapsule& capsule, const std::string& text) {
  capsule.DisplayText = text;
  capsule.SelStart = 0;
  capsule.SelLength = static_cast<int32_t>(text.size());
}

void RequestEditor(cmcCellCapsule& capsule, int32_t key, uint8_t& result) {
  result = CR_EditText;
  if (key == CA_Edit) return;
  capsule.DisplayText = std::string(1, static_cast<char>(key));
  capsule.SelStart = 1;
  capsule.SelLength = 0;
}

void OfferEditor(cmcCellCapsule& capsule, int32_t key, uint8_t& result) {
  std::string text = capsule.DisplayText;
  TrimBlanks(text);
  ShowText(capsule, text);
  RequestEditor(capsule, key, result);
}

uint32_t ReadBigEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

void WriteBigEndian(uint8_t* bytes, int count, uint32_t value) {
  // Filled from the last byte; higher bits that do not fit are dropped, so 0x12345 in 2 bytes is
  // stored as 23 45.
  for (int i = count - 1; i >= 0; --i, value >>= 8) bytes[i] = static_cast<uint8_t>(value);
}
