#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/datRect.h"

// The dot grid of the character editor without its window: the pattern on
// screen, the pattern without the pending stroke and the stroke itself, the
// pen, box and shift tools under the left and right mouse buttons, and the
// geometry of the grid and its preview. Dot (c, r) is byte c + r * columns.
class cuiCEditDots {
 public:
  enum class Tool { Pen, Box, Shift };
  // Mouse buttons, as bits.
  static constexpr uint8_t kLeft = 1;
  static constexpr uint8_t kRight = 2;
  static constexpr int32_t kPreviewDot = 4;

  // dots: columns * rows values 0 or 1, row by row.
  cuiCEditDots(int32_t dot_size, int32_t columns, int32_t rows, const std::vector<uint8_t>& dots);

  // Called for every dot whose shown value changes.
  void SetOnDot(std::function<void(int32_t c, int32_t r)> on_dot) { on_dot_ = std::move(on_dot); }

  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  // The rectangle of a dot in the grid box: one-pixel gaps, two-pixel margin.
  datRect DotRect(int32_t c, int32_t r) const;
  // The grid box's frame: from (0, 0) to a pixel beyond the last dot.
  datRect Frame() const;
  // The dot under a point of the grid box, inside or not.
  struct Hit {
    int32_t col;
    int32_t row;
    bool inside;
  };
  Hit HitTest(int32_t x, int32_t y) const;
  // The dot's 4 x 4 square in a preview box of this size, the pattern centred.
  datRect PreviewRect(int32_t c, int32_t r, int32_t width, int32_t height) const;

  // The mouse on the grid box: which button went down or up, and the
  // buttons held (kLeft, kRight) at that moment.
  void ButtonDown(int32_t x, int32_t y, uint8_t button, uint8_t held);
  void Move(int32_t x, int32_t y, uint8_t held);
  void ButtonUp(int32_t x, int32_t y, uint8_t held);

  Tool CurrentTool() const { return tool_; }
  void SetTool(Tool tool) { tool_ = tool; }
  // Every dot cleared.
  void Clear();
  // The pending stroke becomes part of the pattern.
  void CommitStroke();
  // The pattern as the editor answers it: '0' or '1' per dot, row by row.
  std::string Answer();

  uint8_t Shown(int32_t c, int32_t r) const { return shown_[Index(c, r)]; }

 private:
  enum class Mode { Set, Clear, Replace };
  size_t Index(int32_t c, int32_t r) const {
    return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
  }
  void Stroke(int32_t x, int32_t y);
  void Redraw();

  int32_t dot_size_;
  int32_t columns_;
  int32_t rows_;
  std::vector<uint8_t> shown_;
  std::vector<uint8_t> base_;
  std::vector<uint8_t> stroke_;
  uint8_t buttons_ = 0;
  Mode mode_ = Mode::Set;
  Tool tool_ = Tool::Pen;
  int32_t anchor_col_ = 0;
  int32_t anchor_row_ = 0;
  std::function<void(int32_t, int32_t)> on_dot_;
};
