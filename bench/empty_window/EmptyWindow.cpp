// The start-up benchmark's yardstick: an empty Qt main window started the way
// qx48dn --show-and-end starts: shown, and ended once it is painted.
#include <QApplication>
#include <QMainWindow>

#include "platform/qt/QtPaintWatch.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Empty window");
  window.resize(720, 540);
  window.show();
  QtPaintWatch watch(window);
  return watch.WaitForPaint(5000) ? 0 : 1;
}
