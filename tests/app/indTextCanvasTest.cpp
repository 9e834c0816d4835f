/*
 * Passes a pattern text through TextCodecs::EditPatternText with an indTextCanvas on the capsule;
 * the text lands on the canvas, so DisplayText stays empty.
 */
#include <gtest/gtest.h>

#include "app/shown/indTextCanvas.h"
#include "cells/TextCodecs.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "support/TestPlatform.h"

namespace {

TEST(TextCanvasTest, APatternTextIsTakenInTheEscapeForm) {
  // The bytes 0x10 and 0xC4 become %10 and %C4, the percent sign doubles, and the trailing blanks
  // drop.
  uint8_t text[8] = {'C', 'H', 0x10, '%', 0xC4, ' ', ' ', ' '};
  uint8_t patterns[16 * 22] = {};
  cmcCellObj cell;
  cmcCellCapsule capsule;
  indTextCanvas canvas;
  capsule.Cell = &cell;
  capsule.Canvas = &canvas;
  capsule.CellRect = {0, 0, 200, 20};
  uint8_t result = CR_None;
  TextCodecs::EditPatternText(capsule, text, 8, patterns, false, result);
  EXPECT_EQ(capsule.DisplayText, "");
  EXPECT_EQ(canvas.TakeText(capsule.DisplayText), "CH%10%%%C4");
  EXPECT_EQ(canvas.TakeText("plain"), "plain");  // taken once
}

}  // namespace
