/*
 * Turns one entry of a list in a memory image into fields and writes the fields back. A table
 * indexed by record kind gives the list in which Load and Store find the row's entry, and a switch
 * on the kind picks the routine for its bytes. Load starts from a reset record, so no field
 * survives from an earlier entry. Both work on the bytes behind Image, which the record neither
 * copies nor frees.
 */
#include "cells/datCh.h"

#include <algorithm>

#include "cells/CodecHelpers.h"
#include "cells/ImageLists.h"

namespace {
// The list of a kind's entries; counted lists also have the count byte of
// their used entries.
struct Layout {
  const ListTable& table;
  const CountedList* counted;
};

constexpr Layout kConvLayout = {kConvChannels, nullptr};
// Indexed by kind - 1, so the order must follow the kind constants from kConv to kRangeGrp.
constexpr Layout kLayouts[] = {
    kConvLayout,                    // kConv
    {kAadList, &kAadList},          // kAad
    {kPrefNddList, &kPrefNddList},  // kPrefNdd
    {kBlockFrequencies, nullptr},   // kBlockFreq
    {kIndividualRanges, nullptr},   // kRangeInd
    {kGroupRanges, nullptr},        // kRangeGrp
};

const Layout& LayoutOf(uint8_t kind) {
  return datCh::HasRecord(kind) ? kLayouts[kind - 1] : kConvLayout;
}

uint8_t* EntryOf(uint8_t* image, const Layout& layout, int32_t row) {
  if (!image || !layout.table.HasRow(row)) return nullptr;
  return image + layout.table.EntryOffset(row);
}

int32_t Long(const uint8_t* bytes) { return static_cast<int32_t>(ReadBigEndian(bytes, 4)); }
void PutLong(uint8_t* bytes, int32_t v) { WriteBigEndian(bytes, 4, static_cast<uint32_t>(v)); }

// Bits of value that fall outside mask are dropped, and the bits of byte outside it are kept.
void PutBits(uint8_t& byte, uint8_t mask, int shift, uint32_t value) {
  byte = static_cast<uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

datChTone LoadTone(const uint8_t* t) {
  datChTone tone;
  // Bit 7 set means no tone. The bytes 61 13 (hex) are an active, inverted DTCS tone with code
  // 0x113, which is 275.
  if (!(t[0] & 0x80)) tone.Flags |= datChTone::kOn;
  if (t[0] & 0x40) {
    tone.Flags |= datChTone::kDtcs;
    if (t[0] & 0x20) tone.Flags |= datChTone::kInverted;
    tone.DtcsCode = static_cast<uint16_t>((t[0] & 0x01) << 8 | t[1]);
  } else {
    tone.CtcssIndex = t[1];
  }
  return tone;
}

// Bits 1 to 4 of the first byte are not the tone's.
void StoreTone(const datChTone& tone, uint8_t* t) {
  PutBits(t[0], 0x80, 7, tone.On() ? 0 : 1);
  PutBits(t[0], 0x40, 6, tone.Dtcs() ? 1 : 0);
  if (tone.Dtcs()) {
    t[1] = static_cast<uint8_t>(tone.DtcsCode);
    PutBits(t[0], 0x01, 0, tone.DtcsCode >> 8);
    PutBits(t[0], 0x20, 5, tone.Inverted() ? 1 : 0);
  } else {
    t[1] = static_cast<uint8_t>(tone.CtcssIndex);
    // Clears the polarity and the ninth code bit, which a DTCS tone stored here before may have
    // left.
    t[0] &= static_cast<uint8_t>(~0x21);
  }
}

uint16_t TenBitValue(const uint8_t* e) { return static_cast<uint16_t>((e[0] & 0x03) << 8 | e[1]); }
}  // namespace

void datCh::Reset() {
  // The assignment clears Image too, so it is saved and put back.
  uint8_t* image = Image;
  *this = datCh();
  Image = image;
  SetValid(true);
}

void datCh::Load(uint8_t kind, int32_t row) {
  Reset();
  Kind = kind;
  Row = row;
  const Layout& layout = LayoutOf(kind);
  const uint8_t* e = EntryOf(Image, layout, row);
  // Without an image or a row in the list, the record stays as Reset left it, Valid included, with
  // only Kind and Row set.
  if (!e) return;
  switch (datCh::HasRecord(kind) ? kind : kConv) {
    case kConv:
      LoadConv(e);
      break;
    case kAad:
    case kPrefNdd:
      // LoadCounted compares Row with Count, so Count comes first. A count byte beyond the table's
      // rows is cut to their number.
      Count = std::min<int32_t>(Image[layout.counted->countByte], layout.table.rows);
      LoadCounted(kind, e);
      break;
    case kBlockFreq:
      LoadBlockFreq(e);
      break;
    default:
      LoadRange(kind, e);
      break;
  }
}

std::array<datCh::Span, 2> datCh::LoadedBytes(uint8_t kind, int32_t row) {
  const Layout& layout = LayoutOf(kind);
  if (!layout.table.HasRow(row)) return {};
  const Span entry{layout.table.EntryOffset(row), layout.table.size};
  return {entry, layout.counted ? Span{layout.counted->countByte, 1} : Span{}};
}

void datCh::Store(uint8_t kind, int32_t row) {
  const uint8_t k = kind ? kind : Kind;
  Row = row;
  if (!datCh::HasRecord(k)) return;
  const Layout& layout = LayoutOf(k);
  uint8_t* e = EntryOf(Image, layout, row);
  if (!e) return;
  switch (k) {
    case kConv:
      StoreConv(e);
      break;
    case kAad:
    case kPrefNdd:
      // The count belongs to the whole list and is written with any entry, so Count must be
      // current even when only the entry changed.
      Image[layout.counted->countByte] = static_cast<uint8_t>(Count);
      StoreCounted(k, e);
      break;
    case kBlockFreq:
      StoreBlockFreq(e);
      break;
    default:
      StoreRange(e);
      break;
  }
}

void datCh::Commit() {
  // Reading back gives the fields as the image now yields them: a stored NddPrio of 0 becomes 1.
  Store(Kind, Row);
  Load(Kind, Row);
}

// Bit 5 of byte 12 is the scan tag (set: the channel is scanned), so an
// erased entry is scanned.
void datCh::LoadConv(const uint8_t* e) {
  // 0x3A reads as valid, scanned, Tot 1, Lockout 2 and RfPower 2.
  const uint8_t b12 = e[kConvFlagsByte];
  SetValid(!(b12 & 0x80));
  SetTxInhibit(b12 & 0x40);
  RxFreq = Long(e) & 0x7FFFFFFF;
  TxFreq = Long(e + 4) & 0x7FFFFFFF;
  SetNarrow(e[13] & 0x80);
  Tot = (b12 >> 4) & 1;
  Lockout = (b12 >> 2) & 3;
  // Two bits can hold 3, which is read as 2.
  RfPower = std::min(b12 & 3, 2);
  SetScanTag(b12 & 0x20);
  RxTone = LoadTone(e + 8);
  TxTone = LoadTone(e + 10);
}

// Bits 0 to 6 of byte 13 and bytes 14 to 17 are not the record's.
void datCh::StoreConv(uint8_t* e) const {
  PutLong(e, RxFreq);
  PutLong(e + 4, TxFreq);
  StoreTone(RxTone, e + 8);
  StoreTone(TxTone, e + 10);
  uint8_t& b12 = e[kConvFlagsByte];
  PutBits(b12, 0x80, 7, Valid() ? 0 : 1);
  PutBits(b12, 0x40, 6, TxInhibit() ? 1 : 0);
  PutBits(b12, 0x20, 5, ScanTag() ? 1 : 0);
  PutBits(b12, 0x10, 4, Tot);
  PutBits(b12, 0x0C, 2, Lockout);
  PutBits(b12, 0x03, 0, RfPower);
  PutBits(e[13], 0x80, 7, Narrow() ? 1 : 0);
}

void datCh::LoadCounted(uint8_t kind, const uint8_t* e) {
  Value = TenBitValue(e);
  if (kind == kAad) {
    // The entry has no valid bit of its own; it is in use when its row lies below the count.
    SetValid(Row < Count);
    AadType = Valid() ? e[0] >> 6 : 0;
    return;
  }
  NddLength = std::min<uint8_t>(e[2], 9);
  NddPrio = std::clamp<uint8_t>(e[3], 1, 10);
}

void datCh::StoreCounted(uint8_t kind, uint8_t* e) const {
  e[0] = static_cast<uint8_t>((Value >> 8) & 0x03);
  e[1] = static_cast<uint8_t>(Value);
  if (kind == kAad) {
    // AadType 2 with Value 600 gives the bytes 82 58 (hex).
    if (AadType) e[0] |= static_cast<uint8_t>((AadType & 3) << 6);
    return;
  }
  e[2] = NddLength;
  e[3] = NddPrio;
}

void datCh::LoadBlockFreq(const uint8_t* e) {
  Channel = static_cast<int32_t>(ReadBigEndian(e, kBlockChannelBytes));
  SetValid(Channel > 0);
  RxFreq = Long(e + 2);
  TxFreq = Long(e + 6);
  // The 16-bit cast keeps the sign, so FF FF (hex) reads as -1.
  Step = static_cast<int16_t>(ReadBigEndian(e + 10, 2));
}

void datCh::StoreBlockFreq(uint8_t* e) {
  WriteBigEndian(e, 2, static_cast<uint32_t>(Channel));
  PutLong(e + 2, RxFreq);
  PutLong(e + 6, TxFreq);
  WriteBigEndian(e + 10, 2, static_cast<uint32_t>(Step));
  // Keeps the flag in step with the channel just written.
  SetValid(Channel > 0);
}

void datCh::LoadRange(uint8_t kind, const uint8_t* e) {
  RangeList = kind == kRangeGrp ? 1 : 0;
  std::copy(e, e + 2, RangeMin);
  std::copy(e + 2, e + 4, RangeMax);
  SetValid(ReadBigEndian(RangeMin, 2) != 0 || ReadBigEndian(RangeMax, 2) != 0);
}

// A range with one end 0 is the single ident of the other end.
void datCh::StoreRange(uint8_t* e) {
  // Both tests come before either copy, so at most one end is filled in: 0 and 25 become 25 and
  // 25, while two zeros stay an unused range.
  const bool minZero = ReadBigEndian(RangeMin, 2) == 0;
  const bool maxZero = ReadBigEndian(RangeMax, 2) == 0;
  if (minZero && !maxZero) std::copy(RangeMax, RangeMax + 2, RangeMin);
  if (maxZero && !minZero) std::copy(RangeMin, RangeMin + 2, RangeMax);
  std::copy(RangeMin, RangeMin + 2, e);
  std::copy(RangeMax, RangeMax + 2, e + 2);
}
