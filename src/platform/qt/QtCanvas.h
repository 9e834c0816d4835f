#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <optional>

#include "platform/cmcCanvas.h"

class QPaintDevice;
class QPainter;
class QtImageList;

// cmcCanvas on a QPainter, so that the sheet window, printing and screenshots
// share one drawing path. Works on any paint device the painter was begun on
// (widget, image, printer page): fonts are measured and drawn for that device,
// so a font height in pixels is in the device's pixels. System colours come
// from the palette (the application's unless one is given).
//
// A canvas on a device without a painter only measures; that is what a sheet
// is built with outside a paint event. Its drawing calls do nothing.
class QtCanvas : public cmcCanvas {
 public:
  // images: the list DrawImage draws from; may be null (nothing is drawn).
  explicit QtCanvas(QPainter& painter, const QtImageList* images = nullptr);
  explicit QtCanvas(const QPaintDevice& device);

  void SetPalette(const QPalette& palette) { palette_ = palette; }

  void SetFont(const datFont& font) override;
  void SetFontColor(TColor color) override { font_color_ = color; }
  TColor FontColor() const override { return font_color_; }
  void SetBrushColor(TColor color) override { brush_color_ = color; }
  TColor BrushColor() const override { return brush_color_; }
  void FillRect(const datRect& rect) override;
  void FrameRect(const datRect& rect) override;
  // (x, y) is the top-left corner of the text; the background stays as it is.
  void TextOut(int32_t x, int32_t y, const std::string& text) override;
  void SetPen(TColor color, int32_t width) override;
  void Polygon(const std::vector<Point>& corners) override;
  void DrawImage(int32_t x, int32_t y, int32_t index) override;
  Extent LineExtent(const std::string& text) const override;

 private:
  void UseFont(const QFont& font);

  QPainter* painter_;
  const QPaintDevice* device_;
  const QtImageList* images_;
  QPalette palette_;
  std::optional<datFont> font_;  // the notation's font last set
  QFont qfont_;
  std::optional<QFontMetrics> metrics_;
  TColor font_color_ = clSysWindowText;
  TColor brush_color_ = clSysWindow;
  TColor pen_color_ = clRgbBlack;
  int32_t pen_width_ = 1;
};
