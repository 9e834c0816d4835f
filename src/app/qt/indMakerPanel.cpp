/*
 * Paints the maker mark in place of an existing widget's own drawing by filtering that widget's
 * paint events, as a child object that is destroyed with it.
 */
#include "app/qt/indMakerPanel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "app/indMakerMode.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

indMakerPanel::indMakerPanel(QWidget& panel) : QObject(&panel), panel_(panel) {
  panel_.installEventFilter(this);
  panel_.setFixedWidth(Width());
  panel_.update();
}

int indMakerPanel::Width() const {
  const int text = QFontMetrics(panel_.font()).horizontalAdvance(QtText(indMakerMode::PanelText()));
  return indMakerMode::PanelWidth(text);
}

bool indMakerPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &panel_ || event->type() != QEvent::Paint)
    return QObject::eventFilter(watched, event);
  QPainter painter(&panel_);
  painter.setClipRect(panel_.rect());
  QtCanvas canvas(painter);
  indMakerMode::DrawPanel(canvas, {0, 0, panel_.width(), panel_.height()});
  // True ends the event here, so the widget's own painting does not cover the mark.
  return true;
}
