// The start-up benchmark's yardstick: an empty Qt main window started the way
// qx48dn --show-and-end starts: shown, and ended once it is painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>

namespace {
// Notes the first paint of a widget.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& widget) { widget.installEventFilter(this); }
  bool Painted() const { return painted_; }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Empty window");
  window.resize(720, 540);
  window.show();
  PaintWatch watch(window);
  QElapsedTimer waited;
  waited.start();
  while (!watch.Painted() && waited.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 5000);
  return watch.Painted() ? 0 : 1;
}
