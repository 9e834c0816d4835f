// The start-up benchmark's second yardstick: a main window that shows text the
// way any text-showing program does (a menu bar, a tree with a few items and a
// label), started, shown and ended once painted as qx48dn --show-and-end is.
// What it takes beyond the empty window is Qt's first font and text set-up.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>

#include "platform/qt/QtPaintWatch.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Text window");
  for (const char* title : {"&File", "&Edit", "&Help"}) window.menuBar()->addMenu(title);
  QSplitter splitter;
  QTreeWidget tree;
  tree.setHeaderLabel("Pages");
  tree.header()->setStretchLastSection(true);
  for (const char* page : {"Radio", "Channels", "Groups", "Options"})
    new QTreeWidgetItem(&tree, QStringList{page});  // owned by the tree
  QLabel label("The page shown");
  splitter.addWidget(&tree);
  splitter.addWidget(&label);
  window.setCentralWidget(&splitter);
  window.resize(720, 540);
  window.show();
  QtPaintWatch watch(window);
  const bool painted = watch.WaitForPaint(5000);
  window.takeCentralWidget();
  return painted ? 0 : 1;
}
