/*
 * Checks that cell and category names keep their numbers and that the name arrays agree with the
 * overlay file. Plain lookups come first, then the counts and list kinds, then a scan of the
 * overlay read from disk. The death tests cover what the lookups do with other names: an empty one
 * quietly gives the none value, while an unknown one, or one of the other kind, prints a message
 * and exits with code 3.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "cells/CellNameTable.h"
#include "support/TestPlatform.h"

namespace {

TEST(CellNameTableTest, NamesGiveTheirNumbers) {
  const struct {
    const char* name;
    int32_t number;
  } cells[] = {
      {"CL_Null", CL_Null},
      {"Flex0", 1},
      {"CallSheet", 23},
      {"CL_PMenu_TxInh", 53},
      {"CL_Person_OwnPrefix", 54},
      {"CL_SysMes_US_Scrambler", 121},
      {"CL_NetId_MaxCHNumber", 186},
      {"CL_TE_NPOFF", 231},
      {"CL_PersConv_FreqRx", 269},
      {"CL_Pcg", 316},
      {"CL_Maker_PSave_OnTimer2", 336},
  };
  for (const auto& c : cells) EXPECT_EQ(CellNumber(c.name), c.number) << c.name;
  EXPECT_EQ(CategoryNumber("CT_Null"), 0u);
  EXPECT_EQ(CategoryNumber("CT_Conv"), 13u);
  EXPECT_EQ(CategoryNumber("CT_CEdit"), 16u);
}

// The numbers others rely on: the counts that stand for "none", the first
// added cell, and the list-record kind of every category that edits a list.
TEST(CellNameTableTest, TheListsKeepTheirNumbers) {
  EXPECT_EQ(CT_None, 17u);
  EXPECT_EQ(kCategoryCount, 17);
  // None is one past the last valid number, so valid cells run from 0 to 336.
  EXPECT_EQ(CL_None, 337);
  EXPECT_EQ(kCellCount, 337);
  EXPECT_EQ(CellNumber("CL_Menu_Edit_Undo"), 1000);
  EXPECT_EQ(CellNumber("CL_Menu_File_ImportPage"), 1006);
  EXPECT_EQ(CellNumber("CL_Menu_Clone_Compare"), 1007);
  EXPECT_EQ(CellNumber("CL_Check_Conv_Channels"), 1010);
  EXPECT_EQ(CellNumber("CL_Menu_Edit_Settings"), 1011);
  EXPECT_EQ(CellNumber("CL_Menu_File_ProgramFleet"), 1012);
  EXPECT_EQ(kAddedCellCount, 13);
  // A category missing from this map must have kind 0.
  const std::map<std::string, int> kinds = {
      {"CT_Conv", 1},     {"CT_Aad", 2},      {"CT_PrefNdd", 3}, {"CT_BlockFreq", 4},
      {"CT_CRange_I", 5}, {"CT_CRange_G", 6}, {"CT_CEdit", 7},   {"CT_StCall", 8}};
  for (int i = 0; i < kCategoryCount; ++i) {
    const auto kind = kinds.find(kCategoryNames[i]);
    EXPECT_EQ(kCategoryListKinds[i], kind == kinds.end() ? 0 : kind->second) << kCategoryNames[i];
  }
}

// Comparing with a std::string compares characters; two const char pointers would compare
// addresses.
bool Holds(const char* const* names, int count, const std::string& name) {
  return std::find(names, names + count, name) != names + count;
}

// Every reference of the overlay's cells, "(%[category.]cell[[row]][:param])"
// inside a cell's braces, names a category and a cell of the lists, and every
// added command has its place in the overlay.
TEST(CellNameTableTest, EveryNameTheOverlayUsesIsInTheLists) {
  std::ifstream file(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
  // Stream buffer iterators keep blanks and line ends, which formatted reading would skip.
  ASSERT_TRUE(file);
  const std::string overlay{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::regex cell_braces(R"(\{[^{}]*\})");
  // Group 1 is the category, empty without a dot, and group 2 the cell: "(%CT_Conv.CL_Pcg[3])"
  // gives CT_Conv and CL_Pcg, "(%Flex0[1])" only Flex0.
  const std::regex reference(R"(\(%(?:(\w+)\.)?(\w*)[^)]*\))");
  std::set<std::string> cells;
  for (std::sregex_iterator c(overlay.begin(), overlay.end(), cell_braces), end; c != end; ++c) {
    // The inner iterator points into this string, so it needs a name that outlives the loop; a
    // temporary would leave it dangling.
    const std::string braces = c->str();
    for (std::sregex_iterator r(braces.begin(), braces.end(), reference); r != end; ++r) {
      const std::string category = (*r)[1];
      if (!category.empty()) {
        EXPECT_TRUE(Holds(kCategoryNames, kCategoryCount, category)) << category;
      }
      if ((*r)[2].length() > 0) cells.insert((*r)[2]);
    }
  }
  // Without this floor, a pattern that matched nothing would let the loop over the cells pass
  // unnoticed.
  ASSERT_GT(cells.size(), 300u);
  for (const std::string& cell : cells)
    EXPECT_TRUE(Holds(kCellNames, kCellCount, cell) ||
                Holds(kAddedCellNames, kAddedCellCount, cell))
        << cell;
  for (const char* added : kAddedCellNames) EXPECT_EQ(cells.count(added), 1u) << added;
}

class CellNameTableDeathTest : public PlatformTest {};

TEST_F(CellNameTableDeathTest, EmptyNamesGiveNoneWithoutAMessage) {
  EXPECT_EQ(CellNumber(""), CL_None);
  EXPECT_EQ(CategoryNumber(""), static_cast<uint32_t>(CT_None));
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The answer never depends on which kind of name was looked up first.
TEST_F(CellNameTableDeathTest, CategoryAndCellNamesNeverStandForEachOther) {
  EXPECT_EQ(CategoryNumber("CT_Conv"), static_cast<uint32_t>(CT_Conv));
  EXPECT_EQ(CellNumber("CL_Menu_File_New"), CL_Menu_File_New);
  // The exit happens in a child process, so the test itself carries on; the pattern is matched
  // against the child's error output.
  EXPECT_EXIT(CellNumber("CT_Conv"), ::testing::ExitedWithCode(3),
              "^Cannot use the specified cell.\n'CT_Conv'\n$");
  EXPECT_EXIT(CategoryNumber("CL_Menu_File_New"), ::testing::ExitedWithCode(3),
              "^Cannot use the specified category.\n'CL_Menu_File_New'\n$");
}

TEST_F(CellNameTableDeathTest, NamesAreCaseSensitive) {
  EXPECT_EXIT(CellNumber("cl_null"), ::testing::ExitedWithCode(3),
              "^Cannot use the specified cell.\n'cl_null'\n$");
  EXPECT_EXIT(CategoryNumber("ct_conv"), ::testing::ExitedWithCode(3),
              "^Cannot use the specified category.\n'ct_conv'\n$");
}

}  // namespace
