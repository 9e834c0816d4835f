#pragma once
#include <cstdint>

#include "cells/MptNumbers.h"

// A list of equal entries in a memory image, one row per entry.
struct ListTable {
  int32_t offset;
  int32_t size;  // bytes of an entry
  int32_t rows;

  constexpr bool HasRow(int32_t row) const { return row >= 0 && row < rows; }
  // For a row of the list (HasRow).
  constexpr int32_t EntryOffset(int32_t row) const { return offset + size * row; }
  constexpr int32_t Bytes() const { return size * rows; }
};

// A list whose used entries are the rows below the count byte; the first
// free row (at the count) is where entries are added.
struct CountedList : ListTable {
  int32_t countByte;
};

// The lists of the memory image: where each table lies, its entry size, its
// rows and, for counted lists, the count byte.
inline constexpr ListTable kIndividualRanges{0x10FD, 4, 6};
inline constexpr ListTable kGroupRanges{0x1115, 4, 6};
inline constexpr CountedList kFiveDigitList{{0xDC3, 6, 40}, 0xDC2};
inline constexpr ListTable kSelectableGroups{0x9BC, 31, 16};
inline constexpr ListTable kDirectoryMemories{0x6D4, 31, 24};
inline constexpr ListTable kStatusCalls{0xBAC, 12, 32};
inline constexpr CountedList kCallGroupList{{MptImage::kCallGroups, 4, MptImage::kCallGroupCount},
                                            0xD37};
inline constexpr CountedList kHuntChannelList{{0xECF, 3, 40}, 0xECE};
inline constexpr CountedList kPrefNddList{{0x102C, 4, 4}, 0x102B};
inline constexpr CountedList kAadList{{0xF4A, 2, 100}, 0xF49};
inline constexpr ListTable kBlockFrequencies{0x4F4, 12, 40};
inline constexpr ListTable kConvChannels{0x260, 18, 32};
inline constexpr ListTable kScramblerCodes{0x4EA, 1, 5};
inline constexpr ListTable kDtmfMemories{0x4B4, 13, 4};
inline constexpr ListTable kUserCharacters{0xE0, 22, 16};
// The programmable keys of trunked and of conventional mode, one byte each.
inline constexpr ListTable kTrunkKeys{0xA0, 1, 8};
inline constexpr ListTable kConvKeys{0xA8, 1, 8};
