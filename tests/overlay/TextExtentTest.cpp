/*
 * Measures texts on a canvas with fixed metrics, so that each extent follows from counting bytes
 * and lines.
 */
#include <gtest/gtest.h>

#include "overlay/TextExtent.h"
#include "platform/RecordingCanvas.h"

namespace {

TEST(TextExtentTest, TextExtentTakesTheWidestLineAndSumsTheHeights) {
  RecordingCanvas canvas;  // 8 pixels a byte, 16 a line
  // A trailing line feed opens another, empty line: "abc\n" is 3 * 8 = 24 wide and 2 * 16 = 32
  // high.
  const struct {
    const char* text;
    int32_t width;
    int32_t height;
  } cases[] = {
      {"ab\nabcd\nc", 32, 48},
      {"", 0, 16},
      {"abc\n", 24, 32},
  };
  for (const auto& c : cases) {
    const cmcCanvas::Extent e = TextExtent(canvas, c.text);
    EXPECT_EQ(e.width, c.width) << c.text;
    EXPECT_EQ(e.height, c.height) << c.text;
  }
}

}  // namespace
