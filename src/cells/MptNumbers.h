#pragma once
#include <cstdint>

#include "cells/datMptNum.h"

// The MPT1327 numbering of the radio's own fleets as the memory image holds it.

// Image offsets of the own identity and fleets (16-bit values big-endian).
namespace MptImage {
constexpr int32_t kOwnPrefix = 0xD2C;
constexpr int32_t kOwnIdent = 0xD2D;
constexpr int32_t kCallGroups = 0xD38;  // 16 entries of 4 bytes: prefix, ident, one more byte
constexpr int32_t kCallGroupCount = 16;
constexpr int32_t kFleetBaseInd = 0xDBA;
constexpr int32_t kFleetBaseGrp = 0xDBC;
constexpr int32_t kLastMemberInd = 0xDBE;
constexpr int32_t kLastMemberGrp = 0xDC0;
constexpr int32_t kBlockEnds = 0xEB3;   // three bytes
constexpr int32_t kDespatcher = 0xEB6;  // prefix byte and ident
constexpr int32_t kEmergency = 0xEB9;
constexpr int32_t kSdm = 0xEBC;
constexpr int32_t kCpsFleetInd = 0x10F1;
constexpr int32_t kCpsFleetGrp = 0x10F2;
constexpr int32_t kListSelectors = 0x112D;  // bits 7-6 emergency, 5-4 despatcher, 3-2 SDM
}  // namespace MptImage

// The bytes of the image that MakeMptNum reads, and all that the number
// codecs read through the image they are handed while they only show.
struct NumberingSpan {
  int32_t offset;
  int32_t length;
};
constexpr NumberingSpan kNumberingBytes[] = {
    {MptImage::kOwnPrefix, 1},
    {MptImage::kFleetBaseInd, 8},  // both bases and both last members
    {MptImage::kBlockEnds, 3},
    {MptImage::kCpsFleetInd, 2},
};

// A number object for the list (0 individual, 1 group, 2 either) set up from
// the image: the own prefix, the own fleets and, under Cps, the block table.
datMptNum MakeMptNum(const uint8_t* image, uint8_t list, bool cps);

// A nonzero 16-bit ident in slot becomes newBase + (ident - oldBase).
void ShiftIdent(uint8_t* slot, int32_t oldBase, int32_t newBase);
// Moves the stored idents of the own group or individual fleet along when
// the fleet's base ident changes (Mpt).
void ShiftFleetIdents(uint8_t* image, bool group, int32_t oldBase, int32_t newBase);
// True when the own individual and group ident ranges overlap.
bool CheckFleetOverlap(const uint8_t* image, bool cps);
