/*
 * Runs the list stage of the cell handler on hand-made list rows and checks what it leaves behind:
 * image bytes, message boxes, repaint flags and go-to requests. A test fills the image, calls
 * RunStage for one cell, row and action, and then reads the image and the fixture's capsule. State
 * carries over between the calls of a test, so a later call sees the rows that an earlier one
 * moved. A box answers as agreed unless a test queues Cancel before the call, and
 * ExpectConfirmation empties the boxes, so that a later check for silence starts from none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cells/CellIds.h"
#include "cells/datCh.h"
#include "memmap/CellHandlerFixture.h"
#include "memmap/ListPages.h"

namespace {

// The title is the caption of the boxes. A deletion message is shown with a line break in front of
// it, which is why the expected texts below begin with one although the entries here do not.
const char kOverlay[] =
    "#GI_Sys_AppTitle\nQX-48DN\n"
    "#GI_AppMess_5Digit_Delete\nDelete this number?\nIt cannot be undone.\n"
    "#GI_AppMess_Groups_Delete\nDelete the group?\n"
    "#GI_AppMess_HuntCh_Delete\nDelete the hunt channel?\n"
    "#GI_AppMess_Conv_Delete\nDelete the channel?\n"
    "#GI_AppMess_Conv_Overflow\nThe last channel will be lost.\n"
    "#GI_AppMess_CRange_Delete\nDelete the range?\n"
    "#GI_AppMess_BlockFreq_Delete\nDelete the frequency?\n"
    "#GI_AppMess_SelGroup_Delete\nDelete the group?\n"
    "#GI_AppMess_Confirm_CEdit_Delete\nDelete the character?\n"
    "#End_Of_Ovl\n";

// Image offsets of the lists. The count byte of a counted list lies directly before its first row
// here: 0xDC2 before 0xDC3, and 0xECE before 0xECF.
constexpr int32_t kFiveDigit = 0xDC3;
constexpr int32_t kFiveDigitCount = 0xDC2;
constexpr int32_t kHunt = 0xECF;
constexpr int32_t kHuntCount = 0xECE;
constexpr int32_t kStatusCalls = 0xBAC;
constexpr int32_t kStatusQuery = 0xB6;
constexpr int32_t kChannels = 0x260;
constexpr int32_t kRanges = 0x10FD;
constexpr int32_t kGroupRanges = 0x1115;
constexpr int32_t kBlockFreq = 0x4F4;
constexpr int32_t kSelGrp = 0x9BC;
constexpr int32_t kCharacters = 0xE0;
constexpr int32_t kDtmf = 0x4B4;
constexpr int32_t kPrefNddCount = 0x102B;

// A channel takes 18 bytes, so row 5 begins at 0x260 + 90 = 0x2BA.
int32_t ChannelAt(int32_t row) { return kChannels + 18 * row; }

// A conventional channel entry that storing its record writes back unchanged.
std::vector<uint8_t> Channel(uint8_t mhz, bool used, uint8_t tail = 0x5A) {
  // Byte 1 carries the number by which the tests recognise a channel after rows have moved. Bit
  // 0x80 of byte 12 marks the channel unused. The four tail bytes at 14 to 17 lie outside what the
  // record holds, so a distinct tail shows whether an operation moved raw bytes or went through
  // the record.
  return {0x10,
          mhz,
          0x00,
          0x00,
          0x10,
          mhz,
          0x00,
          0x00,
          0x80,
          0x00,
          0x80,
          0x00,
          static_cast<uint8_t>(used ? 0x01 : 0x81),
          0x00,
          tail,
          tail,
          tail,
          tail};
}

class ListPagesTest : public CellHandlerTest {
 protected:
  ListPagesTest() { UseOverlay(kOverlay); }

  // The outcome of one call, copied out of the CellCall. An unset handled does not mean that
  // nothing happened: deleting a five digit number changes the image and still leaves it false.
  struct Stage {
    bool handled;
    bool beyond;
    uint8_t repaint;
  };

  // The category stage alone, as the handler runs it after its first steps.
  Stage RunStage(uint32_t category, int32_t cell_id, int32_t row, int32_t action,
                 int32_t pick = 0) {
    // Prepare comes first because the call built below refers to the fixture's capsule. That
    // capsule outlives the call, so tests read GotoRow and its companions from it afterwards.
    Prepare(category, cell_id, row, action, pick);
    datCh record(radio.CurrentImage.Data());
    // Kind 0 stands for a category without a record. The record is then passed on unloaded, and
    // the stage has to work on the image bytes alone.
    const uint8_t kind = indActiveCell::ListKindOf(category);
    if (kind != 0) record.Load(kind, row);
    CellCall call{radio, host, capsule, record, kind, row};
    RunListStage(call);
    return {call.handled, call.beyond, call.repaint};
  }

  void StartFromTemplate() { radio.CurrentImage.Assign(radio.ReferenceImage); }

  // Row r gets the number r + 1, so byte 1 of a row tells where its channel came from: a 7 found
  // in row 5 was in row 6 before.
  void FillChannels() {
    for (int32_t r = 0; r < 32; ++r)
      SetBytes(ChannelAt(r), Channel(static_cast<uint8_t>(r + 1), true));
  }

  // The cast is there because datCh takes a writable pointer. The record is only loaded here and
  // not stored, so the const image is left as it was.
  datCh ChannelRecord(const cmcEeprom& image, int32_t row) {
    datCh record(const_cast<uint8_t*>(image.Data()));
    record.Load(datCh::kConv, row);
    return record;
  }

  // Compares decoded values instead of the 18 raw bytes, because clearing a channel through its
  // record leaves the tail bytes at their old values.
  void ExpectTemplateChannel(int32_t row) {
    const datCh now = ChannelRecord(radio.CurrentImage, row);
    const datCh expected = ChannelRecord(radio.ReferenceImage, row);
    EXPECT_EQ(now.RxFreq, expected.RxFreq) << row;
    EXPECT_EQ(now.TxFreq, expected.TxFreq) << row;
    EXPECT_EQ(now.Flags, expected.Flags) << row;
  }

  void ExpectConfirmation(const std::string& text) {
    // The fatal check keeps the access to the first box valid. It leaves only this helper, so the
    // calling test goes on after a failure.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const auto& box = boxes.Boxes()[0];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, "QX-48DN");
    EXPECT_EQ(box.icon, MessageBox::Icon::Warning);
    EXPECT_EQ(box.buttons, MessageBox::Buttons::OkCancel);
    boxes.ClearBoxes();
  }
};

TEST_F(ListPagesTest, FiveDigitDeletionClosesTheGapAfterConfirmation) {
  StartFromTemplate();
  // Rows 0 to 4 hold the bytes 1 to 5. Deleting row 2 moves the 4 into row 2 and the 5 into row 3,
  // fills the freed row 4 from the template and lowers the count from 5 to 4.
  NumberRows(kFiveDigit, 5, 6);
  SetBytes(kFiveDigitCount, {5});
  const Stage stage = RunStage(CT_5Digit, CL_Pers5digit_No, 2, CA_Delete);
  ExpectConfirmation("\nDelete this number?\nIt cannot be undone.");
  EXPECT_FALSE(stage.handled);
  EXPECT_TRUE(stage.repaint & RF_All);
  EXPECT_EQ(Bytes(kFiveDigit + 12, 6), std::vector<uint8_t>(6, 4));
  EXPECT_EQ(Bytes(kFiveDigit + 18, 6), std::vector<uint8_t>(6, 5));
  // Starts at row 4 and covers 36 rows, so the freed row and the rest of the 40 are compared in
  // one go.
  EXPECT_EQ(Bytes(kFiveDigit + 24, 6 * 36), TemplateBytes(kFiveDigit + 24, 6 * 36));
  EXPECT_EQ(Byte(kFiveDigitCount), 4);

  // Row 4 now lies beyond the count: nothing to delete.
  cmcEeprom before;
  // The snapshot is taken after the first deletion, so it proves that the refused second one
  // leaves both the rows and the count alone.
  before.Assign(radio.CurrentImage);
  const Stage again = RunStage(CT_5Digit, CL_Pers5digit_No, 4, CA_Delete);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(again.beyond);
  EXPECT_FALSE(radio.CurrentImage.Differs(before));
}

// Passing over a row is enough to reset it: with a count of 2, row 7 takes its six bytes at offset
// 42 from the template although no action was given. Row 1 is within the count and keeps its 2s.
TEST_F(ListPagesTest, FiveDigitRowsBeyondTheCountFollowTheTemplate) {
  NumberRows(kFiveDigit, 40, 6);
  SetBytes(kFiveDigitCount, {2});
  EXPECT_TRUE(RunStage(CT_5Digit, CL_Pers5digit_fin, 7, 0).beyond);
  EXPECT_EQ(Bytes(kFiveDigit + 42, 6), TemplateBytes(kFiveDigit + 42, 6));
  EXPECT_FALSE(RunStage(CT_5Digit, CL_Pers5digit_fin, 1, 0).beyond);
  EXPECT_EQ(Bytes(kFiveDigit + 6, 6), std::vector<uint8_t>(6, 2));
}

TEST_F(ListPagesTest, CancelledDeletionLeavesTheListAlone) {
  NumberRows(kHunt, 40, 3);
  SetBytes(kHuntCount, {3});
  cmcEeprom before;
  before.Assign(radio.CurrentImage);
  // The answer has to be queued before the stage runs, since the box is answered during the call.
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  const Stage stage = RunStage(CT_HuntCh, CL_HuntNCh, 1, CA_Delete);
  ExpectConfirmation("\nDelete the hunt channel?");
  EXPECT_FALSE(stage.handled);
  EXPECT_FALSE(stage.repaint & RF_All);
  EXPECT_FALSE(radio.CurrentImage.Differs(before));
}

TEST_F(ListPagesTest, CountedListsCarryOnlyWithinTheirUsedRows) {
  NumberRows(kHunt, 40, 3);
  SetBytes(kHuntCount, {3});
  // Row 2 is the last of three used rows. Carrying it down would put it behind the count, so rows
  // 2 and 3 keep their 3s and 4s and the cursor is not sent anywhere.
  const Stage last = RunStage(CT_HuntCh, CL_HuntNCh, 2, CA_CarryDown);
  EXPECT_FALSE(last.handled);
  EXPECT_EQ(Bytes(kHunt + 6, 6), (std::vector<uint8_t>{3, 3, 3, 4, 4, 4}));
  EXPECT_EQ(capsule.GotoRequest, 0);

  // Rows 1 and 2 trade places, which turns 2, 3 into 3, 2, and the cursor follows the carried row
  // to row 2. Two neighbouring rows changed, so the repaint stays smaller than the full one after
  // a deletion.
  const Stage down = RunStage(CT_HuntCh, CL_HuntNCh, 1, CA_CarryDown);
  EXPECT_TRUE(down.handled);
  EXPECT_EQ(Bytes(kHunt + 3, 6), (std::vector<uint8_t>{3, 3, 3, 2, 2, 2}));
  EXPECT_EQ(capsule.GotoRow, 2);
  EXPECT_EQ(capsule.GotoRequest, 1);
  EXPECT_EQ(down.repaint, RF_Cell | RF_Neighbours);

  // At the top the request counts as handled although nothing moves, unlike the carry down from
  // the last used row.
  EXPECT_TRUE(RunStage(CT_HuntCh, CL_HuntNCh, 0, CA_CarryUp).handled);
  EXPECT_EQ(Bytes(kHunt, 3), std::vector<uint8_t>(3, 1));
  EXPECT_TRUE(RunStage(CT_HuntCh, CL_HuntNCh, 5, 0).beyond);
  EXPECT_FALSE(RunStage(CT_HuntCh, CL_HuntNCh, 2, 0).beyond);
}

// A count of 2 makes rows 0 and 1 used and row 2 the first one beyond. A count above the list's
// size must not push its last row out of use.
TEST_F(ListPagesTest, PrefNddRowsBeyondTheRecordCount) {
  SetBytes(kPrefNddCount, {2});
  EXPECT_FALSE(RunStage(CT_PrefNdd, CL_Ndd_Value, 1, 0).beyond);
  EXPECT_TRUE(RunStage(CT_PrefNdd, CL_Ndd_Value, 2, 0).beyond);
  SetBytes(kPrefNddCount, {9});  // more than the list holds: every row is used
  EXPECT_FALSE(RunStage(CT_PrefNdd, CL_Ndd_Value, 3, 0).beyond);
}

// Rows 0 and 31 are fixed, so their neighbours 1 and 30 cannot be carried onto them. Deleting is
// swallowed: it counts as handled, asks nothing and changes nothing.
TEST_F(ListPagesTest, StatusCallsKeepTheirFirstAndLastRowsInPlace) {
  NumberRows(kStatusCalls, 32, 12);
  cmcEeprom before;
  before.Assign(radio.CurrentImage);
  EXPECT_FALSE(RunStage(CT_StCall, CL_CallSC_Text, 1, CA_CarryUp).handled);
  EXPECT_FALSE(RunStage(CT_StCall, CL_CallSC_Text, 30, CA_CarryDown).handled);
  EXPECT_FALSE(radio.CurrentImage.Differs(before));
  EXPECT_TRUE(RunStage(CT_StCall, CL_CallSC_Text, 3, CA_Delete).handled);
  EXPECT_FALSE(radio.CurrentImage.Differs(before));
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ListPagesTest, TheQueryStatusCallFollowsItsRow) {
  // The query byte holds a row index from zero and must keep pointing at the same status call.
  // Carrying row 5 up swaps it with row 4, so 4 becomes 5 and 5 becomes 4, while 9 names a row
  // that did not move.
  const struct {
    int32_t row;
    int32_t action;
    uint8_t query_before;
    uint8_t query_after;
  } cases[] = {
      {5, CA_CarryUp, 4, 5},   {5, CA_CarryUp, 5, 4},   {5, CA_CarryUp, 9, 9},
      {5, CA_CarryDown, 6, 5}, {5, CA_CarryDown, 5, 6}, {5, CA_CarryDown, 0, 0},
  };
  for (const auto& c : cases) {
    // The rows are numbered afresh because the swap of the previous case is still in the image.
    NumberRows(kStatusCalls, 32, 12);
    SetBytes(kStatusQuery, {c.query_before});
    EXPECT_TRUE(RunStage(CT_StCall, CL_CallSC_Text, c.row, c.action).handled);
    // The row that trades places. For row 5 carried up it is row 4, which then starts with 6 while
    // row 5 starts with 5.
    const int32_t other = c.action == CA_CarryUp ? c.row - 1 : c.row + 1;
    EXPECT_EQ(Byte(kStatusCalls + 12 * other), c.row + 1);
    EXPECT_EQ(Byte(kStatusCalls + 12 * c.row), other + 1);
    EXPECT_EQ(Byte(kStatusQuery), c.query_after) << c.query_before;
    EXPECT_EQ(capsule.GotoRow, other);
  }
}

TEST_F(ListPagesTest, UnusedChannelIsDeletedWithoutAsking) {
  FillChannels();
  // Only the unused mark differs from the other rows, so the missing question comes from that bit.
  SetBytes(ChannelAt(5), Channel(6, false));
  const Stage stage = RunStage(CT_Conv, CL_PersConv_FreqRx, 5, CA_Delete);
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(stage.handled);
  EXPECT_TRUE(stage.repaint & RF_All);
  // The rows behind move up by one: channel 7 arrives in row 5 and channel 32 in row 30, which
  // leaves row 31 to the template.
  EXPECT_EQ(Bytes(ChannelAt(5), 18), Channel(7, true));
  EXPECT_EQ(Byte(ChannelAt(30) + 1), 32);
  ExpectTemplateChannel(31);
}

TEST_F(ListPagesTest, UsedChannelIsDeletedOnlyAfterConfirmation) {
  FillChannels();
  cmcEeprom before;
  before.Assign(radio.CurrentImage);
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  // A refused deletion still counts as handled for channels, whereas the hunt list leaves it
  // unhandled.
  EXPECT_TRUE(RunStage(CT_Conv, CL_PersConv_FreqTx, 4, CA_Delete).handled);
  ExpectConfirmation("\nDelete the channel?");
  EXPECT_FALSE(radio.CurrentImage.Differs(before));

  // No answer is queued this time, so the box is agreed to and channel 6 moves from row 5 into row
  // 4.
  RunStage(CT_Conv, CL_PersConv_FreqTx, 4, CA_Delete);
  ExpectConfirmation("\nDelete the channel?");
  EXPECT_EQ(Byte(ChannelAt(4) + 1), 6);
}

TEST_F(ListPagesTest, InsertingAsksWhenTheLastChannelWouldBeLost) {
  FillChannels();
  cmcEeprom before;
  before.Assign(radio.CurrentImage);
  // Inserting shifts the rows down by one and drops row 31. That row holds a used channel here, so
  // the stage has to ask first.
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  EXPECT_TRUE(RunStage(CT_Conv, CL_PersConv_FreqRx, 0, CA_Insert).handled);
  ExpectConfirmation("\nThe last channel will be lost.");
  EXPECT_FALSE(radio.CurrentImage.Differs(before));

  const Stage stage = RunStage(CT_Conv, CL_PersConv_FreqRx, 0, CA_Insert);
  ExpectConfirmation("\nThe last channel will be lost.");
  EXPECT_TRUE(stage.repaint & RF_All);
  // Row 0 becomes a template channel, the former row 0 is found in row 1, and channel 31 now
  // stands last, channel 32 being gone.
  ExpectTemplateChannel(0);
  EXPECT_EQ(Byte(ChannelAt(1) + 1), 1);
  EXPECT_EQ(Byte(ChannelAt(31) + 1), 31);

  // With an unused channel at the end nothing of value is lost, so the insertion goes ahead
  // without a question.
  SetBytes(ChannelAt(31), Channel(32, false));
  RunStage(CT_Conv, CL_PersConv_FreqRx, 3, CA_Insert);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ListPagesTest, ChannelCarrySwapsRecordsAndPassesAtTheEnds) {
  FillChannels();
  const Stage stage = RunStage(CT_Conv, CL_PersConv_FreqRx, 5, CA_CarryDown);
  EXPECT_TRUE(stage.handled);
  EXPECT_EQ(stage.repaint, RF_Cell | RF_Neighbours);
  EXPECT_EQ(Byte(ChannelAt(5) + 1), 7);
  EXPECT_EQ(Byte(ChannelAt(6) + 1), 6);
  EXPECT_EQ(capsule.GotoRow, 6);
  // Row 0 has no row above and row 31 none below. Both requests are left unhandled for later steps
  // of the handler.
  EXPECT_FALSE(RunStage(CT_Conv, CL_PersConv_FreqRx, 0, CA_CarryUp).handled);
  EXPECT_FALSE(RunStage(CT_Conv, CL_PersConv_FreqRx, 31, CA_CarryDown).handled);
}

TEST_F(ListPagesTest, ContextMenuPicksOnChannels) {
  FillChannels();
  SetBytes(ChannelAt(2), Channel(3, true, 0x77));
  // The pick toggles bit 0x40 of byte 12: 0x01 becomes 0x41, and the second pick brings back 0x01.
  // It is reported as not handled even though the image has changed.
  EXPECT_FALSE(RunStage(CT_Conv, CL_PersConv_FreqTx, 2, 0, CL_PMenu_TxInh).handled);
  EXPECT_EQ(Byte(ChannelAt(2) + 12), 0x41);
  RunStage(CT_Conv, CL_PersConv_FreqTx, 2, 0, CL_PMenu_TxInh);
  EXPECT_EQ(Byte(ChannelAt(2) + 12), 0x01);

  const Stage clear = RunStage(CT_Conv, CL_PersConv_Nar, 2, 0, CL_PMenu_Clear);
  EXPECT_TRUE(clear.handled);
  EXPECT_TRUE(clear.repaint & RF_Record);
  ExpectTemplateChannel(2);
  // Clearing goes through the record, so the tail bytes survive with the 0x77 set above.
  EXPECT_EQ(Bytes(ChannelAt(2) + 14, 4), std::vector<uint8_t>(4, 0x77));
}

TEST_F(ListPagesTest, UnusedChannelSendsEveryRequestToItsReceiveFrequency) {
  FillChannels();
  SetBytes(ChannelAt(3), Channel(4, false));
  // An unused channel needs a receive frequency first. The key pressed on another cell is
  // therefore handed on: the cursor goes to the receive cell and the 7 is repeated there.
  const Stage key = RunStage(CT_Conv, CL_PersConv_FreqTx, 3, '7');
  EXPECT_TRUE(key.handled);
  EXPECT_EQ(capsule.GotoRequest, 1);
  EXPECT_EQ(capsule.GotoCellId, static_cast<uint32_t>(CL_PersConv_FreqRx));
  EXPECT_EQ(capsule.RepeatAction, static_cast<uint32_t>('7'));

  // On the receive cell itself, or on a used channel such as row 4, the key passes through and no
  // go-to request remains from the call before.
  EXPECT_FALSE(RunStage(CT_Conv, CL_PersConv_FreqRx, 3, '7').handled);
  EXPECT_EQ(capsule.GotoRequest, 0);
  EXPECT_FALSE(RunStage(CT_Conv, CL_PersConv_FreqTx, 4, '7').handled);
  EXPECT_EQ(capsule.GotoRequest, 0);
}

TEST_F(ListPagesTest, PastingACharacterOntoAChannelCopiesNothing) {
  FillChannels();
  NumberRows(kCharacters, 16, 22);
  // What was copied remembers its kind of list. A paste into another kind is swallowed as handled,
  // so that the key has no other effect on the channel.
  EXPECT_TRUE(RunStage(CT_CEdit, CL_Pcg, 3, CA_Copy).handled);
  const std::vector<uint8_t> channel = Bytes(ChannelAt(2), 18);
  const Stage paste = RunStage(CT_Conv, CL_PersConv_FreqRx, 2, CA_Paste);
  EXPECT_TRUE(paste.handled);
  EXPECT_EQ(Bytes(ChannelAt(2), 18), channel);

  // The refused paste did not use up the copy: row 9 still receives the 22 bytes of row 3, which
  // are 4s.
  EXPECT_TRUE(RunStage(CT_CEdit, CL_Pcg, 9, CA_Paste).handled);
  EXPECT_EQ(Bytes(kCharacters + 22 * 9, 22), std::vector<uint8_t>(22, 4));
}

TEST_F(ListPagesTest, PastedChannelTakesOnlyWhatTheRecordHolds) {
  FillChannels();
  SetBytes(ChannelAt(4), Channel(40, true, 0x11));
  SetBytes(ChannelAt(9), Channel(90, true, 0x99));
  RunStage(CT_Conv, CL_PersConv_ToneRx, 4, CA_Copy);
  const Stage paste = RunStage(CT_Conv, CL_PersConv_ToneRx, 9, CA_Paste);
  EXPECT_TRUE(paste.repaint & RF_Record);
  // The result mixes both channels: number 40 comes from the copied row 4, but the tail stays 0x99
  // as in row 9 and does not become 0x11.
  EXPECT_EQ(Bytes(ChannelAt(9), 18), Channel(40, true, 0x99));
}

TEST_F(ListPagesTest, CallRangeDeletion) {
  // A range takes four bytes, so this fills row 1 and leaves row 0 unused. Only the filled row is
  // worth a question.
  SetBytes(kRanges + 4, {0x00, 0x10, 0x00, 0x20});
  const Stage unused = RunStage(CT_CRange_I, CL_Person_CRangeInd_Min, 0, CA_Delete);
  EXPECT_FALSE(unused.handled);
  EXPECT_TRUE(boxes.Boxes().empty());

  const Stage used = RunStage(CT_CRange_I, CL_Person_CRangeInd_Min, 1, CA_Delete);
  ExpectConfirmation("\nDelete the range?");
  EXPECT_TRUE(used.handled);
  EXPECT_TRUE(used.repaint & RF_All);
  EXPECT_EQ(Bytes(kRanges + 4, 4), TemplateBytes(kRanges + 4, 4));

  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  // Ranges of this category are asked about even when their four bytes are zero, and a cancelled
  // deletion is left unhandled.
  EXPECT_FALSE(RunStage(CT_CRange_G, CL_Person_CRangeGrp_Min, 0, CA_Delete).handled);
  ExpectConfirmation("\nDelete the range?");
  EXPECT_EQ(Bytes(kGroupRanges, 4), std::vector<uint8_t>(4, 0));
}

TEST_F(ListPagesTest, BlockFrequencies) {
  NumberRows(kBlockFreq, 40, 12);
  // An entry whose first two bytes are zero counts as unused. Row 7 is then reported as beyond
  // although used rows follow it, so this list can have gaps.
  SetBytes(kBlockFreq + 12 * 7, {0x00, 0x00});
  const Stage unused = RunStage(CT_BlockFreq, CL_NetBlock_FreqRx, 7, 0);
  EXPECT_TRUE(unused.beyond);
  EXPECT_EQ(capsule.MarkPlace, MP_AfterText);
  EXPECT_FALSE(RunStage(CT_BlockFreq, CL_NetBlock_FreqRx, 6, 0).beyond);
  EXPECT_EQ(capsule.MarkPlace, MP_AfterText);

  RunStage(CT_BlockFreq, CL_NetBlock_FreqCH, 7, CA_Delete);
  EXPECT_TRUE(boxes.Boxes().empty());
  const Stage used = RunStage(CT_BlockFreq, CL_NetBlock_FreqCH, 1, CA_Delete);
  ExpectConfirmation("\nDelete the frequency?");
  EXPECT_FALSE(used.handled);
  EXPECT_TRUE(used.repaint & RF_All);
  // Row 2 with its 3s moves up into row 1, and the last of the 40 rows is filled from the
  // template.
  EXPECT_EQ(Bytes(kBlockFreq + 12, 12), std::vector<uint8_t>(12, 3));
  EXPECT_EQ(Bytes(kBlockFreq + 12 * 39, 12), TemplateBytes(kBlockFreq + 12 * 39, 12));
  // Row 3 has neighbours on both sides, so the refusal is due to the list, which does not carry
  // rows, and not to an end of it.
  EXPECT_FALSE(RunStage(CT_BlockFreq, CL_NetBlock_FreqCH, 3, CA_CarryUp).handled);
}

TEST_F(ListPagesTest, DeletionThatChangesNothingRepaintsOnlyTheCell) {
  StartFromTemplate();
  // The rows already equal the template, so the deletion asks but alters no byte, and the repaint
  // must be exactly the cell. Once the rows are numbered, the same deletion repaints fully.
  const Stage stage = RunStage(CT_SelGrp, CL_SelGrp_Number, 3, CA_Delete);
  ExpectConfirmation("\nDelete the group?");
  EXPECT_EQ(stage.repaint, RF_Cell);
  NumberRows(kSelGrp, 16, 31);
  EXPECT_TRUE(RunStage(CT_SelGrp, CL_SelGrp_Number, 3, CA_Delete).repaint & RF_All);
  EXPECT_EQ(Bytes(kSelGrp + 31 * 3, 31), TemplateBytes(kSelGrp + 31 * 3, 31));
}

TEST_F(ListPagesTest, CharactersAndDtmfEntries) {
  NumberRows(kCharacters, 16, 22);
  const Stage deleted = RunStage(CT_CEdit, CL_Pcg, 15, CA_Delete);
  ExpectConfirmation("\nDelete the character?");
  EXPECT_FALSE(deleted.handled);
  EXPECT_EQ(Bytes(kCharacters + 22 * 15, 22), TemplateBytes(kCharacters + 22 * 15, 22));
  // The character list swallows a carry down from its last row, while the list below leaves the
  // same request unhandled at row 3 and swallows only the carry up from row 0.
  EXPECT_TRUE(RunStage(CT_CEdit, CL_Pcg, 15, CA_CarryDown).handled);

  NumberRows(kDtmf, 4, 13);
  EXPECT_FALSE(RunStage(CT_Dtmf, CL_DtmfCode, 3, CA_CarryDown).handled);
  EXPECT_TRUE(RunStage(CT_Dtmf, CL_DtmfCode, 0, CA_CarryUp).handled);
  EXPECT_TRUE(RunStage(CT_Dtmf, CL_DtmfCode, 2, CA_CarryDown).handled);
  // Row 2 held 3s before it was carried down, so a 3 at the start of row 3 shows that the swap
  // took place.
  EXPECT_EQ(Byte(kDtmf + 13 * 3), 3);
}

}  // namespace
