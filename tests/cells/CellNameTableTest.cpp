/*
 * Checks the lookup of cell and category numbers by name against fixed numbers and against the
 * name tables themselves. Known names give their place in the table and empty names give a none
 * value silently. An unknown name, or one of the other kind, ends the program with a message.
 */
#include "cells/CellNameTable.h"

#include <gtest/gtest.h>

#include "support/TestPlatform.h"

namespace {

TEST(CellNameTableTest, NamesGiveTheirNumbers) {
  // Samples spread along the table pin the numbering: a name inserted or removed in the middle
  // shifts the later ones, which the walk through the whole table below cannot notice.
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

TEST(CellNameTableTest, EveryNameLeadsBackToItsPlace) {
  // Also fails on a duplicate, since one name cannot lead back to two places.
  for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(CellNumber(kCellNames[i]), i) << kCellNames[i];
  for (int i = 0; i < kCategoryCount; ++i)
    EXPECT_EQ(CategoryNumber(kCategoryNames[i]), static_cast<uint32_t>(i)) << kCategoryNames[i];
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
  // The lookup exits, so EXPECT_EXIT runs it in a child process and compares the exit code and the
  // error output. The anchors demand that nothing else is written there.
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
