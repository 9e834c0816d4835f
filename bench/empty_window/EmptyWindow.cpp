// The start-up benchmark's yardstick: an empty Qt main window started the way
// qx48dn starts in its screenshot mode: shown, painted, saved as a PNG, ended.
#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fputs("usage: qx48dn_empty_window PNG\n", stderr);
    return 64;
  }
  QMainWindow window;
  window.setWindowTitle("Empty window");
  window.resize(720, 540);
  window.show();
  QApplication::processEvents();
  return window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
