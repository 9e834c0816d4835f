#pragma once
#include <functional>
#include <string>

class QWidget;

// The small window that runs while pages print, with a button that cancels.
class PrintingDialog {
 public:
  struct Texts {
    std::string caption;
    std::string label;
    std::string button;
  };
  virtual ~PrintingDialog() = default;
  // Shows the dialog over owner; its button calls cancel.
  virtual void Open(QWidget* owner, const Texts& texts, std::function<void()> cancel) = 0;
  virtual void Close() = 0;
};
