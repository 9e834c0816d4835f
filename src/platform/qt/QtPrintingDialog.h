#pragma once
#include <QDialog>
#include <functional>
#include <memory>

#include "platform/PrintingDialog.h"

class QLabel;
class QPushButton;
class QWidget;

// The printing dialog on Qt: a small window without system buttons, centred
// over the main window, whose one button (default and cancel) cancels.
class QtPrintingDialog : public PrintingDialog {
 public:
  explicit QtPrintingDialog(QWidget* window) : window_(window) {}
  ~QtPrintingDialog() override;

  void Open(QWidget* owner, const Texts& texts, std::function<void()> cancel) override;
  void Close() override;
  // The dialog while it is open, else null.
  QDialog* Dialog() const { return dialog_.get(); }
  QPushButton* Button() const { return button_; }

 private:
  QWidget* window_;
  std::unique_ptr<QDialog> dialog_;
  QPushButton* button_ = nullptr;
};
