#pragma once
#include <cstdint>
#include <string>

class cmcCellCapsule;

// Small helpers that every value codec shares.

// Removes every character that is neither a decimal digit nor in allowed.
void KeepChars(std::string& text, const char* allowed);
// The text's digits and the allowed characters, cut to their first 9, read as
// a decimal real number; 0 when that is empty or not a number.
double ReadTypedReal(std::string text, const char* allowed);
// ReadTypedReal with ".-", rounded half away from zero.
int32_t ParseNumber(const std::string& text);
// Limits value to min..max; true when it changed the value.
bool Clamp(int32_t min, int32_t max, int32_t& value);

// DisplayText = text, all of it selected.
void ShowText(cmcCellCapsule& capsule, const std::string& text);
// Asks for the in-place editor: for Enter on DisplayText as it stands, for a
// typed character on that character alone with the caret after it.
void RequestEditor(cmcCellCapsule& capsule, int32_t key, uint8_t& result);
// RequestEditor with DisplayText first stripped of its blanks, all selected.
void OfferEditor(cmcCellCapsule& capsule, int32_t key, uint8_t& result);
inline bool IsDigitKey(int32_t key) { return key >= '0' && key <= '9'; }

// Big-endian values of count bytes (1 to 4).
uint32_t ReadBigEndian(const uint8_t* bytes, int count);
void WriteBigEndian(uint8_t* bytes, int count, uint32_t value);
