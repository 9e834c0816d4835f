/*
 * Makes icons from the images of an overlay list, alone or with a mark drawn on top.
 */
#include "ui/qt/OverlayImages.h"

#include <QPainter>
#include <QPixmap>

#include "platform/qt/QtImageList.h"

QIcon OverlayImage(const QtImageList& images, uint32_t index) {
  return index < static_cast<uint32_t>(images.Count()) ? images.Icon(static_cast<int>(index))
                                                       : QIcon();
}

QIcon OverlayImageMarked(const QtImageList& images, uint32_t index, uint32_t mark) {
  const QRect area(0, 0, images.Width(), images.Height());
  const QIcon base = OverlayImage(images, index);
  const QIcon over = OverlayImage(images, mark);
  QIcon marked;
  // One pixmap for each scale: a 16 x 16 image gets 32 x 32 pixels at ratio 2, while area still
  // measures 16 x 16 for the painter.
  for (qreal ratio : {1.0, 2.0}) {
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined content, so it is cleared before the images are drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    base.paint(&painter, area);
    over.paint(&painter, area);
    painter.end();
    marked.addPixmap(picture);
  }
  return marked;
}
