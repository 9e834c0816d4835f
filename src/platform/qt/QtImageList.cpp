/*
 * Paints one icon into a rectangle of the list's size, after checking its index.
 */
#include "platform/qt/QtImageList.h"

#include <QPainter>
#include <QRect>

void QtImageList::Draw(QPainter& painter, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  icons_[static_cast<size_t>(index)].paint(&painter, QRect(x, y, width_, height_));
}
