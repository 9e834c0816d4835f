/*
 * Turns drawing calls into lines of text, appended in call order. Calls other than texts hand
 * RecordShape a lambda that formats the line, which runs only when everything is recorded, while
 * texts are appended in either mode. The two colours are stored outside that choice, so they read
 * back correctly even when no line is made.
 */
#include "platform/RecordingCanvas.h"

#include <cstdio>

namespace {
std::string RectText(const datRect& r) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
  return buf;
}
std::string ColorText(TColor c) {
  char buf[16];
  // Leading zeros are kept: 0x0000FF gives "000000FF".
  std::snprintf(buf, sizeof buf, "%08X", c);
  return buf;
}
}  // namespace

void RecordingCanvas::SetFont(const datFont& font) {
  RecordShape([&] { return "Font " + font.name; });
}
void RecordingCanvas::SetFontColor(TColor color) {
  font_color_ = color;
  RecordShape([&] { return "FontColor " + ColorText(color); });
}
void RecordingCanvas::SetBrushColor(TColor color) {
  brush_color_ = color;
  RecordShape([&] { return "Brush " + ColorText(color); });
}
void RecordingCanvas::FillRect(const datRect& rect) {
  RecordShape([&] { return "Fill " + RectText(rect); });
}
void RecordingCanvas::FrameRect(const datRect& rect) {
  RecordShape([&] { return "Frame " + RectText(rect); });
}
void RecordingCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  calls_.push_back("Text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
}
void RecordingCanvas::SetPen(TColor color, int32_t width) {
  RecordShape([&] { return "Pen " + ColorText(color) + " " + std::to_string(width); });
}
void RecordingCanvas::Polygon(const std::vector<Point>& corners) {
  RecordShape([&] {
    std::string call = "Polygon";
    for (const Point& p : corners) call += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    return call;
  });
}
void RecordingCanvas::DrawImage(int32_t x, int32_t y, int32_t index) {
  RecordShape([&] {
    return "Image " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(index);
  });
}
cmcCanvas::Extent RecordingCanvas::LineExtent(const std::string& text) const {
  // Bytes are counted, not characters: "abc" gives 24 by 16, and a single two-byte UTF-8 character
  // is 16 wide.
  return {static_cast<int32_t>(text.size()) * 8, 16};
}
