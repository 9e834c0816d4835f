#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/RecordingCanvas.h"

// A canvas that keeps what a cell draws as text: the command-line tool shows a
// cell drawn in dot patterns by its codes in the escape form.
class indTextCanvas : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  void PatternText(const std::vector<uint8_t>& codes) override { pattern_ = codes; }
  // The cell's text: its pattern text in the escape form when it drew one,
  // otherwise its display text. Forgets the pattern text and the drawing.
  std::string TakeText(const std::string& display_text);

 private:
  std::optional<std::vector<uint8_t>> pattern_;
};
