/*
 * Checks how typed system messages and user-drawn characters reach the memory image and the
 * screen. Text goes through a cell's handler into a 12-byte slot, which the tests read back from
 * the image. Drawings are checked through a recording canvas that yields its calls as strings. A
 * message can hold the code of a user character, so its drawing also depends on the pattern
 * records that the character editor writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "memmap/AreaCellTest.h"
#include "platform/RecordingCanvas.h"

namespace {

constexpr int32_t kMessages = 0x1135;  // 51 slots of 12 bytes
constexpr int32_t kSlots = 51;
constexpr int32_t kUserPatterns = 0xE0;

class MessageCellsTest : public AreaCellTest {
 protected:
  MessageCellsTest() { UseOverlay("#GI_AppInd_CpsOnly\nCPS only\n#End_Of_Ovl\n"); }

  std::vector<uint8_t> Slot(int32_t slot) {
    const uint8_t* at = At(kMessages + 12 * slot);
    return {at, at + 12};
  }

  // The drawing calls of a cell 22 pixels high: one pixel per dot, the first
  // character's top-left dot at 4,1.
  std::vector<std::string> Drawing(int32_t cell) {
    RecordingCanvas canvas;
    cmcCellCapsule capsule = CapsuleOf(CT_Null, cell);
    capsule.Canvas = &canvas;
    capsule.CellRect = {0, 0, 200, 22};
    Handle(capsule);
    return canvas.Calls();
  }
};

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(MessageCellsTest, EscapedUserCharacterIsStoredAsItsCodeAndDrawnWithItsPattern) {
  TypeInto(CT_Null, CL_SysMes_OK, 0, "%10OK");
  // The escape %10 becomes the single byte 0x10, so five typed characters take three bytes and
  // zeros fill the other nine.
  EXPECT_EQ(Slot(3), (std::vector<uint8_t>{0x10, 'O', 'K', 0, 0, 0, 0, 0, 0, 0, 0, 0}));

  EXPECT_FALSE(Has(Drawing(CL_SysMes_OK), "Fill 4,1,5,2"));
  cmcCellCapsule edited = CapsuleOf(CT_CEdit, CL_Pcg, 0);
  edited.InputKind = IK_Picked;
  edited.InputText = "1" + std::string(151, '0');  // the top-left dot
  Handle(edited);
  EXPECT_TRUE(Has(Drawing(CL_SysMes_OK), "Fill 4,1,5,2"));
}

TEST_F(MessageCellsTest, TwelveCharacterMessageFillsItsSlotWithoutAZero) {
  // Slot 4 lies right behind the slot under test. Its x bytes would show a terminator or a
  // thirteenth character written past the end.
  std::memset(At(kMessages + 12 * 4), 'x', 12);
  TypeInto(CT_Null, CL_SysMes_OK, 0, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(Slot(3),
            (std::vector<uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'}));
  EXPECT_EQ(Slot(4), std::vector<uint8_t>(12, 'x'));
}

TEST_F(MessageCellsTest, EveryMessageCellHasASlotOfItsOwnAndTheOpeningTextAndSpareSlotsStay) {
  // The killed-message cell stores nothing unless this is set, and the loop would then miss its
  // slot.
  radio.ModelIsCps = 1;
  std::memset(At(kMessages), 'x', 12 * kSlots);
  std::set<int32_t> written;
  for (int32_t cell = CL_SysMes_Aborted; cell <= CL_SysMes_US_Scrambler; ++cell) {
    TypeInto(CT_Null, cell, 0, "A");
    int32_t changed = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
      // A slot counts once, when its first byte has turned from x to A. A cell that shared an
      // earlier cell's slot would leave the count at 0.
      if (Slot(slot)[0] != 'A' || written.count(slot)) continue;
      written.insert(slot);
      ++changed;
      EXPECT_EQ(Slot(slot)[1], 0) << cell;
    }
    EXPECT_EQ(changed, 1) << cell;
  }
  EXPECT_EQ(written.size(), 48u);
  for (int32_t spare : {0, 18, 21}) EXPECT_EQ(Slot(spare), std::vector<uint8_t>(12, 'x')) << spare;
}

TEST_F(MessageCellsTest, KilledMessageBelongsToCps) {
  radio.ModelIsCps = 0;
  TypeInto(CT_Null, CL_SysMes_Killed_Cps, 0, "GONE");
  EXPECT_EQ(Slot(1), std::vector<uint8_t>(12, 0));
  const std::vector<std::string> calls = Drawing(CL_SysMes_Killed_Cps);
  EXPECT_EQ(DrawCell(CT_Null, CL_SysMes_Killed_Cps).capsule.DisplayText, "CPS only");
  EXPECT_TRUE(Has(calls, "FontColor 00008080"));

  radio.ModelIsCps = 1;
  TypeInto(CT_Null, CL_SysMes_Killed_Cps, 0, "GONE");
  EXPECT_EQ(Slot(1)[3], 'E');
}

TEST_F(MessageCellsTest, UserCharacterTakesTheEditorsDots) {
  cmcCellCapsule answer = CapsuleOf(CT_CEdit, CL_Pcg, 2);
  answer.InputKind = IK_Picked;
  // Index 9 of the 152 dots is set and lands as bit 0x40 of byte 2. The 0xFF fill proves that the
  // rest of the record is cleared and the next record left alone.
  answer.InputText = std::string(8, '0') + "01" + std::string(142, '0');
  std::memset(At(kUserPatterns + 22 * 2), 0xFF, 2 * 22);
  Handle(answer);
  const uint8_t* record = At(kUserPatterns + 22 * 2);
  std::vector<uint8_t> expected(22, 0);
  expected[2] = 0x40;
  EXPECT_EQ(std::vector<uint8_t>(record, record + 22), expected);
  EXPECT_EQ(At(kUserPatterns + 22 * 3)[0], 0xFF);
}

}  // namespace
