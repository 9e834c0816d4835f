#include "cells/MptNumbers.h"

#include "cells/CodecHelpers.h"

namespace {
int32_t WordAt(const uint8_t* image, int32_t offset) {
  return static_cast<int32_t>(ReadBigEndian(image + offset, 2));
}

// The three special numbers, each with the shift of its two-bit list selector.
struct SelectedIdent {
  int32_t ident;
  int shift;
};
// The added 1 skips the prefix byte in front of each ident.
constexpr SelectedIdent kSelectedIdents[] = {
    {MptImage::kEmergency + 1, 6}, {MptImage::kDespatcher + 1, 4}, {MptImage::kSdm + 1, 2}};
}  // namespace

datMptNum MakeMptNum(const uint8_t* image, uint8_t list, bool cps) {
  using namespace MptImage;
  const int32_t lastOfList =
      WordAt(image, list == datMptNum::kGroup ? kLastMemberGrp : kLastMemberInd);
  datMptNum num(cps ? datMptNum::kCps : datMptNum::kMpt, 1, lastOfList >= 100 ? 1 : 0);
  num.SetList(list);
  num.SetPrefix(image[kOwnPrefix]);
  if (cps) {
    num.SetBases(image[kCpsFleetInd], image[kCpsFleetGrp], 899, 999);
    num.SetBlocks(image[kBlockEnds], image[kBlockEnds + 1], image[kBlockEnds + 2]);
  } else {
    const int32_t baseInd = WordAt(image, kFleetBaseInd);
    const int32_t baseGrp = WordAt(image, kFleetBaseGrp);
    num.SetBases(
        baseInd, baseGrp,
        baseInd + num.MemberToOffset(WordAt(image, kLastMemberInd), datMptNum::kIndividual),
        baseGrp + num.MemberToOffset(WordAt(image, kLastMemberGrp), datMptNum::kGroup));
  }
  return num;
}

void ShiftIdent(uint8_t* slot, int32_t oldBase, int32_t newBase) {
  const int32_t ident = static_cast<int32_t>(ReadBigEndian(slot, 2));
  // Zero is left alone, as shifting it would turn an empty slot into an ident. With bases 200 and
  // 300, ident 205 becomes 305.
  if (ident != 0) WriteBigEndian(slot, 2, static_cast<uint32_t>(newBase + (ident - oldBase)));
}

void ShiftFleetIdents(uint8_t* image, bool group, int32_t oldBase, int32_t newBase) {
  using namespace MptImage;
  if (group) {
    for (int32_t k = 0; k < kCallGroupCount; ++k)
      ShiftIdent(image + kCallGroups + 4 * k + 1, oldBase, newBase);
  } else {
    ShiftIdent(image + kOwnIdent, oldBase, newBase);
  }
  const int wanted = group ? 1 : 0;
  for (const SelectedIdent& s : kSelectedIdents)
    if ((image[kListSelectors] >> s.shift & 3) == wanted)
      ShiftIdent(image + s.ident, oldBase, newBase);
}

bool CheckFleetOverlap(const uint8_t* image, bool cps) {
  datMptNum num = MakeMptNum(image, datMptNum::kIndividual, cps);
  // The bounds follow the selected list, so the individual ones are saved before switching to the
  // group list. Both ends count: 100 to 199 overlaps 199 to 250, but not 200 to 250.
  const int32_t indLow = num.GetBase();
  const int32_t indHigh = num.GetMax();
  num.SetList(datMptNum::kGroup);
  return indLow <= num.GetMax() && num.GetBase() <= indHigh;
}
