// The bytes no cell shows, found from one recorded drawing of each image, are
// those that exchanging each run and comparing every cell again finds.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/exchange/indImageCompare.h"
#include "app/indPageIndex.h"
#include "app/shown/indDetachedCellHost.h"
#include "cells/CellIds.h"
#include "cells/ImageLists.h"
#include "cells/MptNumbers.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"
#include "support/CloneFiles.h"
#include "support/TestPlatform.h"
#include "support/TypedCell.h"

namespace {

using Runs = std::vector<dstImageComparison::Bytes>;

void Flip(indEditedRadio& radio, int32_t at, uint8_t mask) {
  radio.CurrentImage.SetByte(at, static_cast<uint8_t>(radio.CurrentImage.GetByte(at) ^ mask));
}

// Runs of one to three bytes at random places, the same on every run of the test.
void FlipRandomRuns(indEditedRadio& radio, int32_t runs) {
  std::mt19937 random(4711);
  std::uniform_int_distribution<int32_t> place(0, cmcEeprom::kImageSize - 3);
  std::uniform_int_distribution<int32_t> length(1, 3);
  std::uniform_int_distribution<int32_t> mask(1, 255);
  for (int32_t n = 0; n < runs; ++n)
    for (int32_t at = place(random), end = at + length(random); at < end; ++at)
      Flip(radio, at, static_cast<uint8_t>(mask(random)));
}

// Every byte of the image at random, the same on every run of the test.
void Randomise(indEditedRadio& radio, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> value(0, 255);
  for (int32_t at = 0; at < cmcEeprom::kImageSize; ++at)
    radio.CurrentImage.SetByte(at, static_cast<uint8_t>(value(random)));
}

// The byte of a channel's entry; the top bit of byte 12 set marks it unused.
int32_t ChannelByte(int32_t row, int32_t at) { return kConvChannels.EntryOffset(row) + at; }

void SetChannelUsed(indEditedRadio& radio, int32_t row, bool used) {
  const int32_t flags = ChannelByte(row, 12);
  const uint8_t byte = radio.CurrentImage.GetByte(flags);
  radio.CurrentImage.SetByte(flags, static_cast<uint8_t>(used ? byte & 0x7F : byte | 0x80));
}

// Every byte of the channel's entry but its flags byte.
void FlipChannelFields(indEditedRadio& radio, int32_t row) {
  for (int32_t at = 0; at < kConvChannels.size; ++at)
    if (at != 12) Flip(radio, ChannelByte(row, at), static_cast<uint8_t>(0x11 << (at % 4)));
}

// Block frequency rows from the first on left unused (channel 0) in both
// images, and every other byte of the table changed in b.
void FlipBlockFrequencies(indEditedRadio& a, indEditedRadio& b, int32_t first_unused) {
  for (int32_t row = first_unused; row < kBlockFrequencies.rows; ++row)
    for (indEditedRadio* radio : {&a, &b}) {
      radio->CurrentImage.SetByte(kBlockFrequencies.EntryOffset(row), 0);
      radio->CurrentImage.SetByte(kBlockFrequencies.EntryOffset(row) + 1, 0);
    }
  for (int32_t at = 0; at < kBlockFrequencies.Bytes(); at += 2)
    Flip(b, kBlockFrequencies.offset + at, 0x21);
}

// Every other byte of the list's table from first changed, each a run of its own.
void FlipEveryOtherByte(indEditedRadio& radio, const ListTable& list, int32_t first = 0) {
  for (int32_t at = first; at < list.Bytes(); at += 2) Flip(radio, list.offset + at, 0x24);
}

// Every dial nibble of the list's entries a digit in both images, and a
// digit of every other byte changed in b, each a run of its own.
void FlipFullDialledNumbers(indEditedRadio& a, indEditedRadio& b, const ListTable& list) {
  constexpr int32_t kDialAt = 12;
  constexpr int32_t kDialBytes = 16;
  for (int32_t row = 0; row < list.rows; ++row)
    for (int32_t at = kDialAt; at < kDialAt + kDialBytes; ++at) {
      const int32_t offset = list.EntryOffset(row) + at;
      a.CurrentImage.SetByte(offset, 0x12);
      b.CurrentImage.SetByte(offset, 0x12);
      if (at % 2 == 0) Flip(b, offset, at % 4 == 0 ? 0x01 : 0x10);
    }
}

void SetBlockChannel(indEditedRadio& radio, int32_t row, int32_t channel) {
  const int32_t at = kBlockFrequencies.EntryOffset(row);
  radio.CurrentImage.SetByte(at, static_cast<uint8_t>(channel >> 8));
  radio.CurrentImage.SetByte(at + 1, static_cast<uint8_t>(channel));
}

// Every other byte of the row's entry after its channel number changed in b.
void FlipBlockFrequencyFields(indEditedRadio& b, int32_t row) {
  for (int32_t at = 2; at < kBlockFrequencies.size; at += 2)
    Flip(b, kBlockFrequencies.EntryOffset(row) + at, 0x12);
}

// The counted list's count set in each image, and every other byte of its
// table changed in b.
void FlipCountedList(indEditedRadio& a, indEditedRadio& b, const CountedList& list, int32_t count_a,
                     int32_t count_b, int32_t first) {
  a.CurrentImage.SetByte(list.countByte, static_cast<uint8_t>(count_a));
  b.CurrentImage.SetByte(list.countByte, static_cast<uint8_t>(count_b));
  FlipEveryOtherByte(b, list, first);
}

struct Case {
  const char* name;
  std::function<void(indEditedRadio& a, indEditedRadio& b)> make;
};

// One run of one byte in b.
Case FlipIn(const char* name, int32_t at, uint8_t mask) {
  return {name, [at, mask](indEditedRadio&, indEditedRadio& b) { Flip(b, at, mask); }};
}

const Case kCases[] = {
    {"TypedCellsAndAMakerByte",
     [](indEditedRadio&, indEditedRadio& b) {
       TypeIntoCell(b, CT_StCall, CL_CallSC_Text, 4, "AT DEPOT");
       Flip(b, 0x15, 0x01);
     }},
    {"ACharacterPattern",
     [](indEditedRadio&, indEditedRadio& b) {
       Flip(b, kUserCharacters.EntryOffset(15) + 3, 0x24);
     }},
    {"ARowBeyondTheCountThatDrawingTidies",
     [](indEditedRadio& a, indEditedRadio& b) {
       a.CurrentImage.SetByte(0x0F4A + 2 * 50, 0x77);
       Flip(b, 0x0F4A + 2 * 50 + 1, 0x11);
     }},
    {"OneRandomRun", [](indEditedRadio&, indEditedRadio& b) { FlipRandomRuns(b, 1); }},
    {"TenRandomRuns", [](indEditedRadio&, indEditedRadio& b) { FlipRandomRuns(b, 10); }},
    {"HundredRandomRuns", [](indEditedRadio&, indEditedRadio& b) { FlipRandomRuns(b, 100); }},
    {"ThousandRandomRuns", [](indEditedRadio&, indEditedRadio& b) { FlipRandomRuns(b, 1000); }},
    FlipIn("TheOwnPrefix", MptImage::kOwnPrefix, 0x01),
    FlipIn("TheLowByteOfAFleetBase", MptImage::kFleetBaseInd + 1, 0x01),
    FlipIn("TheLastGroupMember", MptImage::kLastMemberGrp + 1, 0x10),
    FlipIn("ABlockEnd", MptImage::kBlockEnds + 1, 0x01),
    FlipIn("TheCpsGroupFleet", MptImage::kCpsFleetGrp, 0x02),
    FlipIn("ADotOfAnUnusedUserCharacter", kUserCharacters.EntryOffset(3) + 5, 0x10),
    {"ADotOfAUserCharacterThatATextShows",
     [](indEditedRadio& a, indEditedRadio& b) {
       TypeIntoCell(a, CT_StCall, CL_CallSC_Text, 2, "%10AB");
       TypeIntoCell(b, CT_StCall, CL_CallSC_Text, 2, "%10AB");
       Flip(b, kUserCharacters.EntryOffset(0) + 5, 0x10);
     }},
    // b's fleet cells show the ends of an open question instead of its bytes:
    // exchanging those bytes shows on a alone.
    {"ABlockEndOfARadioAskingToConfirmEnds",
     [](indEditedRadio& a, indEditedRadio& b) {
       const uint8_t* ends = a.CurrentImage.Data() + MptImage::kBlockEnds;
       b.PendingBlockEnds = std::array<int32_t, 3>{ends[0], ends[1], ends[2]};
       Flip(b, MptImage::kBlockEnds + 1, 0x01);
     }},
    {"TheFieldsOfAnUnusedChannel",
     [](indEditedRadio& a, indEditedRadio& b) {
       SetChannelUsed(a, 5, false);
       SetChannelUsed(b, 5, false);
       FlipChannelFields(b, 5);
     }},
    {"TheFlagsOfAnUnusedChannel",
     [](indEditedRadio& a, indEditedRadio& b) {
       SetChannelUsed(a, 5, false);
       SetChannelUsed(b, 5, false);
       Flip(b, ChannelByte(5, 12), 0x55);
     }},
    {"AChannelUsedInOneImageOnly",
     [](indEditedRadio& a, indEditedRadio& b) {
       SetChannelUsed(a, 6, true);
       SetChannelUsed(b, 6, false);
     }},
    {"TheFieldsOfAChannelUsedInOneImageOnly",
     [](indEditedRadio& a, indEditedRadio& b) {
       SetChannelUsed(a, 7, false);
       SetChannelUsed(b, 7, true);
       FlipChannelFields(b, 7);
     }},
    {"UnusedChannelsBetweenUsedOnes",
     [](indEditedRadio& a, indEditedRadio& b) {
       for (int32_t row = 0; row < kConvChannels.rows; ++row) {
         SetChannelUsed(a, row, row % 3 == 0);
         SetChannelUsed(b, row, row % 4 == 0);
         if (row % 2 == 0) FlipChannelFields(b, row);
       }
     }},
    {"BlockFrequenciesWithUnusedRows",
     [](indEditedRadio& a, indEditedRadio& b) { FlipBlockFrequencies(a, b, 3); }},
    {"BlockFrequenciesAllUnused",
     [](indEditedRadio& a, indEditedRadio& b) { FlipBlockFrequencies(a, b, 0); }},
    {"ABlockFrequencyUsedInOneImageOnly",
     [](indEditedRadio& a, indEditedRadio& b) {
       for (int32_t row = 2; row < kBlockFrequencies.rows; ++row) {
         SetBlockChannel(a, row, row == 2 ? 40 : 0);
         SetBlockChannel(b, row, 0);
       }
       FlipBlockFrequencyFields(b, 2);
     }},
    {"BlockFrequenciesUsedInOneImageOnly",
     [](indEditedRadio& a, indEditedRadio& b) {
       for (int32_t row = 1; row < kBlockFrequencies.rows; ++row) {
         SetBlockChannel(a, row, row < 4 ? 10 * row : 0);
         SetBlockChannel(b, row, row < 6 ? 10 * row : 0);
         FlipBlockFrequencyFields(b, row);
       }
     }},
    {"DirectoryMemories",
     [](indEditedRadio&, indEditedRadio& b) { FlipEveryOtherByte(b, kDirectoryMemories); }},
    {"SelectableGroups",
     [](indEditedRadio&, indEditedRadio& b) { FlipEveryOtherByte(b, kSelectableGroups); }},
    {"FullDirectoryNumbers",
     [](indEditedRadio& a, indEditedRadio& b) {
       FlipFullDialledNumbers(a, b, kDirectoryMemories);
     }},
    {"FullSelectableGroupNumbers",
     [](indEditedRadio& a, indEditedRadio& b) { FlipFullDialledNumbers(a, b, kSelectableGroups); }},
    {"FiveDigitRows",
     [](indEditedRadio& a, indEditedRadio& b) { FlipCountedList(a, b, kFiveDigitList, 6, 6, 0); }},
    {"FiveDigitRowsOddBytes",
     [](indEditedRadio& a, indEditedRadio& b) { FlipCountedList(a, b, kFiveDigitList, 6, 6, 1); }},
    {"FiveDigitRowsUsedInOneImageOnly",
     [](indEditedRadio& a, indEditedRadio& b) { FlipCountedList(a, b, kFiveDigitList, 3, 7, 1); }},
    {"AadRows",
     [](indEditedRadio& a, indEditedRadio& b) { FlipCountedList(a, b, kAadList, 9, 9, 0); }},
    {"AadRowsOddBytes",
     [](indEditedRadio& a, indEditedRadio& b) { FlipCountedList(a, b, kAadList, 9, 9, 1); }},
    {"AadRowsUsedInOneImageOnly",
     [](indEditedRadio& a, indEditedRadio& b) { FlipCountedList(a, b, kAadList, 4, 12, 1); }},
    {"ARandomImage", [](indEditedRadio&, indEditedRadio& b) { Randomise(b, 815); }},
    {"TwoRandomImages",
     [](indEditedRadio& a, indEditedRadio& b) {
       Randomise(a, 1234);
       Randomise(b, 5678);
     }},
    {"EveryOtherByteFrom0x100",
     [](indEditedRadio&, indEditedRadio& b) {
       for (int32_t at = 0x100; at < cmcEeprom::kImageSize; at += 2) Flip(b, at, 0x5A);
     }},
};

// The differing runs whose exchange for the other image's bytes leaves every
// cell of the pages showing what it showed, on both radios: each radio
// compared cell by cell with itself with the run exchanged.
Runs ReferenceUnshown(const indPageIndex& pages, const indEditedRadio& a, const indEditedRadio& b) {
  const indImageCompare compare(pages);
  const auto keeps = [&](const indEditedRadio& radio, const indEditedRadio& other,
                         const dstImageComparison::Bytes& run) {
    indEditedRadio changed = radio;
    changed.CurrentImage.SetBlock(run.first, other.CurrentImage.Data() + run.first,
                                  run.last - run.first + 1);
    return compare.Compare(radio, changed, false).cells.empty();
  };
  Runs unshown;
  for (int32_t at = 0; at < cmcEeprom::kImageSize; ++at) {
    if (a.CurrentImage.GetByte(at) == b.CurrentImage.GetByte(at)) continue;
    dstImageComparison::Bytes run{at, at, {}, {}};
    while (run.last + 1 < cmcEeprom::kImageSize &&
           a.CurrentImage.GetByte(run.last + 1) != b.CurrentImage.GetByte(run.last + 1))
      ++run.last;
    at = run.last;
    if (keeps(a, b, run) && keeps(b, a, run)) unshown.push_back(run);
  }
  return unshown;
}

class indImageCompareExactTest : public PlatformTest,
                                 public ::testing::WithParamInterface<std::tuple<bool, Case>> {};

TEST_P(indImageCompareExactTest, ListsTheRunsThatExchangingShowsInNoCell) {
  UseProjectOverlay();
  const auto& [cps, test_case] = GetParam();
  indEditedRadio a;
  a.ModelIsCps = cps ? 1 : 0;
  LoadInitialImages(a);
  indEditedRadio b = a;
  test_case.make(a, b);
  const indPageIndex pages(cmcGTex::Global(), cps, true);

  const Runs found = indImageCompare(pages).Compare(a, b).unshown;
  const Runs expected = ReferenceUnshown(pages, a, b);
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(found[i].first, expected[i].first);
    EXPECT_EQ(found[i].last, expected[i].last);
    const auto* from = a.CurrentImage.Data() + found[i].first;
    EXPECT_EQ(found[i].bytes_a,
              std::vector<uint8_t>(from, from + found[i].last - found[i].first + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Images, indImageCompareExactTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, Case>>& info) {
                           return std::string(std::get<0>(info.param) ? "Cps" : "Mpt") +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
