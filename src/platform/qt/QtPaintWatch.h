#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

// Notes the first paint of a widget. Header only: the start-up benchmark's
// empty window waits for its first paint exactly as qx48dn does, without any
// other code of the program.
class QtPaintWatch : public QObject {
 public:
  explicit QtPaintWatch(QWidget& widget) { widget.installEventFilter(this); }
  bool Painted() const { return painted_; }
  // Runs the event loop until the widget is painted or ms have passed; Painted().
  bool WaitForPaint(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (!painted_ && waited.elapsed() < ms)
      QApplication::processEvents(QEventLoop::AllEvents, ms);
    return painted_;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};
