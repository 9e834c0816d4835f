#include <gtest/gtest.h>

#include <vector>

#include "cells/CodecHelpers.h"
#include "cells/MptNumbers.h"

namespace {
using namespace MptImage;

class MptNumbersTest : public ::testing::Test {
 protected:
  MptNumbersTest() : image(8192, 0) {
    image[kOwnPrefix] = 5;
    Word(kFleetBaseInd, 100);
    Word(kFleetBaseGrp, 500);
    // Last members are member numbers, not offsets from the base. Three-digit individuals count
    // from 200 and groups from 900, so 899 and 998 become the offsets 699 and 98.
    Word(kLastMemberInd, 899);
    Word(kLastMemberGrp, 998);
    image[kCpsFleetInd] = 22;
    image[kCpsFleetGrp] = 33;
    image[kBlockEnds] = 6;
    image[kBlockEnds + 1] = 2;
    image[kBlockEnds + 2] = 12;
  }

  void Word(int32_t at, int32_t v) {
    WriteBigEndian(image.data() + at, 2, static_cast<uint32_t>(v));
  }
  int32_t Word(int32_t at) const {
    return static_cast<int32_t>(ReadBigEndian(image.data() + at, 2));
  }

  bool cps = false;  // the model variant the numbers follow
  std::vector<uint8_t> image;
};
}  // namespace

TEST_F(MptNumbersTest, MptNumberTakesTheOwnFleetsFromTheImage) {
  datMptNum ind = MakeMptNum(image.data(), datMptNum::kIndividual, cps);
  EXPECT_EQ(ind.GetMode(), datMptNum::kMpt);
  EXPECT_EQ(ind.GetList(), datMptNum::kIndividual);
  EXPECT_EQ(ind.GetPrefix(), 5);
  EXPECT_TRUE(ind.IsPrefixValid());
  EXPECT_EQ(ind.GetThreeDigit(), 1);
  EXPECT_EQ(ind.GetBase(), 100);
  EXPECT_EQ(ind.GetMax(), 100 + 699);
  datMptNum grp = MakeMptNum(image.data(), datMptNum::kGroup, cps);
  EXPECT_EQ(grp.GetBase(), 500);
  EXPECT_EQ(grp.GetMax(), 500 + 98);
}

TEST_F(MptNumbersTest, MptDigitCountComesFromTheListsOwnFleet) {
  // 89 makes this a two-digit fleet, whose individuals count from 20: 89 - 20 = 69.
  Word(kLastMemberInd, 89);
  datMptNum ind = MakeMptNum(image.data(), datMptNum::kIndividual, cps);
  EXPECT_EQ(ind.GetThreeDigit(), 0);
  EXPECT_EQ(ind.GetMax(), 100 + 69);
  // The group maximum is converted with the individual list's digit count.
  ind.SetList(datMptNum::kGroup);
  // Two-digit groups count from 90, which turns 998 into 908 here instead of 98.
  EXPECT_EQ(ind.GetMax(), 500 + 998 - 90);
  datMptNum grp = MakeMptNum(image.data(), datMptNum::kGroup, cps);
  EXPECT_EQ(grp.GetThreeDigit(), 1);
}

TEST_F(MptNumbersTest, CpsNumberTakesFleetsAndBlocksFromTheImage) {
  cps = true;
  datMptNum num = MakeMptNum(image.data(), datMptNum::kGroup, cps);
  EXPECT_EQ(num.GetMode(), datMptNum::kCps);
  EXPECT_EQ(num.GetBase(), 33);
  EXPECT_EQ(num.GetMax(), 999);
  num.SetList(datMptNum::kIndividual);
  EXPECT_EQ(num.GetBase(), 22);
  EXPECT_EQ(num.GetMax(), 899);
  // The stored ends are 6, 2 and 12: the second is raised to the one before it and the third is
  // cut to 10.
  EXPECT_EQ(num.GetBlocks(), (std::array<int32_t, 3>{6, 6, 10}));
  // The flag alone decides the mode, as the image is unchanged.
  EXPECT_EQ(MakeMptNum(image.data(), datMptNum::kGroup, false).GetMode(), datMptNum::kMpt);
}

TEST_F(MptNumbersTest, ShiftIdentMovesOnlyNonzeroIdents) {
  Word(0x100, 120);
  Word(0x102, 0);
  // An ident keeps its distance from the base: 120 - 100 + 300 = 320. A zero must stay zero, not
  // turn into 200.
  ShiftIdent(image.data() + 0x100, 100, 300);
  ShiftIdent(image.data() + 0x102, 100, 300);
  EXPECT_EQ(Word(0x100), 320);
  EXPECT_EQ(Word(0x102), 0);
  Word(0x100, 120);
  ShiftIdent(image.data() + 0x100, 100, 50);
  EXPECT_EQ(Word(0x100), 70);
}

TEST_F(MptNumbersTest, ShiftFleetIdentsFollowsTheListSelectors) {
  const int32_t emergency = kEmergency + 1, despatcher = kDespatcher + 1, sdm = kSdm + 1;
  auto fill = [&](uint8_t selectors) {
    image[kListSelectors] = selectors;
    Word(kOwnIdent, 110);
    // Entry 3 stays empty; shifting it like the others would give 500.
    for (int k = 0; k < 16; ++k) Word(kCallGroups + 4 * k + 1, k == 3 ? 0 : 510 + k);
    Word(emergency, 520);
    Word(despatcher, 130);
    Word(sdm, 540);
  };
  // Emergency and SDM in the group list, the despatcher an individual.
  fill(0x44);
  ShiftFleetIdents(image.data(), true, 500, 1000);
  EXPECT_EQ(Word(kCallGroups + 1), 1010);
  EXPECT_EQ(Word(kCallGroups + 4 * 15 + 1), 1025);
  EXPECT_EQ(Word(kCallGroups + 4 * 3 + 1), 0);
  EXPECT_EQ(Word(emergency), 1020);
  EXPECT_EQ(Word(sdm), 1040);
  EXPECT_EQ(Word(despatcher), 130);
  EXPECT_EQ(Word(kOwnIdent), 110);

  // The group pass has already moved some idents, so the image is filled again before the
  // individual pass.
  fill(0x44);
  ShiftFleetIdents(image.data(), false, 100, 200);
  EXPECT_EQ(Word(kOwnIdent), 210);
  EXPECT_EQ(Word(despatcher), 230);
  EXPECT_EQ(Word(emergency), 520);
  EXPECT_EQ(Word(sdm), 540);
  EXPECT_EQ(Word(kCallGroups + 1), 510);

  // Selectors 10 and 11 name neither list.
  fill(0xBB);
  ShiftFleetIdents(image.data(), true, 500, 1000);
  ShiftFleetIdents(image.data(), false, 100, 200);
  EXPECT_EQ(Word(emergency), 520);
  EXPECT_EQ(Word(despatcher), 130);
  EXPECT_EQ(Word(sdm), 540);
}

TEST_F(MptNumbersTest, FleetOverlapComparesTheTwoIdentRanges) {
  struct OverlapCase {
    int32_t baseInd, lastInd, baseGrp, lastGrp;
    bool overlap;
  };
  const OverlapCase cases[] = {
      {100, 899, 500, 998, true},    // 100..799 and 500..598
      {100, 899, 800, 998, false},   // 100..799 and 800..898
      {100, 899, 799, 998, true},    // sharing 799
      {1000, 250, 900, 998, false},  // 1000..1050 and 900..998
      {1000, 250, 990, 920, true},   // 1000..1050 and 990..1010
      {1000, 250, 1051, 930, false},
  };
  for (const OverlapCase& c : cases) {
    Word(kFleetBaseInd, c.baseInd);
    Word(kLastMemberInd, c.lastInd);
    Word(kFleetBaseGrp, c.baseGrp);
    Word(kLastMemberGrp, c.lastGrp);
    EXPECT_EQ(CheckFleetOverlap(image.data(), cps), c.overlap)
        << c.baseInd << " " << c.lastInd << " " << c.baseGrp << " " << c.lastGrp;
  }
}
