/*
 * Tests ChoiceCodecs, which finds a choice list in the overlay and uses it to show a value, step
 * through the values or take a picked one. The tests hand over a capsule that carries either a key
 * in Action or, through Context, a second capsule with the picked item. The value is changed in
 * place and the return value tells whether a new one was taken, while the separate result reports
 * CR_Popup when a popup opened.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "cells/cmcCellObj.h"
#include "overlay/cmcGTex.h"
#include "support/CodecTestSupport.h"
#include "support/RecordingPopupService.h"
#include "support/TestPlatform.h"

namespace {
// The codecs get the key without its ending; the overlay section is this name plus "_Cells".
const char* const kList = "GI_Sheet_Sel_Test";

class ChoiceCodecsTest : public PlatformTest {
 protected:
  ChoiceCodecsTest() {
    // Bars separate columns and line ends separate rows. In the first list 5 occurs twice, one
    // item belongs to CL_Null instead of Flex0, and one has a text of its own besides its caption;
    // the tests below rely on each of these.
    UseOverlay(
        "#GI_Sheet_Sel_Test_Cells\n"
        "{(%Flex0[0])}Off|{(%Flex0[1])}On\n"
        "{(%Flex0[5])}Five|{(%CL_Null[9])}Label|{(%Flex0[7]:Seven text)}Seven caption\n"
        "\n"
        "{(%Flex0[2])}Two|{(%Flex0[5])}Second five\n"
        "#GI_Sheet_Sel_Empty_Cells\n"
        "{}Heading\n"
        "#GI_Sheet_Sel_Misc_Enable_Cells\n"
        "{(%Flex0[0])}Disabled|{(%Flex0[1])}Enabled\n"
        "#End_Of_Ovl\n");
  }

  // A capsule answered by the popup with the item of cellId and row.
  cmcCellCapsule Picked(int32_t cellId, int32_t row, uint8_t kind = IK_Picked) {
    // The returned capsule points to the members item and answer, so a second call changes what an
    // earlier capsule refers to: use each one before picking again.
    item.CellId = cellId;
    item.Row = row;
    answer.Cell = &item;
    cmcCellCapsule c;
    c.Context = &answer;
    c.InputKind = kind;
    return c;
  }

  cmcCellObj item;
  cmcCellCapsule answer;
  uint8_t result = CR_None;
};
}  // namespace

TEST_F(ChoiceCodecsTest, ChoiceTextTakesTheFirstMatchingItem) {
  // The text after the colon wins over the caption, so 7 gives "Seven text". Flex0 with 9 gives
  // nothing, because 9 is listed for CL_Null only.
  struct Case {
    int32_t cell, value;
    const char* text;
  } cases[] = {{Flex0, 0, "Off"}, {Flex0, 1, "On"}, {Flex0, 5, "Five"},    {Flex0, 7, "Seven text"},
               {Flex0, 2, "Two"}, {Flex0, 9, ""},   {CL_Null, 9, "Label"}, {Flex0, -1, ""}};
  for (const Case& k : cases)
    EXPECT_EQ(ChoiceCodecs::ChoiceText(kList, k.cell, k.value), k.text) << k.value;
}

// Each load of the overlay (a test's, or the window's on a change of language)
// may put a new table where the last one was: its lists are its own.
TEST_F(ChoiceCodecsTest, ListsFollowTheOverlayThatIsLoaded) {
  const struct Case {
    const char* items;
    const char* zero;
    const char* one;
  } cases[] = {{"{(%Flex0[0])}Off|{(%Flex0[1])}On", "Off", "On"},
               {"{(%Flex0[0])}Aus|{(%Flex0[1])}Ein", "Aus", "Ein"},
               {"{(%Flex0[1])}Only one", "", "Only one"},
               {"{(%Flex0[0])}Off|{(%Flex0[1])}On", "Off", "On"}};
  std::optional<cmcGTex> table;  // each load at the same address
  for (const Case& k : cases) {
    // emplace destroys the old table and builds the next in the same storage, so lists remembered
    // by the table's address alone would be stale.
    table.emplace();
    table->SetFileName(temp.Write(
        "swapped.ovl", std::string("#GI_Sheet_Sel_Test_Cells\n") + k.items + "\n#End_Of_Ovl\n"));
    cmcGTex::SetGlobal(&*table);
    EXPECT_EQ(ChoiceCodecs::ChoiceText(kList, Flex0, 0), k.zero) << k.items;
    EXPECT_EQ(ChoiceCodecs::ChoiceText(kList, Flex0, 1), k.one) << k.items;
    EXPECT_EQ(ChoiceCodecs::ChoiceItems(kList, Flex0).size(), k.zero[0] ? 2U : 1U) << k.items;
  }
  // The table ends with this test, and the global pointer must not outlive it.
  cmcGTex::SetGlobal(nullptr);
}

TEST_F(ChoiceCodecsTest, ChoiceStepGoesColumnByColumnAndRoundTheEnds) {
  // Column order: 0, 5, 2, 1, 5, 7.
  struct Case {
    // A repeated value steps from its first place, so 5 goes on to 2. A value not in the list,
    // such as 99, enters at the first item going forward and at the last going backward.
    int32_t value;
    bool forward;
    int32_t next;
  } cases[] = {{0, true, 5},  {5, true, 2},  {2, true, 1},  {1, true, 5},   {7, true, 0},
               {99, true, 0}, {0, false, 7}, {1, false, 2}, {99, false, 7}, {7, false, 5}};
  for (const Case& k : cases) {
    const std::optional<int32_t> next = ChoiceCodecs::ChoiceStep(kList, Flex0, k.value, k.forward);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(*next, k.next) << k.value << (k.forward ? " forward" : " backward");
  }
  // The heading's empty braces name no cell, so there is nothing to step to.
  EXPECT_FALSE(ChoiceCodecs::ChoiceStep("GI_Sheet_Sel_Empty", Flex0, 0, true).has_value());
}

TEST_F(ChoiceCodecsTest, SpaceAndBackspaceStep) {
  struct Case {
    int32_t key, before, after;
    bool changed;
  } cases[] = {{CA_Space, 7, 0, true},
               {CA_Backspace, 0, 7, true},
               {CA_Space, 42, 0, true},
               {'x', 1, 1, false},
               {CA_Delete, 1, 1, false}};
  for (const Case& k : cases) {
    int32_t v = k.before;
    cmcCellCapsule c = Key(k.key);
    EXPECT_EQ(ChoiceCodecs::EditChoiceInt(c, v, kList, result), k.changed) << k.key;
    EXPECT_EQ(v, k.after) << k.key;
  }
  EXPECT_EQ(result, CR_None);
}

TEST_F(ChoiceCodecsTest, ShowsTheItemOfTheValue) {
  uint8_t byte = 7;
  cmcCellCapsule c;
  // The capsule has no grid, so Space changes nothing and the call only fills in the text,
  // selected over its full 10 characters.
  c.Action = CA_Space;
  EXPECT_FALSE(ChoiceCodecs::EditChoiceByte(c, &byte, kList, result));
  EXPECT_EQ(c.DisplayText, "Seven text");
  EXPECT_EQ(c.SelLength, 10);
  EXPECT_EQ(byte, 7);
}

TEST_F(ChoiceCodecsTest, EnterOpensThePopupOnTheInitialItem) {
  RecordingPopupService popups;
  int32_t v = 5;
  cmcCellCapsule c = Key(CA_Edit);
  // The popup opens on the row passed here, 2, and not on the current value 5.
  EXPECT_FALSE(ChoiceCodecs::EditChoice(c, v, kList, 2, result));
  EXPECT_EQ(result, CR_Popup);
  ASSERT_EQ(popups.Calls().size(), 1u);
  EXPECT_EQ(popups.Calls()[0].window, "ChoiceList");
  EXPECT_EQ(popups.Calls()[0].key, kList);
  EXPECT_EQ(popups.Calls()[0].cellId, Flex0);
  EXPECT_EQ(popups.Calls()[0].row, 2);
  EXPECT_EQ(v, 5);
}

TEST_F(ChoiceCodecsTest, NoPopupWithoutGridOrService) {
  int32_t v = 1;
  cmcCellCapsule none = Key(CA_Edit);
  ChoiceCodecs::EditChoiceInt(none, v, kList, result);
  EXPECT_EQ(result, CR_None);
  {
    // A service that is present but refuses leaves result as it was, just like no service at all.
    RecordingPopupService refusing(false);
    cmcCellCapsule c = Key(CA_Edit);
    ChoiceCodecs::EditChoiceInt(c, v, kList, result);
    EXPECT_EQ(result, CR_None);
  }
  RecordingPopupService popups;
  cmcCellCapsule drawing;
  drawing.Action = CA_Edit;
  ChoiceCodecs::EditChoiceInt(drawing, v, kList, result);
  EXPECT_EQ(result, CR_None);
  EXPECT_TRUE(popups.Calls().empty());
}

TEST_F(ChoiceCodecsTest, APickedItemBecomesTheValue) {
  int32_t v = 0;
  cmcCellCapsule c = Picked(Flex0, 7);
  EXPECT_TRUE(ChoiceCodecs::EditChoiceInt(c, v, kList, result));
  EXPECT_EQ(v, 7);
}

TEST_F(ChoiceCodecsTest, AnyOtherContextDoesNothing) {
  // A picked item counts only with IK_Picked and the cell being edited. With any other context
  // even Space on a grid is ignored and no text is shown.
  struct Case {
    int32_t cell;
    uint8_t kind;
  } cases[] = {{Flex0, IK_Typed}, {Flex0, IK_None}, {FlexDtcs, IK_Picked}, {CL_Null, IK_Picked}};
  for (const Case& k : cases) {
    int32_t v = 1;
    cmcCellCapsule c = Picked(k.cell, 5, k.kind);
    c.Grid = TestGrid();
    c.Action = CA_Space;
    EXPECT_FALSE(ChoiceCodecs::EditChoiceInt(c, v, kList, result));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(c.DisplayText, "");
  }
}

TEST_F(ChoiceCodecsTest, EnableBitsMostSignificantFirst) {
  uint8_t image[240] = {};
  // Bit 0 is the top bit of byte 222. Bit 11 is in byte 222 + 11 / 8 = 223 with mask 0x80 >> 3 =
  // 0x10, and bit 15 is 0x01 there.
  image[222] = 0x80;
  cmcCellCapsule shown;
  ChoiceCodecs::EditEnableBit(shown, image, 0, result);
  EXPECT_EQ(shown.DisplayText, "Enabled");
  cmcCellCapsule off = Key(CA_Space);
  EXPECT_TRUE(ChoiceCodecs::EditEnableBit(off, image, 0, result));
  EXPECT_EQ(image[222], 0x00);
  cmcCellCapsule on = Picked(Flex0, 1);
  EXPECT_TRUE(ChoiceCodecs::EditEnableBit(on, image, 11, result));
  EXPECT_EQ(image[223], 0x10);
  // Any row but 0 sets the bit, even 4, which the list does not hold.
  cmcCellCapsule big = Picked(Flex0, 4);
  EXPECT_TRUE(ChoiceCodecs::EditEnableBit(big, image, 15, result));
  EXPECT_EQ(image[223], 0x11);
  // Clearing bit 11 must leave its neighbour, bit 15, so 0x11 becomes 0x01.
  cmcCellCapsule zero = Picked(Flex0, 0);
  EXPECT_TRUE(ChoiceCodecs::EditEnableBit(zero, image, 11, result));
  EXPECT_EQ(image[223], 0x01);
}
