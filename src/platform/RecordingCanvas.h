#pragma once
#include <string>
#include <vector>

#include "platform/cmcCanvas.h"

// Records every drawing call as a line of text; for tests. Text is measured as
// 8 pixels a byte and 16 pixels a line.
class RecordingCanvas : public cmcCanvas {
 public:
  // What is recorded: every call, or only the texts drawn (for those who
  // read what cells show, not how: a dot-pattern text is thousands of fills).
  enum class Records { kEverything, kTexts };

  explicit RecordingCanvas(Records records = Records::kEverything) : records_(records) {}

  void SetFont(const datFont& font) override;
  void SetFontColor(TColor color) override;
  TColor FontColor() const override { return font_color_; }
  void SetBrushColor(TColor color) override;
  TColor BrushColor() const override { return brush_color_; }
  void FillRect(const datRect& rect) override;
  void FrameRect(const datRect& rect) override;
  void TextOut(int32_t x, int32_t y, const std::string& text) override;
  void SetPen(TColor color, int32_t width) override;
  void Polygon(const std::vector<Point>& corners) override;
  void DrawImage(int32_t x, int32_t y, int32_t index) override;
  Extent LineExtent(const std::string& text) const override;
  bool KeepsShapes() const override { return records_ == Records::kEverything; }

  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

 private:
  // Appends the call's line, which make formats, unless only texts are recorded.
  template <typename Make>
  void RecordShape(Make make) {
    if (records_ == Records::kEverything) calls_.push_back(make());
  }

  Records records_;
  std::vector<std::string> calls_;
  TColor font_color_ = clSysWindowText;
  TColor brush_color_ = clSysWindow;
};
