#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/TColor.h"
#include "platform/datFont.h"
#include "platform/datRect.h"

// A surface that cells draw on: the screen or the printer page.
class cmcCanvas {
 public:
  struct Extent {
    int32_t width = 0;
    int32_t height = 0;
  };
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
  };
  virtual ~cmcCanvas() = default;
  virtual void SetFont(const datFont& font) = 0;
  virtual void SetFontColor(TColor color) = 0;
  virtual TColor FontColor() const = 0;
  virtual void SetBrushColor(TColor color) = 0;
  virtual TColor BrushColor() const = 0;
  virtual void FillRect(const datRect& rect) = 0;
  virtual void FrameRect(const datRect& rect) = 0;
  virtual void TextOut(int32_t x, int32_t y, const std::string& text) = 0;
  virtual void SetPen(TColor color, int32_t width) = 0;
  // Filled with the brush colour and outlined with the pen.
  virtual void Polygon(const std::vector<Point>& corners) = 0;
  // Image `index` of the image list that belongs to this surface.
  virtual void DrawImage(int32_t x, int32_t y, int32_t index) = 0;
  // The character codes that the following drawing shows as dot patterns; a
  // surface that keeps text rather than pixels takes them.
  virtual void PatternText(const std::vector<uint8_t>& codes) {}
  // Whether the surface keeps the shapes drawn on it: one that keeps only its
  // texts needs no dot patterns drawn.
  virtual bool KeepsShapes() const { return true; }
  // Width and height of one line of text in the current font.
  virtual Extent LineExtent(const std::string& text) const = 0;
};
