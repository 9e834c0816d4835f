#include <gtest/gtest.h>

#include "cells/CellIds.h"
#include "memmap/CellHandlerFixture.h"

namespace {

constexpr int32_t kChannels = 0x260;

// The menu asks for the state of each entry with a capsule for the grid's
// current cell as Context, and reads the entry's marks.
class ContextMenuCellsTest : public CellHandlerTest {
 protected:
  ContextMenuCellsTest() { UseOverlay("#GI_Sys_AppTitle\nQX-48DN\n#End_Of_Ovl\n"); }

  struct Marks {
    bool checked;
    bool hidden;
    bool disabled;
  };

  Marks Query(int32_t entry_id, uint32_t category, int32_t cell_id, int32_t row) {
    current = cmcCellObj();
    current.Category = category;
    current.CellId = cell_id;
    current.Row = row;
    cmcCellCapsule context;
    context.Cell = &current;
    entry = cmcCellObj();
    entry.Category = CT_PopupMenu;
    entry.CellId = entry_id;
    cmcCellCapsule query;
    query.Cell = &entry;
    query.Context = &context;
    indActiveCell(radio, host).HandleCell(query, false);
    return {entry.Flag(MenuFlag::Checked), entry.Flag(MenuFlag::Hidden),
            entry.Flag(MenuFlag::Disabled)};
  }

  // Writes the first 13 bytes of an 18-byte channel entry and leaves the other five alone. The
  // flags byte is the last one written: row 3 starts at 0x260 + 54 = 0x296, so its flags lie at
  // 0x2A2.
  void SetChannel(int32_t row, uint8_t flags_byte) {
    SetBytes(kChannels + 18 * row,
             {0x08, 0x80, 0, 0, 0x08, 0x80, 0, 0, 0x80, 0, 0x80, 0, flags_byte});
  }

  cmcCellObj current;
  cmcCellObj entry;
};

TEST_F(ContextMenuCellsTest, CarryEntriesHiddenOnListsThatKeepTheirOrder) {
  const struct {
    uint32_t category;
    int32_t cell;
    int32_t row;
    bool hidden;
  } cases[] = {
      {CT_StCall, CL_CallSC_Text, 0, true},    {CT_StCall, CL_CallSC_Text, 31, true},
      {CT_StCall, CL_CallSC_Text, 1, false},   {CT_StCall, CL_CallSC_Query, 30, false},
      {CT_5Digit, CL_Pers5digit_No, 3, true},  {CT_BlockFreq, CL_NetBlock_FreqRx, 3, true},
      {CT_Conv, CL_PersConv_FreqRx, 0, false}, {CT_HuntCh, CL_HuntNCh, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Query(CL_PMenu_CarryUp, c.category, c.cell, c.row).hidden, c.hidden)
        << c.category << " row " << c.row;
    EXPECT_EQ(Query(CL_PMenu_CarryDown, c.category, c.cell, c.row).hidden, c.hidden)
        << c.category << " row " << c.row;
  }
}

TEST_F(ContextMenuCellsTest, PasteEntryFollowsTheCopyBuffer) {
  SetChannel(1, 0x01);
  EXPECT_TRUE(Query(CL_PMenu_Paste, CT_Conv, CL_PersConv_FreqRx, 2).disabled);
  EXPECT_TRUE(Query(CL_PMenu_Paste, CT_CEdit, CL_Pcg, 2).disabled);

  // A copied character opens the entry for character rows and leaves it disabled for channels.
  Run(CT_CEdit, CL_Pcg, 5, CA_Copy);
  EXPECT_FALSE(Query(CL_PMenu_Paste, CT_CEdit, CL_Pcg, 2).disabled);
  EXPECT_TRUE(Query(CL_PMenu_Paste, CT_Conv, CL_PersConv_FreqRx, 2).disabled);

  // Copying a channel replaces the character in the buffer. The column doesn't matter: a copy made
  // on the receive frequency can be pasted from a tone cell.
  Run(CT_Conv, CL_PersConv_FreqRx, 1, CA_Copy);
  EXPECT_FALSE(Query(CL_PMenu_Paste, CT_Conv, CL_PersConv_ToneTx, 2).disabled);
  EXPECT_TRUE(Query(CL_PMenu_Paste, CT_CEdit, CL_Pcg, 2).disabled);
  EXPECT_TRUE(Query(CL_PMenu_Paste, CT_SelGrp, CL_SelGrp_Text, 2).disabled);
}

TEST_F(ContextMenuCellsTest, TxInhibitEntryShowsOnTransmitFrequenciesOfUsedChannels) {
  SetChannel(0, 0x41);  // used, transmitter inhibited
  SetChannel(1, 0x01);  // used
  SetChannel(2, 0xC1);  // unused
  // Bit 0x40 gives the check mark and bit 0x80 marks the channel unused. Row 2 has both (0xC1) and
  // comes out disabled and unchecked, while the receive cell of row 0 stays checked but hidden.
  const struct {
    int32_t cell;
    int32_t row;
    bool checked;
    bool hidden;
    bool disabled;
  } cases[] = {
      {CL_PersConv_FreqTx, 0, true, false, false},
      {CL_PersConv_FreqTx, 1, false, false, false},
      {CL_PersConv_FreqTx, 2, false, false, true},
      {CL_PersConv_FreqRx, 0, true, true, false},
  };
  for (const auto& c : cases) {
    const Marks marks = Query(CL_PMenu_TxInh, CT_Conv, c.cell, c.row);
    EXPECT_EQ(marks.checked, c.checked) << c.row;
    EXPECT_EQ(marks.hidden, c.hidden) << c.row;
    EXPECT_EQ(marks.disabled, c.disabled) << c.row;
  }
}

TEST_F(ContextMenuCellsTest, AStateQueryChangesNothing) {
  SetChannel(3, 0x41);
  Run(CT_Conv, CL_PersConv_FreqRx, 3, CA_Copy);
  SetBytes(0xDC2, {1});  // five-digit rows from 1 on are unused and differ from the template
  cmcEeprom before;
  before.Assign(radio.CurrentImage);
  for (int32_t entry_id = CL_PMenu_Edit; entry_id <= CL_PMenu_TxInh; ++entry_id) {
    Query(entry_id, CT_Conv, CL_PersConv_FreqTx, 3);
    // Row 4 lies beyond the count of 1. Running the list stage on such a row would reset it to the
    // template, which the comparison below would reveal.
    Query(entry_id, CT_5Digit, CL_Pers5digit_No, 4);
  }
  EXPECT_FALSE(radio.CurrentImage.Differs(before));
}

}  // namespace
