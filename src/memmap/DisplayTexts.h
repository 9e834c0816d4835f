#pragma once
#include <cstdint>

#include "memmap/CellCall.h"

// The texts that the radio shows on its display: 12 character codes, drawn
// with the radio's glyphs and the user characters of the image.
constexpr int32_t kDisplayTextLength = 12;

// The dot patterns of the user characters, for a codec that draws or edits
// them. Only a surface that keeps shapes, an editor or an entered pattern uses
// their bytes: a cell drawn for its text alone is recorded as reading none.
uint8_t* UserPatterns(CellCall& call);

// The display text at bytes, ended by a zero byte when shorter
// (zeroTerminated) or padded with spaces. Returns changed.
bool EditDisplayText(CellCall& call, uint8_t* bytes, bool zeroTerminated);
