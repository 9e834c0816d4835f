#pragma once
#include <QDialog>
#include <QIcon>

class QLabel;
class QPushButton;
class indMain;

// The About box: the application icon, its title and maker, and a close
// button. It is not modal, but the main window is disabled while it is open.
// Typing the maker mode's access word while it has the focus enters the
// maker mode; the keys typed count on in the next About box.
class indAboutBox : public QDialog {
 public:
  // Opens the box centred over the main window and returns it; it deletes
  // itself when closed.
  static indAboutBox* Open(indMain& main, QWidget* main_window, const QIcon& icon);

  QLabel& Picture() const { return *picture_; }
  QLabel& Text() const { return *text_; }
  QPushButton& CloseButton() const { return *close_; }

 protected:
  // Letters reach the box from whichever of its controls has the focus.
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  indAboutBox(indMain& main, QWidget* main_window, const QIcon& icon);
  void Closed();

  indMain& main_;
  QLabel* picture_;
  QLabel* text_;
  QPushButton* close_;
  bool closed_ = false;
};
