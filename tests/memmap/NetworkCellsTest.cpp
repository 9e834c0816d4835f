/*
 * Checks the cells of the network pages by sending key presses, typed texts and show requests
 * through their handlers and comparing the stored bytes, shown texts, warnings and repaints. The
 * fixture supplies an overlay with the choice lists and a channel range of 100 to 200, on which
 * the block and hunt channel tests rely. A test writes raw records into the image, runs a capsule
 * on one cell and reads the records back. The capsule also returns requests to go to another cell
 * and repeat an action there, which lets sorting and list growth run in steps. The last test uses
 * the project's own overlay.
 */
#include <gtest/gtest.h>

#include <string>

#include "memmap/AreaCellTest.h"
#include "memmap/InitialImageTest.h"
#include "memmap/cmcFrequencyPlan.h"

namespace {

constexpr int32_t kNetworkId = 0x1012;
constexpr int32_t kMinChannel = 0xEC0;
constexpr int32_t kMaxChannel = 0xEC2;
// Three bytes in a row: the large, the middle and the small fleet block.
constexpr int32_t kBlockEnds = 0xEB3;
constexpr int32_t kBlockFreqs = 0x4F4;
// The AAD, hunt and NDD lists keep their count in the byte right in front of the first entry. An
// AAD entry is one word with the type in the top two bits and the value in the low ten.
constexpr int32_t kAadCount = 0xF49;
constexpr int32_t kAadEntries = 0xF4A;
// A hunt entry takes three bytes: the channel word and one byte that the cells leave alone. Row 1
// therefore starts at offset 3.
constexpr int32_t kHuntCount = 0xECE;
constexpr int32_t kHuntEntries = 0xECF;
// An NDD entry takes four bytes: the value word, the length and the priority.
constexpr int32_t kNddCount = 0x102B;
constexpr int32_t kNddEntries = 0x102C;

class NetworkCellsTest : public AreaCellTest {
 protected:
  // The order of the choices matters, because Space steps to the next one and wraps from the last
  // to the first. The step list, for example, goes from +12.5 to +25 and then back to -12.5.
  NetworkCellsTest() {
    UseOverlay(
        "#GI_Sys_AppTitle\nQX-48DN\n#GI_AppInd_NameNetOpid\nOPID\nNET\n"
        "#GI_AppInd_FallbackChOff\n (none)\n#GI_AppInd_OutofCh\nNew\n-\n"
        "#GI_AppMess_Confirm_CpsFleet\nNew blocks.\nStore them?\n" +
        ChoiceList("GI_Sheet_Sel_NetworkType", {{0, "Regional"}, {1, "National"}}) +
        ChoiceList("GI_Sheet_Sel_ControlCategory", {{0, "A"}, {1, "B"}, {2, "C"}}) +
        ChoiceList("GI_Sheet_Sel_SyncCodeword", {{0, "Standard"}, {1, "Alternative"}}) +
        ChoiceList("GI_Sheet_Sel_FFSK_Modulation", {{0, "Normal"}, {1, "Inverted"}}) +
        ChoiceList("GI_Sheet_Sel_ChSpacing", {{0, "12.5"}, {1, "25"}}) +
        ChoiceList("GI_Sheet_Sel_Misc_Enable_I", {{0, "Off"}, {1, "On"}}) +
        ChoiceList("GI_Sheet_Sel_ChStep",
                   {{-12500, "-12.5"}, {5000, "+5"}, {12500, "+12.5"}, {25000, "+25"}}) +
        ChoiceList("GI_Sheet_Sel_AadType", {{0, "T0"}, {1, "T1"}, {2, "T2"}, {3, "T3"}}) +
        "#End_Of_Ovl\n");
    // The channel tests are built around this range: 100 and 200 are still accepted, while 99 and
    // 201 warn.
    Write(kMinChannel, 2, 100);
    Write(kMaxChannel, 2, 200);
  }

  // Bit 7 holds the national type and the low seven bits the identity, so an identity must not
  // exceed 127. The whole byte is replaced.
  void SetNetwork(bool national, uint8_t id) { At(kNetworkId)[0] = (national ? 0x80 : 0) | id; }

  // Block frequency entry: channel, receive and transmit frequency, step.
  void SetBlock(int32_t row, int32_t channel, int32_t rx = 146512500, int32_t step = 12500) {
    const int32_t at = kBlockFreqs + 12 * row;
    Write(at, 2, static_cast<uint32_t>(channel));
    Write(at + 2, 4, static_cast<uint32_t>(rx));
    Write(at + 6, 4, static_cast<uint32_t>(rx));
    Write(at + 10, 2, static_cast<uint32_t>(step));
  }
  int32_t BlockChannel(int32_t row) {
    return static_cast<int32_t>(Read(kBlockFreqs + 12 * row, 2));
  }
  int32_t BlockRx(int32_t row) { return static_cast<int32_t>(Read(kBlockFreqs + 12 * row + 2, 4)); }

  // Runs the capsule on the cell and then, as the sheet does, every repeated
  // action on the cell the handler goes to. Returns the last row reached.
  int32_t RunAsSheet(cmcCellCapsule capsule, int32_t cell, int32_t row, uint32_t category) {
    Run(capsule, cell, row, category);
    // The limit of 100 steps ends the test even if a handler keeps asking for repeats, for
    // instance when two rows swap for ever.
    for (int steps = 0; capsule.RepeatAction != 0 && steps < 100; ++steps) {
      const int32_t action = static_cast<int32_t>(capsule.RepeatAction);
      // A repeat without a go-to request runs on the same cell and row as before.
      if (capsule.GotoRequest) {
        cell = static_cast<int32_t>(capsule.GotoCellId);
        row = capsule.GotoRow;
      }
      // The repeated action starts from a fresh capsule, so nothing but the action, cell and row
      // passes from one step to the next.
      capsule = Key(action);
      Run(capsule, cell, row, category);
    }
    return row;
  }
};

}  // namespace

// ---- Network identity and channels

TEST_F(NetworkCellsTest, NationalTypeLimitsTheOperatorIdentityWhenEitherChanges) {
  // The identity 100 is valid for a regional network but lies above the national limit of 3.
  // Changing the type turns it into 0, not into 3, and leaves only the flag 0x80.
  SetNetwork(false, 100);
  cmcCellCapsule type = Key(CA_Space);
  Run(type, CL_NetId_NetworkType);
  EXPECT_EQ(At(kNetworkId)[0], 0x80);
  EXPECT_EQ(repaints.back(), RF_All);

  // Showing the cell must leave an identity that is too high in place. Only an edit of the type or
  // the identity brings it into range.
  SetNetwork(true, 100);
  EXPECT_EQ(Shown(CL_NetId_OperatorID), "100");  // shown as stored while nothing changes
  EXPECT_EQ(At(kNetworkId)[0], 0x80 | 100);
  cmcCellCapsule typed = Typed("2");
  Run(typed, CL_NetId_OperatorID);
  EXPECT_EQ(At(kNetworkId)[0], 0x82);
  EXPECT_EQ(repaints.back(), RF_All);

  // Space on the identity, too, starts from a stored 100 that is out of range and ends at 0, with
  // the national flag kept.
  SetNetwork(true, 100);
  cmcCellCapsule space = Key(CA_Space);
  Run(space, CL_NetId_OperatorID);
  EXPECT_EQ(At(kNetworkId)[0], 0x80);

  // Going back to the regional type clears bit 7 and keeps the identity 1. The full seven bits are
  // then open again, so 127 is accepted.
  SetNetwork(true, 1);
  cmcCellCapsule back = Key(CA_Backspace);
  Run(back, CL_NetId_NetworkType);
  EXPECT_EQ(At(kNetworkId)[0], 1);
  cmcCellCapsule wide = Typed("127");
  Run(wide, CL_NetId_OperatorID);
  EXPECT_EQ(At(kNetworkId)[0], 127);
}

// A stored identity above the national limit is shown as it is, with a mark,
// and the network identity check lists the page.
TEST_F(NetworkCellsTest, OperatorIdentityAboveTheNationalLimitWarns) {
  struct Case {
    bool national;
    uint8_t id;
    bool warns;
  };
  const Case cases[] = {{true, 3, false},
                        {true, 4, true},
                        {true, 100, true},
                        {false, 100, false},
                        {false, 127, false}};
  for (const Case& c : cases) {
    SetNetwork(c.national, c.id);
    // The shown text stays the stored number in every case, so the warning is the only sign of a
    // value that is too high.
    EXPECT_EQ(Shown(CL_NetId_OperatorID), std::to_string(c.id));
    EXPECT_EQ(Warns(CL_NetId_OperatorID), c.warns) << c.national << " " << int{c.id};
    EXPECT_EQ(Warns(CL_Check_Network_Identity), c.warns) << c.national << " " << int{c.id};
  }
}

TEST_F(NetworkCellsTest, OperatorIdentityLabelFollowsTheType) {
  // The overlay gives two label lines, the first for the regional and the second for the national
  // type.
  SetNetwork(false, 0);
  EXPECT_EQ(Shown(CL_NetId_NameNetOpid), "OPID");
  SetNetwork(true, 0);
  EXPECT_EQ(Shown(CL_NetId_NameNetOpid), "NET");
}

TEST_F(NetworkCellsTest, AreaAndZoneLimitsFollowTheTypeAndAreStoredOnShowing) {
  struct Case {
    int32_t cell;
    int32_t offset;
    int bytes;
    bool national;
    uint32_t stored;
    uint32_t expected;
  };
  // A national network allows 9 digits and a regional one 4, and the zone numbers are bounded by
  // the same digits: nine bits give 511, four bits give 15. The 3 is within its limit and must
  // come back unchanged.
  const Case cases[] = {
      {CL_NetId_LA, 0xF48, 1, true, 12, 9},
      {CL_NetId_LA, 0xF48, 1, false, 12, 4},
      {CL_NetId_LZ, 0xF47, 1, true, 12, 9},
      {CL_NetId_LZ, 0xF47, 1, false, 3, 3},
      {CL_NetId_HomeZone, 0x1061, 2, true, 600, 511},
      {CL_NetId_HomeZone, 0x1061, 2, false, 600, 15},
      {CL_NetId_FallBack_Ndd, 0x1072, 2, true, 600, 511},
      {CL_NetId_FallBack_Ndd, 0x1072, 2, false, 16, 15},
  };
  for (const Case& t : cases) {
    SetNetwork(t.national, 0);
    Write(t.offset, t.bytes, t.stored);
    EXPECT_EQ(Shown(t.cell), std::to_string(t.expected)) << "cell " << t.cell;
    // Unlike the operator identity, these cells write the limited value back when they are merely
    // shown.
    EXPECT_EQ(Read(t.offset, t.bytes), t.expected) << "cell " << t.cell;
  }
}

TEST_F(NetworkCellsTest, WordsAreLimitedToTheirRange) {
  // A typed number above the range is cut to the highest value instead of being refused: 40000
  // becomes 0x7FFF here and 2000 becomes 1023 below.
  cmcCellCapsule registration = Typed("40000");
  Run(registration, CL_NetId_RegistrationInformation);
  EXPECT_EQ(Read(0x105D, 2), 0x7FFFu);
  cmcCellCapsule fallback = Typed("2000");
  Run(fallback, CL_NetId_FallBack_Ch);
  EXPECT_EQ(Read(0x1070, 2), 1023u);
}

TEST_F(NetworkCellsTest, FallbackChannelZeroIsShownAsNone) {
  Write(0x1070, 2, 0);
  EXPECT_EQ(Shown(CL_NetId_FallBack_Ch), "0 (none)");
  // The editor must open with the bare number. The note in brackets belongs to the display only.
  cmcCellCapsule enter = Key(CA_Edit);
  EXPECT_EQ(Run(enter, CL_NetId_FallBack_Ch), CR_EditText);
  EXPECT_EQ(enter.DisplayText, "0");
  Write(0x1070, 2, 5);
  EXPECT_EQ(Shown(CL_NetId_FallBack_Ch), "5");
}

TEST_F(NetworkCellsTest, ChannelRangeEndsBoundEachOther) {
  // With the stored range of 100 to 200, a minimum of 500 stops at the maximum, 200. The minimum
  // is then put back to 100, so that the maximum of 50 has that bound to stop at.
  cmcCellCapsule min = Typed("500");
  Run(min, CL_NetId_MinCHNumber);
  EXPECT_EQ(Read(kMinChannel, 2), 200u);
  Write(kMinChannel, 2, 100);
  cmcCellCapsule max = Typed("50");
  Run(max, CL_NetId_MaxCHNumber);
  EXPECT_EQ(Read(kMaxChannel, 2), 100u);
  // Away from each other, the two ends are held by the raster of 1 to 1023.
  cmcCellCapsule top = Typed("5000");
  Run(top, CL_NetId_MaxCHNumber);
  EXPECT_EQ(Read(kMaxChannel, 2), 1023u);
  cmcCellCapsule bottom = Typed("0");
  Run(bottom, CL_NetId_MinCHNumber);
  EXPECT_EQ(Read(kMinChannel, 2), 1u);
}

// A stored range the wrong way round: each end still takes only numbers of
// the channel raster, never the other end's value beyond it.
TEST_F(NetworkCellsTest, AnInvertedStoredRangeGivesNoInvertedBounds) {
  // A maximum of 0 would leave the minimum no valid number. The bound is lifted to 1, so the typed
  // 5 becomes 1 and not 0.
  Write(kMaxChannel, 2, 0);
  cmcCellCapsule min = Typed("5");
  Run(min, CL_NetId_MinCHNumber);
  EXPECT_EQ(Read(kMinChannel, 2), 1u);
  // The same from the other side: a minimum of 2000 counts as 1023, which is then the only number
  // the maximum can take.
  Write(kMinChannel, 2, 2000);
  cmcCellCapsule max = Typed("5");
  Run(max, CL_NetId_MaxCHNumber);
  EXPECT_EQ(Read(kMaxChannel, 2), 1023u);
  Write(kMaxChannel, 2, 0);
  // Assigning to the existing capsule hands Run a variable it can change, which a temporary could
  // not be. Space has to respect the repaired bound just as typing does.
  Run(min = Key(CA_Space), CL_NetId_MinCHNumber);
  EXPECT_EQ(Read(kMinChannel, 2), 1u);
}

TEST_F(NetworkCellsTest, ChoicesStoreTheirByteOrBit) {
  struct Case {
    int32_t cell;
    int32_t offset;
    uint8_t before;
    uint8_t after;
  };
  // The two cells at 0x1090 share a byte: one flips bit 7 (0x43 to 0xC3), the other bit 6 (0x83 to
  // 0xC3), and the remaining bits must survive. The sync word shows the wrap from the last choice
  // to the first, and the enable cell changes only the lowest bit of 0xFF.
  const Case cases[] = {
      {CL_NetId_ControlCHCategory, 0x1013, 1, 2},    {CL_NetId_SyncWord, 0xEBF, 1, 0},
      {CL_NetId_FFSKModulation, 0x1090, 0x43, 0xC3}, {CL_NetId_ChSpacing, 0x1090, 0x83, 0xC3},
      {CL_ComprehensiveEnable, 0x1015, 0xFF, 0xFE},
  };
  for (const Case& t : cases) {
    At(t.offset)[0] = t.before;
    cmcCellCapsule space = Key(CA_Space);
    Run(space, t.cell);
    EXPECT_EQ(At(t.offset)[0], t.after) << "cell " << t.cell;
  }
}

TEST_F(NetworkCellsTest, RssiMarginsGoInStepsOfThree) {
  struct Case {
    int32_t cell;
    int32_t offset;
    uint8_t stored;
    cmcCellCapsule capsule;
    uint8_t expected;
  };
  // Typed numbers go to the nearest multiple of three, so 7 becomes 6 and 29 becomes 30, and
  // nothing passes 30. Space adds one step and wraps from 30 to 0.
  const Case cases[] = {
      {CL_RSSIMarginLM1, 0x1018, 0, Key(CA_Space), 3},
      {CL_RSSIMarginLM2, 0x1019, 30, Key(CA_Space), 0},
      {CL_RSSIMarginLM3, 0x101A, 0, Typed("7"), 6},
      {CL_RSSIMarginLM4, 0x101B, 0, Typed("29"), 30},
      {CL_RSSIMarginLM4, 0x101B, 0, Typed("31"), 30},
  };
  for (const Case& t : cases) {
    At(t.offset)[0] = t.stored;
    cmcCellCapsule capsule = t.capsule;
    Run(capsule, t.cell);
    EXPECT_EQ(At(t.offset)[0], t.expected) << "cell " << t.cell;
  }
}

// ---- Fleet-size blocks

TEST_F(NetworkCellsTest, DecreasingBlocksAreCorrectedWhenShown) {
  // The three blocks must not decrease and none may exceed 10. From 5, 3, 12 the second rises to 5
  // and the third falls to 10. Showing the middle cell alone stores both corrections.
  At(kBlockEnds)[0] = 5;
  At(kBlockEnds)[1] = 3;
  At(kBlockEnds)[2] = 12;
  EXPECT_EQ(Shown(CL_NetFleet_MiddleFleet), " 5");
  EXPECT_EQ(At(kBlockEnds)[1], 5);
  EXPECT_EQ(At(kBlockEnds)[2], 10);
}

TEST_F(NetworkCellsTest, NewBlocksAreShownWhileConfirmedAndStoredOnOk) {
  At(kBlockEnds)[0] = 2;
  At(kBlockEnds)[1] = 3;
  At(kBlockEnds)[2] = 4;
  std::string small_during_question;
  // A start value that cannot occur here makes the later comparison with 0 fail if the repaint
  // never comes.
  size_t boxes_before_repaint = 99;
  cmcCellCapsule typed = Typed("5");
  typed.OnRepaint = [&](cmcCellCapsule&, uint8_t flags) {
    // Only the first full repaint is of interest. Once the text is filled, later ones are ignored.
    if (flags != RF_All || !small_during_question.empty()) return;
    boxes_before_repaint = boxes.Boxes().size();
    small_during_question = Shown(CL_NetFleet_SmallFleet);
  };
  // A large block of 5 lifts the middle block from 3 and the small one from 4, because neither may
  // be below it. The small cell thus shows a value that nobody typed into it.
  Run(typed, CL_NetFleet_LargeFleet);
  EXPECT_EQ(small_during_question, " 5");
  EXPECT_EQ(boxes_before_repaint, 0u);  // the sheet shows the new values before the question
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "\nNew blocks.\nStore them?");
  EXPECT_EQ(boxes.Boxes()[0].caption, "QX-48DN");
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Warning);
  EXPECT_EQ(boxes.Boxes()[0].buttons, MessageBox::Buttons::OkCancel);
  EXPECT_EQ(At(kBlockEnds)[0], 5);
  EXPECT_EQ(At(kBlockEnds)[1], 5);
  EXPECT_EQ(At(kBlockEnds)[2], 5);
  EXPECT_EQ(Shown(CL_NetFleet_SmallFleet), " 5");
}

TEST_F(NetworkCellsTest, CancelledBlocksStayAsTheyWere) {
  At(kBlockEnds)[0] = 2;
  At(kBlockEnds)[1] = 3;
  At(kBlockEnds)[2] = 4;
  // Without a queued answer, as in the test before, the question counts as confirmed.
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  // Whatever 15 is limited to, it differs from the stored 4, so the question has to come up.
  cmcCellCapsule typed = Typed("15");
  Run(typed, CL_NetFleet_SmallFleet);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(At(kBlockEnds)[2], 4);
  EXPECT_EQ(Shown(CL_NetFleet_SmallFleet), " 4");  // nothing is pending any more
  // The middle block already holds 3, so this edit changes nothing.
  cmcCellCapsule same = Typed("3");
  Run(same, CL_NetFleet_MiddleFleet);
  EXPECT_EQ(boxes.Boxes().size(), 1u);  // nothing new, nothing asked
}

TEST_F(NetworkCellsTest, BlockKeysOpenTheEditor) {
  At(kBlockEnds)[0] = 2;
  // Space does not count the value up as it does on a choice cell. It opens the editor on the
  // stored number and leaves the byte alone.
  cmcCellCapsule space = Key(CA_Space);
  EXPECT_EQ(Run(space, CL_NetFleet_LargeFleet), CR_EditText);
  EXPECT_EQ(space.DisplayText, "2");
  EXPECT_EQ(At(kBlockEnds)[0], 2);
  // A digit replaces the old number in the editor, with the caret behind it so that typing can go
  // on. A character that is not a digit opens nothing but still repaints.
  cmcCellCapsule digit = Key('7');
  EXPECT_EQ(Run(digit, CL_NetFleet_LargeFleet), CR_EditText);
  EXPECT_EQ(digit.DisplayText, "7");
  EXPECT_EQ(digit.SelStart, 1);
  cmcCellCapsule dot = Key('.');
  EXPECT_EQ(Run(dot, CL_NetFleet_LargeFleet), CR_None);
  EXPECT_EQ(repaints.back(), RF_All);
}

// ---- Block frequencies

// A used block frequency outside the user's frequency plan warns, and the
// block-frequency check lists its page; inside the plan nothing does.
TEST_F(NetworkCellsTest, ABlockFrequencyOutsideTheFrequencyPlanWarns) {
  // The channels are the two ends of the allowed range, so no channel warning can reach the page
  // check. Only the 156.5125 MHz of row 1 falls outside the narrower plan.
  SetBlock(0, 100, 146512500);
  SetBlock(1, 200, 156512500);
  for (const bool outside : {false, true}) {
    radio.FrequencyPlan = *cmcFrequencyPlan::Parse(outside ? "146-150" : "146-174", nullptr);
    EXPECT_FALSE(Warns(CL_NetBlock_FreqRx, 0, CT_BlockFreq));
    EXPECT_EQ(Warns(CL_NetBlock_FreqRx, 1, CT_BlockFreq), outside);
    EXPECT_EQ(Warns(CL_NetBlock_FreqTx, 1, CT_BlockFreq), outside);
    EXPECT_EQ(Warns(CL_Check_Network_BlockFreq), outside);
  }
}

TEST_F(NetworkCellsTest, BlockChannelWarnings) {
  // Rows must rise strictly, start at the lowest channel of the range and stay within it. Row 2
  // with 150 is the one used row here that meets all of this.
  SetBlock(0, 100);
  SetBlock(1, 100);
  SetBlock(2, 150);
  SetBlock(3, 250);
  EXPECT_TRUE(Warns(CL_NetBlock_FreqCH, 0, CT_BlockFreq));  // same as the next row
  EXPECT_TRUE(Warns(CL_NetBlock_FreqCH, 1, CT_BlockFreq));  // same as the row above
  EXPECT_FALSE(Warns(CL_NetBlock_FreqCH, 2, CT_BlockFreq));
  EXPECT_TRUE(Warns(CL_NetBlock_FreqCH, 3, CT_BlockFreq));   // above the highest channel
  EXPECT_FALSE(Warns(CL_NetBlock_FreqCH, 4, CT_BlockFreq));  // unused
  SetBlock(0, 101);
  EXPECT_TRUE(Warns(CL_NetBlock_FreqCH, 0, CT_BlockFreq));  // not the lowest channel
  SetBlock(0, 0);
  EXPECT_TRUE(Warns(CL_NetBlock_FreqCH, 0, CT_BlockFreq));  // the list is empty
  EXPECT_EQ(Shown(CL_NetBlock_FreqCH, 2, CT_BlockFreq), "150 ");
  EXPECT_EQ(Shown(CL_NetBlock_FreqCH, 4, CT_BlockFreq), "");
}

TEST_F(NetworkCellsTest, LowerChannelIsSortedUpStepByStep) {
  SetBlock(0, 100);
  SetBlock(1, 120);
  SetBlock(2, 130);
  SetBlock(3, 140, 150000000);
  // One run moves the record by one row only: 105 changes places with 130, and the capsule asks
  // for action 65 on row 2 to continue. The neighbouring rows need repainting because two of them
  // changed.
  cmcCellCapsule typed = Typed("105");
  Run(typed, CL_NetBlock_FreqCH, 3, CT_BlockFreq);
  EXPECT_EQ(typed.RepeatAction, 65u);
  EXPECT_EQ(typed.GotoRow, 2);
  EXPECT_TRUE(typed.GotoRequest);
  EXPECT_EQ(repaints.back() & RF_Neighbours, RF_Neighbours);
  EXPECT_EQ(BlockChannel(2), 105);
  EXPECT_EQ(BlockChannel(3), 130);

  // Continuing from row 2, 105 passes 120 and stops at row 1, since the 100 above it is lower.
  EXPECT_EQ(RunAsSheet(Key(65), CL_NetBlock_FreqCH, 2, CT_BlockFreq), 1);
  const int32_t expected[] = {100, 105, 120, 130};
  for (int32_t row = 0; row < 4; ++row) EXPECT_EQ(BlockChannel(row), expected[row]) << row;
  EXPECT_EQ(BlockRx(1), 150000000);  // the whole record moved
  EXPECT_EQ(repaints.back() & RF_SameId, RF_SameId);
}

TEST_F(NetworkCellsTest, HigherChannelIsSortedDown) {
  SetBlock(0, 100);
  SetBlock(1, 120);
  SetBlock(2, 130);
  SetBlock(3, 140);
  cmcCellCapsule typed = Typed("135");
  typed.Grid = TestGrid();
  // 135 passes the 130 below it and stops in front of 140, so a single exchange ends the sort at
  // row 2.
  EXPECT_EQ(RunAsSheet(typed, CL_NetBlock_FreqCH, 1, CT_BlockFreq), 2);
  const int32_t expected[] = {100, 130, 135, 140};
  for (int32_t row = 0; row < 4; ++row) EXPECT_EQ(BlockChannel(row), expected[row]) << row;
}

TEST_F(NetworkCellsTest, TypingStartsOnlyTheFirstFreeBlockRow) {
  SetBlock(0, 100);
  SetBlock(1, 110);
  SetBlock(2, 120);
  // Rows 0 to 2 are used, so row 3 is the first free one. A key pressed further down climbs one
  // row per run, 5 to 4 to 3, and is repeated each time until the editor can open there.
  cmcCellCapsule digit = Key('5');
  Run(digit, CL_NetBlock_FreqCH, 5, CT_BlockFreq);
  EXPECT_EQ(digit.GotoRow, 4);
  EXPECT_TRUE(digit.GotoRequest);
  EXPECT_EQ(digit.RepeatAction, static_cast<uint32_t>('5'));
  cmcCellCapsule walked = Key('5');
  Run(walked, CL_NetBlock_FreqCH, 4, CT_BlockFreq);
  EXPECT_EQ(walked.GotoRow, 3);
  cmcCellCapsule first_free = Key('5');
  EXPECT_EQ(Run(first_free, CL_NetBlock_FreqCH, 3, CT_BlockFreq), CR_EditText);
  EXPECT_FALSE(first_free.GotoRequest);
  // Only the first character is compared. The caret position of 1 shows that typing continues
  // right behind it.
  EXPECT_EQ(first_free.DisplayText.substr(0, 1), "5");
  EXPECT_EQ(first_free.SelStart, 1);

  cmcCellCapsule typed = Typed("130");
  Run(typed, CL_NetBlock_FreqCH, 3, CT_BlockFreq);
  EXPECT_EQ(BlockChannel(3), 130);
  EXPECT_EQ(Shown(CL_NetBlock_FreqCH, 3, CT_BlockFreq), "130 ");
}

TEST_F(NetworkCellsTest, BlockFrequenciesOfAnUnusedRowGoToItsChannel) {
  // A row becomes used through its channel, so a key on one of its other cells is passed on to the
  // channel cell of the same row. The cell itself must stay empty.
  for (int32_t cell : {CL_NetBlock_FreqRx, CL_NetBlock_FreqTx, CL_NetBlock_FreqStep}) {
    cmcCellCapsule digit = Key('1');
    Run(digit, cell, 0, CT_BlockFreq);
    EXPECT_EQ(digit.GotoCellId, static_cast<uint32_t>(CL_NetBlock_FreqCH)) << cell;
    EXPECT_EQ(digit.GotoRow, 0) << cell;
    EXPECT_TRUE(digit.GotoRequest) << cell;
    EXPECT_EQ(digit.RepeatAction, static_cast<uint32_t>('1')) << cell;
    EXPECT_EQ(digit.DisplayText, "") << cell;
  }
}

TEST_F(NetworkCellsTest, BlockFrequencyOffTheStepRasterWarns) {
  SetBlock(0, 100, 146512500, 12500);  // a multiple of 6250 Hz
  EXPECT_FALSE(Warns(CL_NetBlock_FreqRx, 0, CT_BlockFreq));
  EXPECT_FALSE(Warns(CL_NetBlock_FreqTx, 0, CT_BlockFreq));
  // With a step of 5000 the raster is 5000 Hz: 146512500 is 29302.5 times that and warns. The
  // typed 146.51 MHz is 29302 times that and fits.
  SetBlock(0, 100, 146512500, 5000);
  EXPECT_TRUE(Warns(CL_NetBlock_FreqRx, 0, CT_BlockFreq));
  cmcCellCapsule typed = Typed("146.51");
  Run(typed, CL_NetBlock_FreqRx, 0, CT_BlockFreq);
  EXPECT_EQ(BlockRx(0), 146510000);
  EXPECT_FALSE(typed.Warning);
  EXPECT_EQ(Read(kBlockFreqs + 6, 4), 146510000u);  // the transmit frequency followed
}

TEST_F(NetworkCellsTest, BlockStepIsAChoice) {
  SetBlock(0, 100, 146512500, 12500);
  EXPECT_EQ(Shown(CL_NetBlock_FreqStep, 0, CT_BlockFreq), "+12.5");
  cmcCellCapsule space = Key(CA_Space);
  // Space goes from +12.5 to +25 and then wraps to -12.5. The step is a signed 16-bit word, so the
  // read value is cast before it is compared with a negative number.
  Run(space, CL_NetBlock_FreqStep, 0, CT_BlockFreq);
  EXPECT_EQ(Read(kBlockFreqs + 10, 2), 25000u);
  cmcCellCapsule round = Key(CA_Space);
  Run(round, CL_NetBlock_FreqStep, 0, CT_BlockFreq);
  EXPECT_EQ(static_cast<int16_t>(Read(kBlockFreqs + 10, 2)), -12500);
}

TEST_F(NetworkCellsTest, NewBlockRowTakesTheStepOfTheRowAboveOrTheListsFirst) {
  SetBlock(0, 100, 146512500, 25000);
  // The step is cleared first, so the 25000 found afterwards can only have come from row 0.
  SetBlock(1, 0, 0, 0);
  cmcCellCapsule second = Typed("120");
  Run(second, CL_NetBlock_FreqCH, 1, CT_BlockFreq);
  EXPECT_EQ(BlockChannel(1), 120);
  EXPECT_EQ(Read(kBlockFreqs + 12 + 10, 2), 25000u);
  EXPECT_EQ(Shown(CL_NetBlock_FreqStep, 1, CT_BlockFreq), "+25");

  // With no row above it, row 0 gets the first entry of the step list. A step left at 0 would make
  // the new row warn at once.
  SetBlock(0, 0, 0, 0);
  SetBlock(1, 0, 0, 0);
  cmcCellCapsule first = Typed("100");
  Run(first, CL_NetBlock_FreqCH, 0, CT_BlockFreq);
  EXPECT_EQ(static_cast<int16_t>(Read(kBlockFreqs + 10, 2)), -12500);
  EXPECT_FALSE(Warns(CL_NetBlock_FreqStep, 0, CT_BlockFreq));

  cmcCellCapsule changed = Typed("101");
  Run(changed, CL_NetBlock_FreqCH, 0, CT_BlockFreq);  // a used row keeps its step
  EXPECT_EQ(static_cast<int16_t>(Read(kBlockFreqs + 10, 2)), -12500);
}

// Values of a used block row that the radio cannot work with: each marks its
// cell, and the block-frequency check lists the page.
TEST_F(NetworkCellsTest, UnusableBlockValuesWarnOnTheirCellAndInTheCheck) {
  struct Case {
    int32_t rx;
    int32_t step;
    int32_t cell;
    bool warns;
  };
  // Each limit is tried from both sides: 995000 Hz warns although it is a multiple of the step,
  // while 1000000 Hz passes. The steps 0 and 6250 warn because the list does not offer them.
  const Case cases[] = {
      {146512500, 12500, CL_NetBlock_FreqRx, false}, {0, 12500, CL_NetBlock_FreqRx, true},
      {0, 12500, CL_NetBlock_FreqTx, true},          {995000, 5000, CL_NetBlock_FreqRx, true},
      {1000000, 5000, CL_NetBlock_FreqRx, false},    {146512500, 0, CL_NetBlock_FreqStep, true},
      {146512500, 6250, CL_NetBlock_FreqStep, true}, {146510000, 5000, CL_NetBlock_FreqStep, false},
  };
  for (const Case& c : cases) {
    SetBlock(0, 100, c.rx, c.step);
    EXPECT_EQ(Warns(c.cell, 0, CT_BlockFreq), c.warns) << c.rx << " " << c.step;
    // Row 0 is the only used row and its channel is right, so the page check must give the same
    // result as the single cell.
    EXPECT_EQ(Warns(CL_Check_Network_BlockFreq), c.warns) << c.rx << " " << c.step;
  }
  SetBlock(0, 100);
  SetBlock(1, 0, 0, 0);  // an unused row is nobody's frequency
  EXPECT_FALSE(Warns(CL_Check_Network_BlockFreq));
}

// ---- AAD entries

TEST_F(NetworkCellsTest, AadValueLimitFollowsItsType) {
  struct Case {
    uint8_t type;
    bool national;
    uint8_t la;
    uint8_t lz;
    int32_t highest;  // the highest value without a warning
  };
  // The highest value has as many one bits as the entry has digits. Type 2 takes them from LA, so
  // 3 gives 7, and type 3 from LZ, so 2 gives 3. Types 0 and 1 follow the network: 511 for
  // national, 15 for regional. An LA of 10 counts in full here and gives 1023, where 9 would give
  // 511.
  const Case cases[] = {
      {2, false, 3, 9, 7},    {3, false, 9, 2, 3},     {0, true, 3, 3, 511}, {1, false, 3, 3, 15},
      {2, true, 10, 0, 1023}, {2, true, 200, 0, 1023},  // more digits than the entry holds
  };
  At(kAadCount)[0] = 1;
  for (const Case& t : cases) {
    SetNetwork(t.national, 0);
    At(0xF48)[0] = t.la;
    At(0xF47)[0] = t.lz;
    for (int32_t value : {t.highest, t.highest + 1}) {
      // A value above 1023 does not fit the ten value bits, so there is nothing to store and test.
      if (value > 1023) continue;
      Write(kAadEntries, 2, static_cast<uint32_t>(t.type) << 14 | static_cast<uint32_t>(value));
      EXPECT_EQ(Warns(CL_Aad_Value, 0, CT_Aad), value > t.highest) << int(t.type) << " " << value;
    }
    // Typing far too high must stop at the same limit at which the warning starts, and must not
    // disturb the type bits of the same word.
    cmcCellCapsule typed = Typed("5000");
    Run(typed, CL_Aad_Value, 0, CT_Aad);
    EXPECT_EQ(Read(kAadEntries, 2) & 0x3FF, static_cast<uint32_t>(t.highest)) << int(t.type);
    EXPECT_EQ(Read(kAadEntries, 2) >> 14, t.type);
  }
}

TEST_F(NetworkCellsTest, AadListGrowsAtItsFirstFreeRow) {
  // With two entries, row 1 is the last used row, row 2 the one where the list can grow and row 3
  // out of reach. The number column tells the three apart.
  At(kAadCount)[0] = 2;
  EXPECT_EQ(Shown(CL_Aad_No, 1, CT_Aad), "2 ");
  EXPECT_EQ(Shown(CL_Aad_No, 2, CT_Aad), "New");
  EXPECT_EQ(Shown(CL_Aad_No, 3, CT_Aad), "-");
  EXPECT_EQ(Shown(CL_Aad_Type, 2, CT_Aad), "");

  // A key beyond the first free row climbs towards it one row at a time and takes its action
  // along.
  cmcCellCapsule above = Key(CA_Space);
  Run(above, CL_Aad_Type, 4, CT_Aad);
  EXPECT_EQ(above.GotoRow, 3);
  EXPECT_EQ(above.RepeatAction, static_cast<uint32_t>(CA_Space));
  // A new entry has to begin with its type, because the type decides the limit of the value. The
  // key moves to the type cell, and the count stays at 2 until something is stored there.
  cmcCellCapsule value = Key('3');
  Run(value, CL_Aad_Value, 2, CT_Aad);
  EXPECT_EQ(value.GotoCellId, static_cast<uint32_t>(CL_Aad_Type));
  EXPECT_EQ(value.RepeatAction, static_cast<uint32_t>('3'));
  EXPECT_FALSE(value.Warning);
  EXPECT_EQ(At(kAadCount)[0], 2);

  // Storing the type is what makes the row used. The count goes from 2 to 3 in the same run, and
  // the type steps from 0 to 1 in the word at offset 4, two bytes for each row above.
  cmcCellCapsule space = Key(CA_Space);
  Run(space, CL_Aad_Type, 2, CT_Aad);
  EXPECT_EQ(At(kAadCount)[0], 3);
  EXPECT_EQ(Read(kAadEntries + 4, 2) >> 14, 1u);
  EXPECT_EQ(repaints.back() & RF_All, RF_All);
  EXPECT_EQ(Shown(CL_Aad_Type, 2, CT_Aad), "T1");
}

// ---- Hunt channels

TEST_F(NetworkCellsTest, HuntChannelWarnings) {
  // An empty hunt list is itself a fault, and row 0 is the cell that reports it.
  At(kHuntCount)[0] = 0;
  EXPECT_TRUE(Warns(CL_HuntNCh, 0, CT_HuntCh));
  At(kHuntCount)[0] = 3;
  // The entries are 150, 250 and 100 against a range of 100 to 200. Only the middle one warns, as
  // the lower end itself is allowed.
  Write(kHuntEntries, 2, 150);
  Write(kHuntEntries + 3, 2, 250);
  Write(kHuntEntries + 6, 2, 100);
  Write(kHuntEntries + 9, 2, 0);
  Write(kHuntEntries + 12, 2, 0);
  EXPECT_FALSE(Warns(CL_HuntNCh, 0, CT_HuntCh));
  EXPECT_TRUE(Warns(CL_HuntNCh, 1, CT_HuntCh));
  EXPECT_FALSE(Warns(CL_HuntNCh, 2, CT_HuntCh));
  EXPECT_FALSE(Warns(CL_HuntNCh, 3, CT_HuntCh));  // the first free row is no channel yet
  EXPECT_FALSE(Warns(CL_HuntNCh, 4, CT_HuntCh));  // never evaluated
  EXPECT_EQ(Shown(CL_HuntNCh, 0, CT_HuntCh), "150");
  EXPECT_EQ(Shown(CL_HuntNCh, 3, CT_HuntCh), "");
  EXPECT_EQ(Shown(CL_HuntNNo, 3, CT_HuntCh), "New");
}

// The free rows hold what the template left there; only the used rows are
// the radio's hunt channels.
TEST_F(NetworkCellsTest, OnlyUsedHuntRowsOutsideTheChannelRangeWarn) {
  struct Case {
    uint8_t count;
    int32_t row;
    uint16_t word;
    bool warns;
  };
  // The first three cases put odd words into row 2, the first free row of a list of two, where
  // they must not count. Row 39 of a full list of 40 still does. The last case warns although 150
  // is in range, because the list is empty.
  const Case cases[] = {
      {2, 2, 0, false}, {2, 2, 1, false},  {2, 2, 1023, false}, {40, 39, 1, true},
      {2, 1, 99, true}, {2, 1, 201, true}, {2, 1, 150, false},  {0, 0, 150, true},
  };
  for (const Case& c : cases) {
    At(kHuntCount)[0] = c.count;
    // All other rows get a channel in range, so only the row of the case can trip the page check.
    for (int32_t row = 0; row < 40; ++row) Write(kHuntEntries + 3 * row, 2, 150);
    Write(kHuntEntries + 3 * c.row, 2, c.word);
    EXPECT_EQ(Warns(CL_HuntNCh, c.row, CT_HuntCh), c.warns) << int{c.count} << " " << c.row;
    EXPECT_EQ(Warns(CL_Check_Hunt_Normal), c.warns) << int{c.count} << " " << c.row;
  }
}

TEST_F(NetworkCellsTest, HuntListGrowsAtItsFirstFreeRow) {
  At(kHuntCount)[0] = 1;
  Write(kHuntEntries, 2, 150);
  At(kHuntEntries + 5)[0] = 0x5A;  // the byte that no cell edits
  // Row 1 is the first free row. From row 3 the key is sent to row 2 first, not straight to its
  // goal.
  cmcCellCapsule above = Key('1');
  Run(above, CL_HuntNCh, 3, CT_HuntCh);
  EXPECT_EQ(above.GotoRow, 2);
  EXPECT_TRUE(above.GotoRequest);
  EXPECT_EQ(above.RepeatAction, static_cast<uint32_t>('1'));

  // The first channel typed into the free row raises the count. Its word is stored without
  // touching the third byte of the entry, offset 5 in the list.
  cmcCellCapsule typed = Typed("160");
  Run(typed, CL_HuntNCh, 1, CT_HuntCh);
  EXPECT_EQ(Read(kHuntEntries + 3, 2), 160u);
  EXPECT_EQ(At(kHuntCount)[0], 2);
  EXPECT_EQ(At(kHuntEntries + 5)[0], 0x5A);
  EXPECT_EQ(repaints.back() & RF_All, RF_All);

  // Editing a used row leaves the count alone. The number is cut at 1023 and not at the highest
  // channel of 200, since leaving the channel range only warns.
  cmcCellCapsule changed = Typed("2000");
  Run(changed, CL_HuntNCh, 0, CT_HuntCh);
  EXPECT_EQ(Read(kHuntEntries, 2), 1023u);
  EXPECT_EQ(At(kHuntCount)[0], 2);
}

// ---- Preferential NDD entries

TEST_F(NetworkCellsTest, NddValueHasAsManyDigitsAsTheLengthAllows) {
  SetNetwork(false, 0);
  At(kNddCount)[0] = 1;
  At(kNddEntries + 2)[0] = 12;  // loads as 9, and the regional network allows 4
  At(kNddEntries + 3)[0] = 1;
  // Four digits allow values up to 15, so 15 is the last value without a warning and 16 the first
  // with one. The length cell warns in any case, because its 9 exceeds the 4 that count.
  Write(kNddEntries, 2, 15);
  EXPECT_FALSE(Warns(CL_Ndd_Value, 0, CT_PrefNdd));
  EXPECT_TRUE(Warns(CL_Ndd_Length, 0, CT_PrefNdd));
  Write(kNddEntries, 2, 16);
  EXPECT_TRUE(Warns(CL_Ndd_Value, 0, CT_PrefNdd));
  // The national type allows all nine digits, so the same stored bytes no longer warn. No edit is
  // needed for that.
  SetNetwork(true, 0);
  EXPECT_FALSE(Warns(CL_Ndd_Value, 0, CT_PrefNdd));
  EXPECT_FALSE(Warns(CL_Ndd_Length, 0, CT_PrefNdd));
  At(kNddEntries + 2)[0] = 3;
  EXPECT_TRUE(Warns(CL_Ndd_Value, 0, CT_PrefNdd));  // 3 digits: up to 7

  SetNetwork(false, 0);
  // On an edit the limits are applied to the stored byte: the length 7 becomes 4, and with it the
  // value 99 becomes 15.
  cmcCellCapsule length = Typed("7");
  Run(length, CL_Ndd_Length, 0, CT_PrefNdd);
  EXPECT_EQ(At(kNddEntries + 2)[0], 4);
  cmcCellCapsule value = Typed("99");
  Run(value, CL_Ndd_Value, 0, CT_PrefNdd);
  EXPECT_EQ(Read(kNddEntries, 2), 15u);
}

TEST_F(NetworkCellsTest, NddListGrowsAtItsFirstFreeRow) {
  SetNetwork(true, 0);
  At(kNddCount)[0] = 1;
  // Old bytes are left in the entry behind the used one. As row 1 is not yet used, they must
  // neither show nor warn.
  At(kNddEntries + 4 + 2)[0] = 2;
  At(kNddEntries + 4 + 3)[0] = 5;
  EXPECT_EQ(Shown(CL_Ndd_No, 1, CT_PrefNdd), "New");
  EXPECT_EQ(Shown(CL_Ndd_Length, 1, CT_PrefNdd), "");
  EXPECT_FALSE(Warns(CL_Ndd_Length, 1, CT_PrefNdd));

  cmcCellCapsule above = Key(CA_Space);
  Run(above, CL_Ndd_Length, 3, CT_PrefNdd);
  EXPECT_EQ(above.GotoRow, 2);
  // The cells of a new entry are filled in a fixed order, so a key on the priority goes back to
  // the value and from there to the length. Each run moves one cell only.
  cmcCellCapsule prio = Key('4');
  Run(prio, CL_Ndd_Prio, 1, CT_PrefNdd);
  EXPECT_EQ(prio.GotoCellId, static_cast<uint32_t>(CL_Ndd_Value));
  cmcCellCapsule value = Key('4');
  Run(value, CL_Ndd_Value, 1, CT_PrefNdd);
  EXPECT_EQ(value.GotoCellId, static_cast<uint32_t>(CL_Ndd_Length));
  EXPECT_EQ(value.RepeatAction, static_cast<uint32_t>('4'));

  // Starting the row counts on from the length 2 left in the entry, which gives 3, and raises the
  // count to 2.
  cmcCellCapsule space = Key(CA_Space);
  Run(space, CL_Ndd_Length, 1, CT_PrefNdd);
  EXPECT_EQ(At(kNddCount)[0], 2);
  EXPECT_EQ(At(kNddEntries + 4 + 2)[0], 3);
  EXPECT_EQ(repaints.back() & RF_All, RF_All);
}

TEST_F(NetworkCellsTest, NddPriorityIsOneToTen) {
  At(kNddCount)[0] = 1;
  // Typed priorities are held at the nearer end of the range, so 0 becomes 1 and 11 becomes 10.
  cmcCellCapsule low = Typed("0");
  Run(low, CL_Ndd_Prio, 0, CT_PrefNdd);
  EXPECT_EQ(At(kNddEntries + 3)[0], 1);
  cmcCellCapsule high = Typed("11");
  Run(high, CL_Ndd_Prio, 0, CT_PrefNdd);
  EXPECT_EQ(At(kNddEntries + 3)[0], 10);
}

// ---- The consistency checks of the lists

TEST_F(NetworkCellsTest, ConsistentListsPassTheirChecksAndOneFaultFailsThem) {
  // The four lists are filled up to their limits: hunt channels 100 and 200 are the ends of the
  // range, and 7 is the highest value for three digits in both the AAD and the NDD entry.
  SetNetwork(true, 0);
  SetBlock(0, 100);
  SetBlock(1, 150);
  At(kAadCount)[0] = 1;
  Write(kAadEntries, 2, 2u << 14 | 7);
  At(0xF48)[0] = 3;  // LA
  At(kHuntCount)[0] = 2;
  Write(kHuntEntries, 2, 100);
  Write(kHuntEntries + 3, 2, 200);
  Write(kHuntEntries + 6, 2, 100);  // the first free row is looked at as well
  At(kNddCount)[0] = 1;
  At(kNddEntries + 2)[0] = 3;
  At(kNddEntries + 3)[0] = 1;
  Write(kNddEntries, 2, 7);
  for (int32_t check :
       {CL_Check_Network_BlockFreq, CL_Check_Network_AAD, CL_Check_Hunt_Normal, CL_Check_Hunt_Pref})
    EXPECT_FALSE(Warns(check)) << "check " << check;

  // Each list now gets one fault just past its limit: a repeated block channel, 8 where three
  // digits end at 7, and 201 above the highest channel.
  SetBlock(1, 100);
  Write(kAadEntries, 2, 2u << 14 | 8);
  Write(kHuntEntries + 3, 2, 201);
  Write(kNddEntries, 2, 8);
  for (int32_t check :
       {CL_Check_Network_BlockFreq, CL_Check_Network_AAD, CL_Check_Hunt_Normal, CL_Check_Hunt_Pref})
    EXPECT_TRUE(Warns(check)) << "check " << check;
}

// ---- The initial image with the project's overlay

uint32_t NetworkPageCategory(int32_t cell) {
  // The ranges rely on the cells of a list having consecutive numbers. A cell added to a list
  // outside its range would be shown with CT_Null, as a cell that belongs to no list.
  if (cell >= CL_NetBlock_FreqCH && cell <= CL_NetBlock_FreqStep) return CT_BlockFreq;
  if (cell >= CL_Aad_No && cell <= CL_Aad_Value) return CT_Aad;
  if (cell == CL_HuntNNo || cell == CL_HuntNCh) return CT_HuntCh;
  return cell >= CL_Ndd_No && cell <= CL_Ndd_Prio ? CT_PrefNdd : CT_Null;
}

// The derived class adds nothing but its name, under which the test is listed apart from those of
// other pages.
class NetworkInitialImageTest : public InitialImageTest {};

// The AAD and preferential NDD lists of the initial image are empty.
TEST_F(NetworkInitialImageTest, EveryCellShowsTheInitialImageWithTheProjectOverlay) {
  UseProjectFiles();
  // The comparison is exact in both content and order, so a cell that newly shows nothing fails
  // the test just as one that no longer does. The number columns are not in the list, because a
  // free row still shows a text there.
  const std::vector<int32_t> empty = {CL_Aad_Type, CL_Aad_Value, CL_Ndd_Length, CL_Ndd_Value,
                                      CL_Ndd_Prio};
  EXPECT_EQ(CellsShownEmpty(CellBindingTable::NetworkCells(), NetworkPageCategory), empty);
}
