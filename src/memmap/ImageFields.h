#pragma once
#include <cstdint>

#include "app/indMain.h"
#include "cells/CodecHelpers.h"

// Fields of the current image, for the bindings of the memory map. Offsets
// come from the bindings' own tables, all inside the image.

inline uint8_t* ImageAt(int32_t offset) { return indMain::Global().CurrentImage.Data() + offset; }

// A 16-bit big-endian word.
inline uint32_t ImageWord(int32_t offset) { return ReadBigEndian(ImageAt(offset), 2); }
inline void SetImageWord(int32_t offset, uint32_t value) {
  WriteBigEndian(ImageAt(offset), 2, value);
}

inline bool IsCps() { return indMain::Global().ModelIsCps != 0; }
