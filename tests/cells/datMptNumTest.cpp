/*
 * Checks the conversion between numbers made of prefix, fleet and member and the idents 1 to 8100,
 * under two numberings. With kCps a table of block ends, given to SetBlocks, decides how many
 * idents a fleet has and where it starts. With kMpt an ident is the fleet's base plus the member's
 * offset, limited by the values given to SetBases. Blocks, list and bases are set before a number
 * is entered, and CheckIdent then judges the number against them.
 */
#include <gtest/gtest.h>

#include "cells/datMptNum.h"
#include "support/TestPlatform.h"

namespace {
// The second constructor argument turns on the 200 added to shown prefixes, the third selects
// three-digit members.
datMptNum Cps(int32_t a, int32_t b, int32_t c) {
  datMptNum num(datMptNum::kCps, 1, 1);
  num.SetBlocks(a, b, c);
  return num;
}

datMptNum Mpt(int32_t threeDigit, uint8_t list) {
  datMptNum num(datMptNum::kMpt, 1, threeDigit);
  num.SetList(list);
  return num;
}

struct IdentCase {
  int32_t ident;
  int32_t fleet;
  int32_t member;
};
}  // namespace

// The idents form ten units of 810, and a, b and c are the units at which blocks 0, 1 and 2 end. A
// unit of block 0 holds two fleets: the even one has 700 individuals from 200 and 100 groups from
// 900, the odd one only 10 groups. Ident 801 is therefore member 900 of fleet 21, and 811 starts
// fleet 22. A fleet of block 3 has 810 / 6 = 135 idents, 118 individuals and 17 groups, so 3241 +
// 118 is member 900.
TEST(MptNumCpsTest, DecodesTheBlocksOfTheTable) {
  struct TableCase {
    int32_t a, b, c;
    IdentCase id;
  };
  // A block's first fleet is 20 plus the units before it times its own fleets per unit. For ends
  // 2, 5 and 7, block 1 starts at 20 + 2 * 2 = 24, block 2 at 20 + 5 * 3 = 35 and block 3 at 20 +
  // 7 * 6 = 62. Block 1 fills only fleets 24 to 29, which leaves the gap before 35.
  const TableCase cases[] = {
      // Block 0 holds fleets 20 to 27, block 3 the rest with six fleets per unit.
      {4, 4, 4, {1, 20, 200}},
      {4, 4, 4, {700, 20, 899}},
      {4, 4, 4, {701, 20, 900}},
      {4, 4, 4, {800, 20, 999}},
      {4, 4, 4, {801, 21, 900}},
      {4, 4, 4, {810, 21, 909}},
      {4, 4, 4, {811, 22, 200}},
      {4, 4, 4, {3240, 27, 909}},
      {4, 4, 4, {3241, 44, 200}},
      {4, 4, 4, {3241 + 117, 44, 317}},
      {4, 4, 4, {3241 + 118, 44, 900}},
      {4, 4, 4, {3241 + 135, 45, 200}},
      {4, 4, 4, {8100, 79, 916}},
      // Blocks 1 (405 idents a fleet) and 2 (270) after a gap in the fleet numbers.
      {2, 5, 7, {1621, 24, 200}},
      {2, 5, 7, {1621 + 353, 24, 553}},
      {2, 5, 7, {1621 + 354, 24, 900}},
      {2, 5, 7, {4051, 35, 200}},
      {2, 5, 7, {4051 + 236, 35, 900}},
      {2, 5, 7, {5670, 40, 933}},
      {2, 5, 7, {5671, 62, 200}},
      // One block over the whole range.
      {0, 0, 0, {1, 20, 200}},
      {0, 0, 0, {136, 21, 200}},
      {10, 10, 10, {8100, 39, 909}},
      // Idents outside the plan are taken as its ends.
      {4, 4, 4, {0, 20, 200}},
      {4, 4, 4, {9000, 79, 916}},
  };
  for (const TableCase& t : cases) {
    const datMptNum num = Cps(t.a, t.b, t.c);
    const datMptNum::FleetMember fm = num.DecodeIdent(t.id.ident);
    EXPECT_EQ(fm.fleet, t.id.fleet) << t.a << t.b << t.c << " ident " << t.id.ident;
    EXPECT_EQ(fm.member, t.id.member) << t.a << t.b << t.c << " ident " << t.id.ident;
  }
}

TEST(MptNumCpsTest, EncodesOnlyNumbersThatDecodeBack) {
  const datMptNum num = Cps(4, 4, 4);
  // An expected ident of 0 means that the number does not exist. Fleet 20 has 700 individuals
  // ahead of its groups, so its member 910 is 701 + 10 = 711.
  const IdentCase cases[] = {
      {1, 20, 200},    {701, 20, 900}, {806, 21, 905},  {811, 22, 200},
      {3241, 44, 200}, {0, 21, 200},  // the odd fleet of block 0 has no individuals
      {0, 20, 1000},                  // nor the even one more than 100 groups
      {0, 28, 200},                   // fleets 28 to 43 lie in the empty blocks
      {711, 20, 910},  {0, 43, 900},   {0, 80, 200},    {0, 19, 200},
      {0, 44, 199},    {0, 44, 318},   {8100, 79, 916}, {0, 79, 917},
  };
  for (const IdentCase& c : cases)
    EXPECT_EQ(num.EncodeIdent(c.fleet, c.member), c.ident) << c.fleet << " " << c.member;
}

TEST(MptNumCpsTest, EveryIdentOfTheTableEncodesBackToItself) {
  const int32_t tables[][3] = {{4, 4, 4},    {2, 5, 7}, {0, 0, 0},
                               {10, 10, 10}, {1, 2, 3}, {0, 10, 10}};
  for (const auto& t : tables) {
    const datMptNum num = Cps(t[0], t[1], t[2]);
    for (int32_t ident = 1; ident <= 8100; ++ident) {
      const datMptNum::FleetMember fm = num.DecodeIdent(ident);
      // DecodeIdent and EncodeIdent must stay inverse, so a change to a block's sizes has to reach
      // both. The assertion stops at the first mismatch instead of reporting thousands.
      ASSERT_EQ(num.EncodeIdent(fm.fleet, fm.member), ident)
          << t[0] << t[1] << t[2] << " ident " << ident;
    }
  }
}

TEST(MptNumCpsTest, BlockEndsAreBroughtIntoOrder) {
  // Each end is limited to 0 to 10 and raised to at least the end before it: 5, 3, 12 becomes 5,
  // 5, 10.
  const int32_t cases[][6] = {
      {5, 3, 12, 5, 5, 10}, {-1, 2, 1, 0, 2, 2}, {4, 4, 4, 4, 4, 4}, {11, 0, 0, 10, 10, 10}};
  for (const auto& c : cases) {
    const std::array<int32_t, 3> ends = Cps(c[0], c[1], c[2]).GetBlocks();
    EXPECT_EQ(ends, (std::array<int32_t, 3>{c[3], c[4], c[5]})) << c[0] << c[1] << c[2];
  }
}

TEST(MptNumCpsTest, CheckIdentMatchesTheListToTheMember) {
  struct ListCase {
    uint8_t list;
    int32_t ident;
    bool valid;
  };
  // Ident 701 is member 900, the first group of fleet 20. Idents 0 and 8101 fail here although
  // DecodeIdent takes such values as the ends of the plan.
  const ListCase cases[] = {
      {datMptNum::kIndividual, 1, true}, {datMptNum::kIndividual, 701, false},
      {datMptNum::kGroup, 701, true},    {datMptNum::kGroup, 1, false},
      {datMptNum::kEither, 1, true},     {datMptNum::kEither, 701, true},
      {datMptNum::kEither, 0, false},    {datMptNum::kEither, 8100, true},
      {datMptNum::kEither, 8101, false}, {datMptNum::kGroup, 0xFFFF, false},
  };
  for (const ListCase& c : cases) {
    datMptNum num = Cps(4, 4, 4);
    num.SetList(c.list);
    num.SetBy_ID(c.ident);
    EXPECT_EQ(num.CheckIdent(), c.valid) << int(c.list) << " " << c.ident;
  }
}

TEST(MptNumCpsTest, SetByTextTakesThreeFiveOrEightDigits) {
  struct TextCase {
    const char* text;
    uint8_t list;
    int32_t prefix, fleet, member;
  };
  // Eight digits are three of prefix, two of fleet and three of member; the prefix includes the
  // added 200, so 201 gives 1. Blanks and tabs are skipped before the digits are counted. Three
  // digits name only a member, and the list picks the own fleet; with kEither the member decides,
  // 899 giving fleet 22 and 950 fleet 33.
  const TextCase cases[] = {
      {"250", datMptNum::kIndividual, 5, 22, 250},  // own individual fleet 22
      {"950", datMptNum::kGroup, 5, 33, 950},       // own group fleet 33
      {"250", datMptNum::kGroup, 5, 33, 250},
      {"950", datMptNum::kEither, 5, 33, 950},
      {"899", datMptNum::kEither, 5, 22, 899},
      {"25200", datMptNum::kIndividual, 5, 25, 200},
      {"25 200", datMptNum::kIndividual, 5, 25, 200},
      {" 2\t5200 ", datMptNum::kIndividual, 5, 25, 200},
      {"20125200", datMptNum::kIndividual, 1, 25, 200},
      {"32721905", datMptNum::kGroup, 127, 21, 905},
      // Anything else changes nothing.
      {"2520", datMptNum::kIndividual, 5, 20, 200},
      {"25", datMptNum::kIndividual, 5, 20, 200},
      {"252000", datMptNum::kIndividual, 5, 20, 200},
      {"25a00", datMptNum::kIndividual, 5, 20, 200},
      {"2520-200", datMptNum::kIndividual, 5, 20, 200},
      {"", datMptNum::kIndividual, 5, 20, 200},
  };
  for (const TextCase& c : cases) {
    datMptNum num = Cps(4, 4, 4);
    num.SetBases(22, 33, 899, 999);
    num.SetPrefix(5);
    // Ident 1 is fleet 20, member 200, the state a refused text must leave in place.
    num.SetBy_ID(1);
    num.SetByText(c.text, c.list);
    EXPECT_EQ(num.GetPrefix(), c.prefix) << '"' << c.text << '"';
    EXPECT_EQ(num.GetFleet(), c.fleet) << '"' << c.text << '"';
    EXPECT_EQ(num.GetMember(), c.member) << '"' << c.text << '"';
    // Fleet 33 lies in the empty blocks, so both sides are 0 there: a text can be taken without
    // naming an existing ident.
    EXPECT_EQ(num.GetIdent(), num.EncodeIdent(c.fleet, c.member)) << '"' << c.text << '"';
  }
}

TEST(MptNumMptTest, FleetNumbersStandForTwiceTheirValueLess4000) {
  datMptNum num = Mpt(1, datMptNum::kIndividual);
  num.SetBases(2, 0, 8100, 8100);
  // The base is 2 * 2001 - 4000 = 2, and member 200 is offset 0, so the ident is 2 as well.
  num.SetFleetMember(2001, 200);
  EXPECT_EQ(num.GetFleet(), 2);
  EXPECT_EQ(num.GetIdent(), 2);
  EXPECT_EQ(num.GetFleetShown(), 2001);
  EXPECT_TRUE(num.CheckIdent());
  num.SetFleetMember(6050, 200);
  EXPECT_EQ(num.GetFleet(), 8100);
  EXPECT_EQ(num.GetFleetShown(), 6050);
  EXPECT_TRUE(num.CheckIdent());
  num.SetFleetMember(6050, 201);  // ident 8101
  EXPECT_FALSE(num.CheckIdent());
  // The ident 2 is within range by itself, yet the number fails because of its base.
  num.SetFleetMember(2000, 202);  // base 0
  EXPECT_EQ(num.GetIdent(), 2);
  EXPECT_FALSE(num.CheckIdent());
}

TEST(MptNumMptTest, MembersAreOffsetsFromTheFirstMemberOfTheList) {
  datMptNum ind = Mpt(1, datMptNum::kIndividual);
  ind.SetBases(100, 500, 799, 598);
  ind.SetBaseMember(100, 200);
  EXPECT_EQ(ind.GetIdent(), 100);
  EXPECT_EQ(ind.GetMemberShown(), 200);
  EXPECT_TRUE(ind.CheckIdent());

  datMptNum grp = Mpt(1, datMptNum::kGroup);
  grp.SetBases(100, 500, 799, 598);
  grp.SetBaseMember(500, 900);
  EXPECT_EQ(grp.GetIdent(), 500);
  EXPECT_EQ(grp.GetMemberShown(), 900);
  EXPECT_TRUE(grp.CheckIdent());

  datMptNum two = Mpt(0, datMptNum::kGroup);
  // With two-digit members the groups start at 90, so offset 503 - 500 = 3 is shown as 93.
  two.SetBy_FNRealID(500, 503);
  EXPECT_EQ(two.GetMemberShown(), 93);
}

TEST(MptNumMptTest, CheckIdentLimitsTheMemberOffset) {
  struct RangeCase {
    int32_t threeDigit;
    uint8_t list;
    int32_t offset;
    bool valid;
  };
  // Three digits allow 700 individuals, 200 to 899, but only 99 groups, 900 to 998; two digits
  // allow 70 and 10. kEither follows the individual limits.
  const RangeCase cases[] = {
      {1, datMptNum::kIndividual, 0, true},    {1, datMptNum::kIndividual, 699, true},
      {1, datMptNum::kIndividual, 700, false}, {1, datMptNum::kIndividual, -1, false},
      {0, datMptNum::kIndividual, 69, true},   {0, datMptNum::kIndividual, 70, false},
      {1, datMptNum::kGroup, 98, true},        {1, datMptNum::kGroup, 99, false},
      {0, datMptNum::kGroup, 9, true},         {0, datMptNum::kGroup, 10, false},
      {1, datMptNum::kEither, 699, true},      {0, datMptNum::kEither, 70, false},
  };
  for (const RangeCase& c : cases) {
    datMptNum num = Mpt(c.threeDigit, c.list);
    // The upper limit of 8100 is far above 1000 + 700, so only the offset can make a case fail.
    num.SetBases(1000, 1000, 8100, 8100);
    num.SetFleetMemberRaw(1000, c.offset);
    EXPECT_EQ(num.CheckIdent(), c.valid) << c.threeDigit << int(c.list) << " " << c.offset;
  }
}

TEST(MptNumMptTest, CheckIdentKeepsTheIdentInTheOwnFleet) {
  datMptNum num = Mpt(1, datMptNum::kIndividual);
  num.SetBases(100, 500, 150, 510);
  num.SetBy_FNRealID(100, 150);
  EXPECT_TRUE(num.CheckIdent());
  num.SetBy_FNRealID(100, 151);
  EXPECT_FALSE(num.CheckIdent());
  // Changing the list also changes which base and maximum apply, here from 100 to 150 over to 500
  // to 510.
  num.SetList(datMptNum::kGroup);
  num.SetBy_FNRealID(500, 510);
  EXPECT_TRUE(num.CheckIdent());
  EXPECT_EQ(num.GetBase(), 500);
  EXPECT_EQ(num.GetMax(), 510);
}

TEST(MptNumTest, PrefixIsShownWith200Added) {
  datMptNum num(datMptNum::kMpt, 1, 1);
  // A new number has no valid prefix. Valid ones run from 0 to 127, so 328 and 199, which stand
  // for 128 and -1, are refused.
  EXPECT_FALSE(num.IsPrefixValid());
  num.SetPrefixShown(327);
  EXPECT_EQ(num.GetPrefix(), 127);
  EXPECT_TRUE(num.IsPrefixValid());
  num.SetPrefixShown(328);
  EXPECT_FALSE(num.IsPrefixValid());
  num.SetPrefixShown(199);
  EXPECT_FALSE(num.IsPrefixValid());

  datMptNum plain(datMptNum::kMpt, 0, 1);
  plain.SetPrefixShown(12);
  EXPECT_EQ(plain.GetPrefix(), 12);
  EXPECT_EQ(plain.GetPrefixShown(), 12);
  // Cps always shows the offset.
  datMptNum cps(datMptNum::kCps, 0, 0);
  cps.SetPrefix(3);
  EXPECT_EQ(cps.GetPrefixShown(), 203);
  // The 0 passed for three-digit members has no effect with kCps either.
  EXPECT_EQ(cps.GetThreeDigit(), 1);
}

TEST(MptNumTest, CompleteNeedsPrefixAndIdent) {
  datMptNum num = Cps(4, 4, 4);
  num.SetBy_ID(1);
  EXPECT_FALSE(num.IsComplete());
  // Prefix 0 counts as set, whereas ident 0 means no number.
  num.SetPrefix(0);
  EXPECT_TRUE(num.IsComplete());
  num.SetBy_ID(0);
  EXPECT_FALSE(num.IsComplete());
}

class MptNumDeathTest : public PlatformTest {};

// The wrong setter ends the process with code 3, and the anchored patterns allow no other text on
// standard error.
TEST_F(MptNumDeathTest, EachNumberingRefusesTheOthersSetter) {
  datMptNum cps(datMptNum::kCps, 1, 1);
  EXPECT_EXIT(cps.SetBy_FNRealID(2, 2), ::testing::ExitedWithCode(3),
              "^SetBy_FNRealID\nNo support function\\.\n$");
  datMptNum mpt(datMptNum::kMpt, 1, 1);
  EXPECT_EXIT(mpt.SetBy_ID(1), ::testing::ExitedWithCode(3),
              "^SetBy_ID\nNo support function\\.\n$");
}
