#pragma once
#include <QPointer>
#include <QWidget>

// Holds a window disabled while a window of its own (an editor, a box, a
// progress window) works in its place. Disabling a window takes the keyboard
// focus from its controls, so the control that had it is remembered: when the
// hold ends the window is enabled, activated, and that control (if it is
// still there) has the focus again.
class QtWindowHold {
 public:
  explicit QtWindowHold(QWidget& window);
  ~QtWindowHold();
  QtWindowHold(const QtWindowHold&) = delete;
  QtWindowHold& operator=(const QtWindowHold&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};
