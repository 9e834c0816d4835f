/*
 * Drives indUndoHistory with whole images that differ in a byte or two, so reading one byte tells
 * which state the history stands at. Start sets the first state, Record adds the state after a
 * step, and Undo and Redo return the state they move to. UndoStep and RedoStep look at the next
 * step in either direction without moving and give nullptr at the ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/edit/indUndoHistory.h"

namespace {

cmcEeprom ImageWith(uint8_t first) {
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  image.SetByte(0, first);
  return image;
}

indUndoHistory::Step StepAt(const std::string& name, int32_t row = 0) {
  return {name, {"GI_Page_Conv", CT_Conv, CL_PersConv_FreqRx, row}};
}

TEST(indUndoHistoryTest, UndoAndRedoWalkTheStatesOfTheSteps) {
  indUndoHistory history;
  history.Start(ImageWith(0));
  EXPECT_EQ(history.UndoStep(), nullptr);
  ASSERT_TRUE(history.Record(ImageWith(1), StepAt("one")));
  ASSERT_TRUE(history.Record(ImageWith(2), StepAt("two")));
  ASSERT_NE(history.UndoStep(), nullptr);
  EXPECT_EQ(history.UndoStep()->name, "two");
  EXPECT_EQ(history.Undo().GetByte(0), 1);
  EXPECT_EQ(history.UndoStep()->name, "one");
  EXPECT_EQ(history.RedoStep()->name, "two");
  EXPECT_EQ(history.Undo().GetByte(0), 0);
  EXPECT_EQ(history.UndoStep(), nullptr);
  EXPECT_EQ(history.Redo().GetByte(0), 1);
  EXPECT_EQ(history.Redo().GetByte(0), 2);
  EXPECT_EQ(history.RedoStep(), nullptr);
}

TEST(indUndoHistoryTest, AStepThatChangesNothingIsNoStep) {
  indUndoHistory history;
  history.Start(ImageWith(5));
  EXPECT_FALSE(history.Record(ImageWith(5), StepAt("same")));
  EXPECT_EQ(history.UndoStep(), nullptr);
}

TEST(indUndoHistoryTest, ANewStepDropsTheStepsUndone) {
  indUndoHistory history;
  history.Start(ImageWith(0));
  history.Record(ImageWith(1), StepAt("one"));
  history.Record(ImageWith(2), StepAt("two"));
  history.Undo();
  ASSERT_NE(history.RedoStep(), nullptr);
  // The history stands at 1 here, so 9 is recorded on top of 1: undoing "other" gives 1, and state
  // 2 is gone.
  history.Record(ImageWith(9), StepAt("other"));
  EXPECT_EQ(history.RedoStep(), nullptr);
  EXPECT_EQ(history.UndoStep()->name, "other");
  EXPECT_EQ(history.Undo().GetByte(0), 1);
}

TEST(indUndoHistoryTest, AHeldKeysRepetitionJoinsTheLastStepUnlessItWasUndone) {
  indUndoHistory history;
  history.Start(ImageWith(0));
  history.Record(ImageWith(1), StepAt("carry", 3));
  // With true as third argument the new state replaces the last step's end state: the one step now
  // leads from 0 to 2.
  EXPECT_TRUE(history.Record(ImageWith(2), StepAt("carry", 4), true));  // the row moved on
  EXPECT_EQ(history.UndoCount(), 1u);
  EXPECT_EQ(history.UndoStep()->place.row, 3);  // the step keeps its first cell
  history.Undo();
  // The history is back at 0 with no step left to join, so this repetition leads from 0 to 5.
  EXPECT_TRUE(history.Record(ImageWith(5), StepAt("carry", 3), true));  // a step of its own
  EXPECT_EQ(history.UndoCount(), 1u);
  EXPECT_EQ(history.Undo().GetByte(0), 0);
  EXPECT_EQ(history.Redo().GetByte(0), 5);
}

TEST(indUndoHistoryTest, ARebaseKeepsTheStepsAndMovesTheStateTheyStandAt) {
  indUndoHistory history;
  history.Start(ImageWith(0));
  history.Record(ImageWith(1), StepAt("one"));
  // The current state turns from 1 into 7 without a new step, so recording 7 changes nothing and a
  // redo returns to 7 instead of 1.
  history.Rebase(ImageWith(7));
  EXPECT_EQ(history.Current().GetByte(0), 7);
  EXPECT_FALSE(history.Record(ImageWith(7), StepAt("none")));
  EXPECT_EQ(history.Undo().GetByte(0), 0);
  EXPECT_EQ(history.Redo().GetByte(0), 7);
}

TEST(indUndoHistoryTest, AThousandStepsCanBeUndoneAndTheOldestFallAwayBeyond) {
  indUndoHistory history;
  cmcEeprom image = ImageWith(0);
  history.Start(image);
  const int32_t steps = static_cast<int32_t>(indUndoHistory::kStepLimit) + 5;
  for (int32_t n = 1; n <= steps; ++n) {
    // The step number is spread over bytes 1 and 2, low byte first, which keeps all the images
    // distinct: step 300 gives 0x2C and 1.
    image.SetByte(1, static_cast<uint8_t>(n & 0xFF));
    image.SetByte(2, static_cast<uint8_t>(n >> 8));
    ASSERT_TRUE(history.Record(image, StepAt("step " + std::to_string(n))));
  }
  EXPECT_EQ(history.UndoCount(), indUndoHistory::kStepLimit);
  for (size_t n = 0; n < indUndoHistory::kStepLimit; ++n) history.Undo();
  EXPECT_EQ(history.UndoStep(), nullptr);
  // Back at the state after step 5: the first five fell away.
  EXPECT_EQ(history.RedoStep()->name, "step 6");
  EXPECT_EQ(history.Current().GetByte(1), 5);
}

}  // namespace
