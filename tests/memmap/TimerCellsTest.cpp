/*
 * Checks how the timer and counter cells convert between the number a user sees and the number
 * stored in the image. Most tests are tables: a field is written with a start value, one input is
 * run through its cell, and the field is read back at its full width. Together they fix the rules
 * of editing: typed numbers are limited to the range, keys step and wrap around at its ends, and
 * drawing changes nothing. Further tests cover the fields with a scale, a special text or a list
 * of their own.
 */
#include <gtest/gtest.h>

#include "memmap/AreaCellTest.h"
#include "memmap/InitialImageTest.h"

namespace {

class TimerCellsTest : public AreaCellTest {
 protected:
  // The Cps and Mpt step lists have different texts for the same values, so the shown text tells
  // which of them was used.
  TimerCellsTest() {
    UseOverlay("#GI_AppInd_CLIM_NoLimit\nNo limit\n" +
               ChoiceList("GI_Sheet_Sel_CLIME", {{0, "Not limited"}, {1, "Limited"}}) +
               ChoiceList("GI_Sheet_Sel_TSCLIM", {{0, "Off"}, {1, "On"}}) +
               ChoiceList("GI_Sheet_Sel_StepCLIM_Cps", {{0, "Cps step 0"}, {1, "Cps step 1"}}) +
               ChoiceList("GI_Sheet_Sel_StepCLIM_Mpt", {{0, "Mpt step 0"}, {1, "Mpt step 1"}}) +
               "#End_Of_Ovl\n");
  }
};

// What the user does to a cell: types a text, presses a key, or nothing (the
// cell is drawn).
struct Input {
  // Takes precedence over key. Null means that no text was typed, whereas an empty string still
  // counts as typing.
  const char* typed = nullptr;
  int32_t key = 0;
};

// Returns a new capsule for each case, so no result of an earlier run is carried into the next
// one.
cmcCellCapsule CapsuleFor(const Input& input) {
  if (input.typed) return Typed(input.typed);
  if (input.key) return Key(input.key);
  return cmcCellCapsule();
}

const Input kDraw = {};
Input TypedIn(const char* text) { return {text, 0}; }
Input Pressed(int32_t key) { return {nullptr, key}; }

// The field at offset is bytes wide. It holds stored before the input and must hold expected after
// it.
struct FieldCase {
  int32_t cell;
  int32_t offset;
  int bytes;
  uint32_t stored;
  Input input;
  uint32_t expected;
};

}  // namespace

// The fields hold milliseconds and the user edits seconds. Drawing keeps the 1500 as it is, while
// typing 2 replaces it by 2000. Typed values are limited first to the range (500 becomes 120
// seconds) and to the step where there is one (7 becomes 5). A key past the top starts again at
// the bottom, as from 320 to 0.
TEST_F(TimerCellsTest, TimersAreEditedInWholeSeconds) {
  const FieldCase cases[] = {
      {CL_TE_TA, 0x103C, 4, 1500, kDraw, 1500},  // the remainder stays
      {CL_TE_TA, 0x103C, 4, 1500, TypedIn("2"), 2000},
      {CL_TE_TB, 0x10A6, 4, 0, Pressed(CA_Space), 1000},
      {CL_TE_TC, 0x10AA, 4, 0, TypedIn("500"), 120000},
      {CL_TE_TGI, 0x1040, 4, 5000, TypedIn("0"), 1000},  // 1 to 15
      {CL_TE_TI, 0x10AE, 4, 0, TypedIn("60"), 60000},
      {CL_TE_TJ, 0x105F, 2, 0, TypedIn("60"), 60000},       // 16 bits
      {CL_TE_TL, 0x1026, 4, 0, TypedIn("7"), 5000},         // steps of 5
      {CL_TE_TL, 0x1026, 4, 320000, Pressed(CA_Space), 0},  // round past the top
      {CL_TE_TN, 0x1044, 4, 0, TypedIn("11"), 10000},
      {CL_TE_TP, 0x10B2, 2, 2000, Pressed(CA_Backspace), 1000},
      {CL_TE_TS, 0x106A, 4, 0, TypedIn("3"), 3000},
      {CL_TE_TT, 0x1048, 4, 0, TypedIn("45"), 45000},
      {CL_TE_TW, 0x104C, 4, 0, TypedIn("61"), 60000},
      {CL_TE_CLIM, 0x1050, 4, 0, TypedIn("3600"), 3599000},
  };
  for (const FieldCase& t : cases) {
    Write(t.offset, t.bytes, t.stored);
    // A guard right behind the field. If the two-byte timer at 0x105F were written as four bytes,
    // this byte would be overwritten.
    At(t.offset + t.bytes)[0] = 0xA5;
    cmcCellCapsule capsule = CapsuleFor(t.input);
    Run(capsule, t.cell);
    EXPECT_EQ(Read(t.offset, t.bytes), t.expected) << "cell " << t.cell;
    EXPECT_EQ(At(t.offset + t.bytes)[0], 0xA5) << "cell " << t.cell;
  }
}

// Seconds are cut, not rounded: 59999 ms shows 59, although it is only 1 ms short of 60.
TEST_F(TimerCellsTest, TimerShowsTruncatedSeconds) {
  Write(0x103C, 4, 1500);
  EXPECT_EQ(Shown(CL_TE_TA), "1");
  Write(0x105F, 2, 59999);
  EXPECT_EQ(Shown(CL_TE_TJ), "59");
}

// The text depends on the stored milliseconds, not on the seconds shown: 500 ms shows "0", and
// only a stored 0 shows "No limit".
TEST_F(TimerCellsTest, CallLengthLimitZeroMeansNoLimit) {
  Write(0x1050, 4, 0);
  EXPECT_EQ(Shown(CL_TE_CLIM), "No limit");
  // The editor opens with the plain number, because the text "No limit" could not be edited as
  // one.
  cmcCellCapsule enter = Key(CA_Edit);
  EXPECT_EQ(Run(enter, CL_TE_CLIM), CR_EditText);
  EXPECT_EQ(enter.DisplayText, "0");
  Write(0x1050, 4, 500);  // under a second, but not zero
  EXPECT_EQ(Shown(CL_TE_CLIM), "0");
  cmcCellCapsule typed = Typed("0");
  Run(typed, CL_TE_CLIM);
  EXPECT_EQ(typed.DisplayText, "No limit");
}

// 100 on the screen is 10667 in the image, about 106.67 for each unit. The 5333 stored for 50
// converts back to slightly less than 50, so the display has to round; cutting would show 49. An
// entry of 101 is limited to 100.
TEST_F(TimerCellsTest, TimerTHIsScaled) {
  Write(0x1024, 2, 10667);
  EXPECT_EQ(Shown(CL_TE_TH), "100");
  cmcCellCapsule typed = Typed("50");
  Run(typed, CL_TE_TH);
  EXPECT_EQ(Read(0x1024, 2), 5333u);
  EXPECT_EQ(Shown(CL_TE_TH), "50");
  cmcCellCapsule over = Typed("101");
  Run(over, CL_TE_TH);
  EXPECT_EQ(Read(0x1024, 2), 10667u);
}

TEST_F(TimerCellsTest, CounterNTTakesASecondStepWhenTheFirstStoresNothingNew) {
  const FieldCase cases[] = {
      {CL_TE_NT, 0x106E, 2, 100, Pressed(CA_Space), 101},      // 120 -> 121 -> 101
      {CL_TE_NT, 0x106E, 2, 103, Pressed(CA_Backspace), 102},  // 124 -> 123 -> 103, -> 122
      {CL_TE_NT, 0x106E, 2, 104, Pressed(CA_Space), 105},      // 125 -> 126
      {CL_TE_NT, 0x106E, 2, 100, TypedIn("121"), 101},
      {CL_TE_NT, 0x106E, 2, 100, TypedIn("5000"), 1030},  // 1236 at most
      {CL_TE_NT, 0x106E, 2, 100, kDraw, 100},
  };
  for (const FieldCase& t : cases) {
    Write(t.offset, t.bytes, t.stored);
    cmcCellCapsule capsule = CapsuleFor(t.input);
    Run(capsule, t.cell);
    EXPECT_EQ(Read(t.offset, t.bytes), t.expected) << "stored " << t.stored;
  }
  Write(0x106E, 2, 100);
  EXPECT_EQ(Shown(CL_TE_NT), "120");
}

// Typing and stepping treat the ends differently: a typed 0 or 300 stops at the nearest limit,
// while a key goes round, from 64 to 1 or from 0 back to 255. The lower limit is not the same for
// all: some counters start at 1, others accept 0.
TEST_F(TimerCellsTest, CountersAreLimitedToTheirRange) {
  const FieldCase cases[] = {
      {CL_TE_ND1, 0x10B4, 1, 5, TypedIn("0"), 1},
      {CL_TE_ND2, 0x10B5, 1, 5, TypedIn("10"), 9},
      {CL_TE_NC1, 0x1064, 1, 0, TypedIn("300"), 255},
      {CL_TE_NC2, 0x1065, 1, 0, Pressed(CA_Backspace), 255},
      {CL_TE_NE, 0x10B6, 1, 64, Pressed(CA_Space), 1},
      {CL_TE_NI, 0x10B7, 1, 0, TypedIn("64"), 64},
      {CL_TE_NR, 0x10B8, 1, 0, TypedIn("65"), 64},
      {CL_TE_NS, 0x102A, 1, 0, TypedIn("11"), 10},
      {CL_TE_NV, 0x1063, 1, 0, TypedIn("17"), 16},
      {CL_TE_NW, 0x10B9, 1, 0, TypedIn("0"), 1},
      {CL_TE_NX1, 0x1066, 1, 0, TypedIn("7"), 7},
      {CL_TE_NX2, 0x1067, 1, 0, TypedIn("8"), 8},
      {CL_TE_NZ1, 0x1068, 1, 0, TypedIn("9"), 9},
      {CL_TE_NZ2, 0x1069, 1, 0, TypedIn("10"), 10},
      {CL_TE_NPON, 0x1059, 1, 0, TypedIn("6"), 5},
      {CL_TE_NPOFF, 0x105A, 1, 5, Pressed(CA_Space), 1},
  };
  for (const FieldCase& t : cases) {
    Write(t.offset, t.bytes, t.stored);
    cmcCellCapsule capsule = CapsuleFor(t.input);
    Run(capsule, t.cell);
    EXPECT_EQ(Read(t.offset, t.bytes), t.expected) << "cell " << t.cell;
  }
}

// Reading all four bytes as 1 also proves that the upper ones are written as 0.
TEST_F(TimerCellsTest, EmergencyLimitChoiceIsWrittenAsThirtyTwoBits) {
  Write(0x1054, 4, 0);
  EXPECT_EQ(Shown(CL_TE_CLIME), "Not limited");
  cmcCellCapsule space = Key(CA_Space);
  Run(space, CL_TE_CLIME);
  EXPECT_EQ(Read(0x1054, 4), 1u);
  EXPECT_EQ(Shown(CL_TE_CLIME), "Limited");
}

// Only bit 7 belongs to the cell. 0x05 must become 0x85, with the low bits kept.
TEST_F(TimerCellsTest, TimeslotLimitIsBitSeven) {
  At(0x10CA)[0] = 0x05;
  EXPECT_EQ(Shown(CL_TE_TSCLIM), "Off");
  cmcCellCapsule space = Key(CA_Space);
  Run(space, CL_TE_TSCLIM);
  EXPECT_EQ(At(0x10CA)[0], 0x85);
  EXPECT_EQ(Shown(CL_TE_TSCLIM), "On");
}

// The stored byte stays 1 while the model changes, so the list has to be chosen at each draw.
TEST_F(TimerCellsTest, LimitStepListFollowsTheModel) {
  At(0x1058)[0] = 1;
  radio.ModelIsCps = 1;
  EXPECT_EQ(Shown(CL_TE_STEPCLIM), "Cps step 1");
  radio.ModelIsCps = 0;
  EXPECT_EQ(Shown(CL_TE_STEPCLIM), "Mpt step 1");
  cmcCellCapsule space = Key(CA_Space);
  // The list has two entries, so a step on from 1 wraps to 0.
  Run(space, CL_TE_STEPCLIM);
  EXPECT_EQ(At(0x1058)[0], 0);
}

namespace {
class TimerInitialImageTest : public InitialImageTest {};
}  // namespace

TEST_F(TimerInitialImageTest, EveryCellShowsTheInitialImageWithTheProjectOverlay) {
  // Both models are run, since the limit step cell draws from a different list on each.
  for (uint8_t cps : {1, 0}) {
    radio.ModelIsCps = cps;
    UseProjectFiles();
    EXPECT_EQ(CellsShownEmpty(CellBindingTable::TimerCells()), std::vector<int32_t>{}) << int(cps);
  }
}
