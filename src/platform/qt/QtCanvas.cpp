/*
 * Draws through a QPainter with colours and pen kept here: the colour and pen setters only store
 * values, and the drawing calls turn them into Qt colours through the palette. UseFont keeps the
 * font, its metrics and the painter's font in step, so text is measured as it is drawn. Without a
 * painter the drawing calls return early and only measuring works.
 */
#include "platform/qt/QtCanvas.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include "platform/qt/QtColors.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtText.h"

namespace {
QRect QtRect(const datRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QtImageList* images)
    : painter_(&painter),
      device_(painter.device()),
      images_(images),
      palette_(QGuiApplication::palette()) {
  // Gives metrics_ a value from the start, as TextOut and LineExtent use it without a check.
  UseFont(painter.font());
}

QtCanvas::QtCanvas(const QPaintDevice& device)
    : painter_(nullptr), device_(&device), images_(nullptr), palette_(QGuiApplication::palette()) {
  UseFont(QFont());
}

void QtCanvas::UseFont(const QFont& font) {
  // A font made for the device measures and draws in the device's pixels.
  qfont_ = device_ ? QFont(font, device_) : font;
  metrics_.emplace(qfont_, device_);
  if (painter_) painter_->setFont(qfont_);
}

void QtCanvas::SetFont(const datFont& font) {
  // Comes before the early return, because SetFontColor may have changed the colour since this
  // font was last set.
  font_color_ = font.color;
  if (font_ && *font_ == font) return;  // the same font is set for cell after cell
  font_ = font;
  UseFont(QtFontOf(font));
}

void QtCanvas::FillRect(const datRect& rect) {
  if (!painter_ || rect.Width() <= 0 || rect.Height() <= 0) return;
  painter_->fillRect(QtRect(rect), QtColorOf(brush_color_, palette_));
}

// One pixel wide, in the brush colour, inside the rectangle.
void QtCanvas::FrameRect(const datRect& rect) {
  if (!painter_ || rect.Width() <= 0 || rect.Height() <= 0) return;
  const QColor c = QtColorOf(brush_color_, palette_);
  const int32_t w = rect.Width(), h = rect.Height();
  painter_->fillRect(QRect(rect.left, rect.top, w, 1), c);
  painter_->fillRect(QRect(rect.left, rect.bottom - 1, w, 1), c);
  painter_->fillRect(QRect(rect.left, rect.top, 1, h), c);
  // Right and bottom lie outside the rectangle, so the far edges are drawn one pixel back: left 10
  // and right 20 put this column at x 19.
  painter_->fillRect(QRect(rect.right - 1, rect.top, 1, h), c);
}

void QtCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  if (!painter_ || text.empty()) return;
  painter_->setPen(QtColorOf(font_color_, palette_));
  // drawText expects the baseline, so the ascent is added to the top: y 100 with an ascent of 12
  // draws at 112.
  painter_->drawText(x, y + metrics_->ascent(), QtText(text));
}

void QtCanvas::SetPen(TColor color, int32_t width) {
  pen_color_ = color;
  pen_width_ = width;
}

void QtCanvas::Polygon(const std::vector<Point>& corners) {
  if (!painter_ || corners.empty()) return;
  QPolygon polygon;
  for (const Point& p : corners) polygon << QPoint(p.x, p.y);
  // The save and restore keep this pen and brush from staying on the painter after the call.
  painter_->save();
  painter_->setPen(QPen(QtColorOf(pen_color_, palette_), pen_width_));
  painter_->setBrush(QtColorOf(brush_color_, palette_));
  painter_->drawPolygon(polygon);
  painter_->restore();
}

void QtCanvas::DrawImage(int32_t x, int32_t y, int32_t index) {
  if (painter_ && images_) images_->Draw(*painter_, x, y, index);
}

cmcCanvas::Extent QtCanvas::LineExtent(const std::string& text) const {
  // The height comes from the font alone, so an empty text has width 0 but a full line's height.
  return {metrics_->horizontalAdvance(QtText(text)), metrics_->height()};
}
