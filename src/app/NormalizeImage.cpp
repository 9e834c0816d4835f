#include "app/NormalizeImage.h"

#include <algorithm>
#include <cstdint>

#include "cells/CodecHelpers.h"
#include "cells/DecodeDialledNumber.h"
#include "cells/ImageLists.h"
#include "cells/MptNumbers.h"
#include "cells/datCh.h"
#include "memmap/indEditedRadio.h"
#include "overlay/Nibbles.h"
#include "overlay/Printable.h"

namespace {
constexpr int32_t kDialAt = 12;  // the dial nibbles of a directory memory
constexpr int32_t kRevision = indEditedRadio::kDataRevisionOffset;

// The steps of the normalisation, in the order in which they must run: later
// steps read what earlier ones wrote. The first used channel and directory
// memory are found once their lists are in their final form, so that a second
// run finds the same.
class Normalizer {
 public:
  explicit Normalizer(indEditedRadio& radio)
      : cur_(radio.CurrentImage.Data()), ref_(radio.ReferenceImage.Data()), cps_(radio.IsCps()) {}

  void Run() {
    IdentityAndMakerFields();
    QueryCallAndEnables();
    CommentsToBlanks();
    ConvChannels();
    cur_[151] = FirstValidChannel();
    CopyBits(1256, 0x04);
    CopyBits(159, 0x20);
    DialStrings();
    cur_[152] = FirstDialledMemory();
    Map27Values();
    if (!cps_) CpsOnlyCallFields();
    CallGroups();
    std::fill(cur_ + 3449, cur_ + 3513, 0);
    Copy(3513);
    OwnFleetsAndFiveDigitTable();
    HuntChannels();
    CopyTail(kAadList);
    CopyBits(4116, cps_ ? 0x01 : 0xFF);  // bit 1 is the Cps killed enable
    PrefNdd();
    CallOptions();
    Copy(4124, 6);
    WriteBigEndian(cur_ + 4130, 2, static_cast<uint32_t>(cur_[4195] * 106.7 + 500));  // from NV
    Copy(4230, 8);
    UpgradeRevision(cur_[kRevision]);
    cur_[4398] = 0;
    Copy(kRevision);
  }

 private:
  void Copy(int32_t at, int32_t count = 1) { std::copy(ref_ + at, ref_ + at + count, cur_ + at); }
  void CopyBits(int32_t at, uint8_t mask) {
    cur_[at] = static_cast<uint8_t>((cur_[at] & ~mask) | (ref_[at] & mask));
  }
  void CopyEntry(const ListTable& list, int32_t row) { Copy(list.EntryOffset(row), list.size); }
  // The entries of a list from its count byte's value on.
  void CopyTail(const CountedList& list) {
    for (int32_t i = cur_[list.countByte]; i < list.rows; ++i) CopyEntry(list, i);
  }

  void IdentityAndMakerFields() {
    Copy(0, 4);
    Copy(8, 3);
    CopyBits(11, 0x03);
    const bool pllBit = cur_[11] & 0x04;
    cur_[19] = pllBit ? 0x39 : 0x3B;
    cur_[20] = pllBit ? 0x3F : 0x41;
    Copy(128, 9);
    CopyBits(158, 0x60);
    CopyBits(159, 0xC0);
  }

  // The row of the query status call is the user's pick: kept when it is none
  // (0) or a row of the status-call list.
  void QueryCallAndEnables() {
    if (cur_[182] >= kStatusCalls.rows) Copy(182);
    cur_[153] = cur_[182] == 1 ? 2 : 1;
    CopyBits(222, 0x0C);
    CopyBits(191, 0x30);
  }

  uint8_t FirstValidChannel() {
    datCh channel(cur_);
    for (int32_t k = 0; k < kConvChannels.rows; ++k) {
      channel.Load(datCh::kConv, k);
      if (channel.Valid()) return static_cast<uint8_t>(k);
    }
    return 255;
  }

  uint8_t FirstDialledMemory() const {
    for (int32_t i = 0; i < kDirectoryMemories.rows; ++i)
      if (GetNibble(cur_ + kDirectoryMemories.EntryOffset(i) + kDialAt, 0) != 0xF)
        return static_cast<uint8_t>(i);
    return 0;
  }

  void CommentsToBlanks() {
    std::replace_if(
        cur_ + 576, cur_ + 608, [](uint8_t b) { return !IsPrintable(b); }, ' ');
  }

  // A used channel keeps what the record decodes and takes the other bits
  // from the reference; an unused one becomes the reference's entry.
  void ConvChannels() {
    datCh channel(cur_);
    for (int32_t k = 0; k < kConvChannels.rows; ++k) {
      channel.Load(datCh::kConv, k);
      CopyEntry(kConvChannels, k);
      if (channel.Valid()) channel.Commit();
    }
  }

  void DialStrings() {
    for (int32_t i = 0; i < kDirectoryMemories.rows; ++i)
      DecodeDialledNumber(cur_, cur_ + kDirectoryMemories.EntryOffset(i), true, cps_);
    for (int32_t i = 0; i < kSelectableGroups.rows; ++i)
      DecodeDialledNumber(cur_, cur_ + kSelectableGroups.EntryOffset(i), false, cps_);
  }

  void Map27Values() {
    Copy(4303);
    const uint32_t speed = std::max<uint32_t>(ReadBigEndian(cur_ + 4304, 2), 300);
    const uint32_t derived = speed < 2400     ? 3960000 / speed + 100
                             : speed >= 19200 ? 300
                                              : 3840000 / speed + 100;
    WriteBigEndian(cur_ + 4310, 4, derived);
    const uint64_t t3_n3 = uint64_t{ReadBigEndian(cur_ + 4318, 4)} * cur_[4328] + 1000;
    WriteBigEndian(cur_ + 4322, 4, static_cast<uint32_t>(t3_n3 % (uint64_t{1} << 32)));
    cur_[4326] = static_cast<uint8_t>((cur_[4303] >> 4) - 1);
  }

  void CpsOnlyCallFields() {
    CopyBits(4238, 0x06);
    CopyBits(4239, 0x80);
    Copy(4337, 2);
  }

  void CallGroups() {
    const CountedList& list = kCallGroupList;
    const int32_t count = cur_[list.countByte];
    for (int32_t i = 0; i < list.rows; ++i) {
      const int32_t entry = list.EntryOffset(i);
      Copy(entry + 3);
      if (i >= count) CopyEntry(list, i);
      if (!cps_) cur_[entry] = cur_[MptImage::kOwnPrefix];
    }
  }

  void HuntChannels() {
    const CountedList& list = kHuntChannelList;
    const int32_t count = cur_[list.countByte];
    for (int32_t i = 0; i < list.rows; ++i) {
      Copy(list.EntryOffset(i) + 2);
      if (i >= count) CopyEntry(list, i);
    }
  }

  void OwnFleetsAndFiveDigitTable() {
    if (cps_) {
      Copy(3514, 8);
      Copy(kFiveDigitList.countByte, 1 + kFiveDigitList.size * kFiveDigitList.rows);
      return;
    }
    CopyTail(kFiveDigitList);
    Copy(MptImage::kBlockEnds, 3);
    for (int32_t at : {MptImage::kDespatcher, MptImage::kEmergency, MptImage::kSdm})
      cur_[at] = cur_[MptImage::kOwnPrefix];
  }

  // Loading and storing each entry brings its values into their ranges.
  void PrefNdd() {
    datCh entry(cur_);
    for (int32_t i = 0; i < kPrefNddList.rows; ++i) {
      entry.Load(datCh::kPrefNdd, i);
      entry.Store(datCh::kPrefNdd, i);
    }
    CopyTail(kPrefNddList);
  }

  void CallOptions() {
    cur_[4187] &= static_cast<uint8_t>(~0x04);  // bit 10 of the word at 4187
    if (cps_) {
      CopyBits(4187, 0x02);  // bit 9
      CopyBits(4188, 0x08);  // bit 3
    }
    const uint8_t step = cur_[4184];
    if (step != 0 && step != (cps_ ? 2 : 1)) cur_[4184] = 0;
  }

  void UpgradeRevision(uint8_t revision) {
    if (revision == 0) Copy(4837, 180);  // message texts 36 to 50
    if (revision <= 1) SwapAadTypes();
  }

  // Types 1 and 3 of the abbreviated-dialling entries changed places in
  // revision 2. The unused entries keep the reference's bytes.
  void SwapAadTypes() {
    datCh entry(cur_);
    for (int32_t row = 0; row < kAadList.rows; ++row) {
      entry.Load(datCh::kAad, row);
      if (!entry.Valid()) continue;
      if (entry.AadType == 1)
        entry.AadType = 3;
      else if (entry.AadType == 3)
        entry.AadType = 1;
      entry.Commit();
    }
  }

  uint8_t* cur_;
  const uint8_t* ref_;
  bool cps_;
};
}  // namespace

void NormalizeImage(indEditedRadio& radio) {
  if (radio.CurrentImage.Size() != cmcEeprom::kImageSize ||
      radio.ReferenceImage.Size() != cmcEeprom::kImageSize)
    return;
  Normalizer(radio).Run();
}
