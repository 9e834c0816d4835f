/*
 * Turns Qt's rectangles into datRect and passes them to CentreOver, whose answer places the
 * window.
 */
#include "platform/qt/QtScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/WindowGeometry.h"

namespace {
// The right and bottom edges are exclusive, so they are summed: x 10 and width 5 give right 15,
// where QRect::right() would give 14.
datRect RectOf(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
}  // namespace

datRect QtWorkArea(const QWidget* widget) {
  QScreen* screen = widget ? widget->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? RectOf(screen->availableGeometry()) : datRect{};
}

datRect QtScreenRect(const QWidget* widget) {
  if (widget->isWindow()) return RectOf(widget->frameGeometry());
  return RectOf(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

void QtCentreOver(QWidget& window, const QWidget& control) {
  const datRect placed =
      CentreOver(QtScreenRect(&window), QtScreenRect(&control), QtWorkArea(&control));
  // For a window, move() sets the corner of the frame, the same one QtScreenRect measures.
  window.move(placed.left, placed.top);
}
