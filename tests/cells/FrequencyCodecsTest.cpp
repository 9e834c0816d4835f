/*
 * Checks how a channel's RX and TX frequency cells are parsed, snapped to the tuning raster, shown
 * and edited by key. The fixture lays a record over a byte image, and its Edit helper runs the
 * codec on that record with a shared cell, so alignment, stored values and display text can be
 * checked together. Successive calls in a test build on the same record: an RX entry can move TX,
 * and a TX entry can lift the inhibit. The result code is also kept between calls, since Edit does
 * not reset it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cells/FrequencyCodecs.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "platform/RecordingCanvas.h"
#include "support/CodecTestSupport.h"

namespace {
class FrequencyCodecsTest : public ::testing::Test {
 protected:
  // RX and TX start equal, the state in which TX follows RX. Tests that need a split set TxFreq or
  // type a TX frequency first.
  FrequencyCodecsTest() : record(image.data()) {
    record.RxFreq = 146500000;
    record.TxFreq = 146500000;
  }
  // Runs the codec on the RX (rx) or TX cell with the capsule c.
  bool Edit(cmcCellCapsule& c, bool rx) {
    c.Cell = &cell;
    return FrequencyCodecs::EditFrequency(c, record, rx, result);
  }
  // Must stay declared before record: members are built in declaration order, and record takes
  // image.data() in the constructor.
  std::vector<uint8_t> image = std::vector<uint8_t>(8192);
  datCh record;
  cmcCellObj cell;
  uint8_t result = CR_None;
};
}  // namespace

TEST(FrequencyStepTest, StepKindAndSnap) {
  // The kind combines two rasters: 1 for multiples of 5000 Hz, 2 for multiples of 6250 Hz, 3 for
  // both and 0 for neither. 146505000 is 29301 * 5000 but no multiple of 6250, hence 1.
  EXPECT_EQ(FrequencyCodecs::StepKind(146500000), 3);
  EXPECT_EQ(FrequencyCodecs::StepKind(146505000), 1);
  EXPECT_EQ(FrequencyCodecs::StepKind(146506250), 2);
  EXPECT_EQ(FrequencyCodecs::StepKind(146506000), 0);
  EXPECT_EQ(FrequencyCodecs::SnapToStep(146512500), 146512500);
  // The snapped value has the same whole kHz as the input: 146512600 goes to 146512500 and
  // 146510999 to 146510000. No raster point lies from 146513000 to 146513999, so that input gives
  // -1.
  EXPECT_EQ(FrequencyCodecs::SnapToStep(146512600), 146512500);
  EXPECT_EQ(FrequencyCodecs::SnapToStep(146510999), 146510000);
  EXPECT_EQ(FrequencyCodecs::SnapToStep(146513000), -1);
  EXPECT_EQ(FrequencyCodecs::SnapToStep(146506250), 146506250);
}

TEST_F(FrequencyCodecsTest, TypedFrequenciesOnTheRaster) {
  struct Case {
    const char* typed;
    bool accepted;
    int32_t stored;
    const char* shown;
  } cases[] = {
      {"146.513", false, 146500000, "146.50000"},
      {"146.5125", true, 146512500, "146.51250"},
      {"146.51", true, 146510000, "146.51000"},
      {"146.5126", true, 146512500, "146.51250"},
      {"146.50625", true, 146506250, "146.50625"},
      {" 1 4 6 . 5 MHz", true, 146500000, "146.50000"},
      {"1000", false, 146500000, "146.50000"},
      {"123.4567890", true, 123456250, "123.45625"},
      // Text without a digit is no frequency (not 0 MHz).
      {"abc", false, 146500000, "146.50000"},
      {".", false, 146500000, "146.50000"},
      {"", false, 146500000, "146.50000"},
  };
  for (const Case& k : cases) {
    // An accepted row changes the record, so both frequencies are put back for the next one. A
    // refused row must then show 146.50000 again.
    record.RxFreq = record.TxFreq = 146500000;
    cmcCellCapsule c = Typed(k.typed);
    EXPECT_EQ(Edit(c, true), k.accepted) << k.typed;
    EXPECT_EQ(record.RxFreq, k.stored) << k.typed;
    EXPECT_EQ(c.DisplayText, k.shown) << k.typed;
    EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignRight);
  }
}

TEST_F(FrequencyCodecsTest, TxFollowsRxWhileTheyAreEqual) {
  cmcCellCapsule c = Typed("146.6");
  EXPECT_TRUE(Edit(c, true));
  EXPECT_EQ(record.TxFreq, 146600000);
  // A capsule without typed text only draws. TX equal to RX is shown as a centred arrow instead of
  // a number.
  cmcCellCapsule tx;
  Edit(tx, false);
  EXPECT_EQ(tx.DisplayText, "<-");
  EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignCentre);

  // Once TX has its own frequency, a new RX entry must leave it alone.
  cmcCellCapsule split = Typed("145.6");
  EXPECT_TRUE(Edit(split, false));
  cmcCellCapsule rx = Typed("146.7");
  EXPECT_TRUE(Edit(rx, true));
  EXPECT_EQ(record.RxFreq, 146700000);
  EXPECT_EQ(record.TxFreq, 145600000);
  cmcCellCapsule shown;
  Edit(shown, false);
  EXPECT_EQ(shown.DisplayText, "145.60000");
}

TEST_F(FrequencyCodecsTest, KeysOnTheCells) {
  // TX differs from RX here, so that '=' on the TX cell, which offers the RX text, can be told
  // from CA_Edit, which offers TX's own.
  record.TxFreq = 145600000;
  struct Case {
    int32_t key;
    bool rx;
    const char* text;
    int32_t sel_start, sel_length;
  } cases[] = {
      {'.', true, "146.50000", 4, 5},
      {'=', false, "146.50000", 0, 9},
      {'7', false, "7", 1, 0},
      {CA_Edit, false, "145.60000", 0, 9},
      {CA_Space, true, "146.50000", 0, 9},
      {CA_Backspace, true, "146.50000", 0, 9},
  };
  for (const Case& k : cases) {
    uint8_t r = CR_None;
    cmcCellCapsule c = Key(k.key);
    c.Cell = &cell;
    FrequencyCodecs::EditFrequency(c, record, k.rx, r);
    EXPECT_EQ(r, CR_EditText) << k.key;
    EXPECT_EQ(c.DisplayText, k.text) << k.key;
    EXPECT_EQ(c.SelStart, k.sel_start) << k.key;
    EXPECT_EQ(c.SelLength, k.sel_length) << k.key;
  }
  cmcCellCapsule equals = Key('=');
  Edit(equals, true);
  EXPECT_EQ(result, CR_None);
}

TEST_F(FrequencyCodecsTest, SpaceTogglesTheTxInhibit) {
  // On the TX cell this key changes the record at once and opens no editor, so result stays
  // CR_None; on the RX cell it starts editing.
  cmcCellCapsule c = Key(CA_Space);
  EXPECT_TRUE(Edit(c, false));
  EXPECT_TRUE(record.TxInhibit());
  EXPECT_EQ(result, CR_None);
  RecordingCanvas canvas;
  cmcCellCapsule drawing;
  drawing.Canvas = &canvas;
  Edit(drawing, false);
  EXPECT_EQ(drawing.DisplayText, "Inhibit");
  EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignCentre);
  EXPECT_EQ(canvas.Calls(), std::vector<std::string>{"FontColor 00008080"});
  cmcCellCapsule again = Key(CA_Backspace);
  EXPECT_TRUE(Edit(again, false));
  EXPECT_FALSE(record.TxInhibit());
  // The typed value equals the stored TX frequency, so the reported change comes from lifting the
  // inhibit alone.
  cmcCellCapsule typed = Typed("146.5");
  record.SetTxInhibit(true);
  EXPECT_TRUE(Edit(typed, false));
  EXPECT_FALSE(record.TxInhibit());
}

TEST_F(FrequencyCodecsTest, TextWithoutADigitLeavesAnUnusedChannelUnused) {
  record.SetValid(false);
  cmcCellCapsule c = Typed("none");
  EXPECT_FALSE(Edit(c, true));
  EXPECT_FALSE(record.Valid());
  EXPECT_EQ(c.DisplayText, "");
}

TEST_F(FrequencyCodecsTest, AnInvalidRecordShowsNothingUntilAnRxFrequencyIsTyped) {
  record.SetValid(false);
  for (bool rx : {true, false}) {
    cmcCellCapsule c;
    Edit(c, rx);
    EXPECT_EQ(c.DisplayText, "");
  }
  cmcCellCapsule enter = Key(CA_Edit);
  Edit(enter, true);
  EXPECT_EQ(result, CR_EditText);
  EXPECT_EQ(enter.DisplayText, "");
  // A TX entry is accepted but does not make the channel valid; only the RX entry after it does.
  cmcCellCapsule tx = Typed("150");
  EXPECT_TRUE(Edit(tx, false));
  EXPECT_FALSE(record.Valid());
  cmcCellCapsule rx = Typed("151");
  EXPECT_TRUE(Edit(rx, true));
  EXPECT_TRUE(record.Valid());
  EXPECT_EQ(rx.DisplayText, "151.00000");
}

TEST_F(FrequencyCodecsTest, WithoutGridKeysOnlyFormat) {
  for (int32_t key :
       {int32_t(CA_Space), int32_t(CA_Edit), int32_t('.'), int32_t('='), int32_t('5')}) {
    // Action is set without Key, so there is no grid: Space must not toggle the inhibit and no key
    // may open an editor.
    cmcCellCapsule c;
    c.Action = key;
    EXPECT_FALSE(Edit(c, false));
    EXPECT_FALSE(Edit(c, true));
  }
  EXPECT_EQ(result, CR_None);
  EXPECT_FALSE(record.TxInhibit());
}
