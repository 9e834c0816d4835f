#pragma once
#include <QObject>

class QWidget;

// The status bar panel that marks the maker mode, drawn over a panel of the
// main window's status bar: maroon, with its text in white at the top.
class indMakerPanel : public QObject {
 public:
  // Takes over the drawing of panel and makes it as wide as the mark needs.
  explicit indMakerPanel(QWidget& panel);

  // 1.2 times the text's width in the panel's font.
  int Width() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& panel_;
};
