/*
 * Runs EditTone on a channel record through the fixture's Edit helper and checks the stored tone,
 * the capsule's text and the result code. Typed text, keys and popup picks arrive as differently
 * filled capsules; a capsule without input only asks for the text. The fixture's small overlay
 * supplies the tone list, and CTCSS indexes count its entries from zero. Record, cell and result
 * carry over between calls within a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cells/CellIds.h"
#include "cells/ToneCodecs.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "support/CodecTestSupport.h"
#include "support/RecordingPopupService.h"
#include "support/TestPlatform.h"

namespace {
datChTone Ctcss(int16_t index) {
  datChTone t;
  t.Flags = datChTone::kOn;
  t.CtcssIndex = index;
  return t;
}

// The display shows the code as three octal digits: 023 is 2 * 8 + 3 = 19, stored as 0x13.
datChTone Dtcs(uint16_t code, bool inverted) {
  datChTone t;
  t.Flags = datChTone::kOn | datChTone::kDtcs | (inverted ? datChTone::kInverted : 0);
  t.DtcsCode = code;
  return t;
}

// Comparing all three fields also proves that the unused one is reset: typing 023 over Ctcss(1)
// must leave CtcssIndex at its default.
void ExpectTone(const datChTone& t, const datChTone& expected, const std::string& what) {
  EXPECT_EQ(t.Flags, expected.Flags) << what;
  EXPECT_EQ(t.CtcssIndex, expected.CtcssIndex) << what;
  EXPECT_EQ(t.DtcsCode, expected.DtcsCode) << what;
}

class ToneCodecsTest : public PlatformTest {
 protected:
  ToneCodecsTest() : record(image.data()) {
    UseOverlay(
        "#GI_AppItem_Ctcss\n"
        "67.0,69.3,71.9\n"
        "100.0,103.5,107.2,110.9\n"
        "#GI_Sheet_Sel_Ctcss_Cells\n"
        "{(%Flex0[52])}Off|{(%FlexDtcs[53])}DTCS...\n"
        "{(%Flex0[0])}67.0|{(%Flex0[3])}100.0\n"
        "{(%Flex0[1])}69.3|{(%Flex0[4])}103.5\n"
        "#GI_Test_Items\n"
        "Alpha,beta\n"
        "Gamma\n"
        "#End_Of_Ovl\n");
  }
  bool Edit(cmcCellCapsule& c, bool rx) {
    c.Cell = &cell;
    return ToneCodecs::EditTone(c, record, rx, result);
  }
  // The capsule of a popup answer with the item of cellId and row.
  cmcCellCapsule Picked(int32_t cellId, int32_t row) {
    item.CellId = cellId;
    item.Row = row;
    // The capsule points at these shared members, so a later call changes what an earlier capsule
    // refers to.
    answer.Cell = &item;
    cmcCellCapsule c;
    c.Context = &answer;
    c.InputKind = IK_Picked;
    return c;
  }

  // Must stay declared before record, whose initialiser calls image.data(); members are built in
  // declaration order.
  std::vector<uint8_t> image = std::vector<uint8_t>(8192);
  datCh record;
  cmcCellObj cell;
  cmcCellObj item;
  cmcCellCapsule answer;
  uint8_t result = CR_None;
};
}  // namespace

// Matching is by prefix, ignoring case and outer blanks, with positions counted across the lines:
// 10 fits 100.0, 103.5 and 107.2, so count and first are both 3. Blank text matches nothing and
// gives first -1.
TEST_F(ToneCodecsTest, MatchOverlayItem) {
  struct Case {
    const char* key;
    const char* text;
    int32_t count, first;
  } cases[] = {
      {"GI_AppItem_Ctcss", "10", 3, 3},   {"GI_AppItem_Ctcss", " 6 ", 2, 0},
      {"GI_AppItem_Ctcss", "67.0", 1, 0}, {"GI_AppItem_Ctcss", "67.01", 0, -1},
      {"GI_AppItem_Ctcss", "", 0, -1},    {"GI_AppItem_Ctcss", "  ", 0, -1},
      {"GI_AppItem_Ctcss", "110", 1, 6},  {"GI_Test_Items", "B", 1, 1},
      {"GI_Test_Items", "gam", 1, 2},     {"GI_Test_Items", "a", 1, 0},
  };
  for (const Case& k : cases) {
    const ToneCodecs::ItemMatch m = ToneCodecs::MatchOverlayItem(k.key, k.text);
    EXPECT_EQ(m.count, k.count) << k.text;
    EXPECT_EQ(m.first, k.first) << k.text;
  }
}

// Three octal digits win over the list, so 107 is a DTCS code while 107. finds 107.2 at index 5.
// With several matches the first is taken, as for 10, yet the single character 1 is refused.
TEST_F(ToneCodecsTest, TypedTones) {
  struct Case {
    const char* typed;
    bool changed;
    datChTone tone;
    const char* shown;
  } cases[] = {
      {"023", true, Dtcs(0x13, false), "023N"}, {"023n", true, Dtcs(0x13, false), "023N"},
      {"023I", true, Dtcs(0x13, true), "023i"}, {" 023i ", true, Dtcs(0x13, true), "023i"},
      {"777", true, Dtcs(511, false), "777N"},  {"089", false, Ctcss(1), "69.3"},
      {"0231", false, Ctcss(1), "69.3"},        {"1", false, Ctcss(1), "69.3"},
      {"10", true, Ctcss(3), "100.0"},          {"67", true, Ctcss(0), "67.0"},
      {"107", true, Dtcs(0107, false), ""},     {"107.", true, Ctcss(5), ""},
      {"x", false, Ctcss(1), "69.3"},
  };
  for (const Case& k : cases) {
    record.RxTone = Ctcss(1);
    record.TxTone = Ctcss(2);
    cmcCellCapsule c = Typed(k.typed);
    EXPECT_EQ(Edit(c, true), k.changed) << k.typed;
    ExpectTone(record.RxTone, k.tone, k.typed);
    // A refused text is replaced by that of the tone still stored.
    if (!k.changed) {
      EXPECT_EQ(c.DisplayText, k.shown) << k.typed;
    }
    EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignRight);
  }
  record.RxTone = Ctcss(1);
  cmcCellCapsule c = Typed("023I");
  Edit(c, true);
  cmcCellCapsule shown;
  Edit(shown, true);
  EXPECT_EQ(shown.DisplayText, "023i");
}

TEST_F(ToneCodecsTest, SpaceTogglesTheDtcsPolarity) {
  record.RxTone = Dtcs(0x13, false);
  cmcCellCapsule c = Key(CA_Space);
  EXPECT_TRUE(Edit(c, true));
  ExpectTone(record.RxTone, Dtcs(0x13, true), "space");
  EXPECT_EQ(c.DisplayText, "023i");
  EXPECT_EQ(result, CR_None);
  cmcCellCapsule back = Key(CA_Backspace);
  EXPECT_TRUE(Edit(back, true));
  ExpectTone(record.RxTone, Dtcs(0x13, false), "backspace");
}

// Steps follow the popup sheet down its columns: 71.9, index 2, is not on it, so 1 leads to 3, and
// the DTCS entry is passed over.
TEST_F(ToneCodecsTest, SpaceStepsThroughTheCtcssList) {
  // Column order of the list: 52 (off), 0, 1, 3, 4.
  record.RxTone = Ctcss(1);
  cmcCellCapsule c = Key(CA_Space);
  EXPECT_TRUE(Edit(c, true));
  ExpectTone(record.RxTone, Ctcss(3), "forward");
  cmcCellCapsule back = Key(CA_Backspace);
  record.RxTone = Ctcss(0);
  EXPECT_TRUE(Edit(back, true));
  ExpectTone(record.RxTone, datChTone(), "to off");
  cmcCellCapsule on = Key(CA_Space);
  EXPECT_TRUE(Edit(on, true));
  ExpectTone(record.RxTone, Ctcss(0), "from off");
}

TEST_F(ToneCodecsTest, PickingOffSwitchesTheToneOff) {
  record.RxTone = Ctcss(3);
  cmcCellCapsule c = Picked(Flex0, 52);
  EXPECT_TRUE(Edit(c, true));
  ExpectTone(record.RxTone, datChTone(), "off");
  cmcCellCapsule shown;
  Edit(shown, true);
  EXPECT_EQ(shown.DisplayText, "Off");
  cmcCellCapsule tone = Picked(Flex0, 4);
  EXPECT_TRUE(Edit(tone, true));
  ExpectTone(record.RxTone, Ctcss(4), "tone");
}

TEST_F(ToneCodecsTest, PickingTheDtcsEntryOpensTheEditorOnTheCode) {
  record.RxTone = Dtcs(0x1A5, true);
  cmcCellCapsule c = Picked(FlexDtcs, 53);
  std::vector<std::string> opened;
  c.OnEditText = [&](cmcCellCapsule& e, int flag) {
    opened.push_back(e.DisplayText + "/" + std::to_string(e.SelStart) + "/" +
                     std::to_string(e.SelLength) + "/" + std::to_string(flag));
  };
  // The pick itself changes nothing, hence false; it calls the handler with the whole text
  // selected. 0x1A5 is octal 645, and with the polarity letter that makes four characters.
  EXPECT_FALSE(Edit(c, true));
  EXPECT_EQ(opened, std::vector<std::string>{"645i/0/4/0"});
  ExpectTone(record.RxTone, Dtcs(0x1A5, true), "unchanged");
  cmcCellCapsule silent = Picked(FlexDtcs, 53);
  EXPECT_FALSE(Edit(silent, true));
}

// While both tones are on and equal, the transmit side shows an arrow and a receive edit is
// written to both. A transmit edit to another tone ends this.
TEST_F(ToneCodecsTest, TheTransmitToneFollowsWhileEqual) {
  record.RxTone = Ctcss(1);
  record.TxTone = Ctcss(1);
  cmcCellCapsule tx;
  Edit(tx, false);
  EXPECT_EQ(tx.DisplayText, "<-");
  EXPECT_EQ(cell.HAlign(), cmcCellObj::AlignCentre);
  cmcCellCapsule c = Typed("023");
  EXPECT_TRUE(Edit(c, true));
  ExpectTone(record.TxTone, Dtcs(0x13, false), "follows");
  cmcCellCapsule after;
  Edit(after, false);
  EXPECT_EQ(after.DisplayText, "<-");

  cmcCellCapsule own = Typed("10");
  EXPECT_TRUE(Edit(own, false));
  ExpectTone(record.TxTone, Ctcss(3), "transmit");
  ExpectTone(record.RxTone, Dtcs(0x13, false), "receive stays");
  cmcCellCapsule rx = Typed("67");
  Edit(rx, true);
  ExpectTone(record.TxTone, Ctcss(3), "no longer follows");
}

TEST_F(ToneCodecsTest, OffTonesAreNotShownAsFollowing) {
  cmcCellCapsule tx;
  Edit(tx, false);
  EXPECT_EQ(tx.DisplayText, "Off");
}

TEST_F(ToneCodecsTest, EnterOpensTheTonePopupAndCharactersStartTyping) {
  // Not passed to EditTone, so it must exist before the call to record the popup.
  RecordingPopupService popups;
  record.RxTone = Ctcss(4);
  cmcCellCapsule c = Key(CA_Edit);
  EXPECT_FALSE(Edit(c, true));
  EXPECT_EQ(result, CR_Popup);
  ASSERT_EQ(popups.Calls().size(), 1u);
  EXPECT_EQ(popups.Calls()[0].key, "GI_Sheet_Sel_Ctcss");
  EXPECT_EQ(popups.Calls()[0].row, 4);

  uint8_t r = CR_None;
  cmcCellCapsule typing = Key('0');
  typing.Cell = &cell;
  // Starting to type puts the character in the edit text and asks for the editor; false means that
  // no tone was stored.
  EXPECT_FALSE(ToneCodecs::EditTone(typing, record, false, r));
  EXPECT_EQ(r, CR_EditText);
  EXPECT_EQ(typing.DisplayText, "0");
  EXPECT_EQ(typing.SelStart, 1);
}

TEST_F(ToneCodecsTest, WithoutGridKeysOnlyFormat) {
  RecordingPopupService popups;
  record.RxTone = Dtcs(0x13, false);
  for (int32_t key : {int32_t(CA_Space), int32_t(CA_Edit), int32_t('0'), int32_t('x')}) {
    // No grid is set here, so even the keys that step, open the popup or start typing leave tone
    // and result alone.
    cmcCellCapsule c;
    c.Action = key;
    EXPECT_FALSE(Edit(c, true));
    EXPECT_FALSE(Edit(c, false));
  }
  EXPECT_EQ(result, CR_None);
  EXPECT_TRUE(popups.Calls().empty());
  ExpectTone(record.RxTone, Dtcs(0x13, false), "unchanged");
}
