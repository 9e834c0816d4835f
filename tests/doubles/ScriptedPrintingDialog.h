/*
 * Stands in for the printing dialog by keeping the cancel callback from Open until a test presses
 * the button.
 */
#pragma once
#include <functional>
#include <vector>

#include "platform/PrintingDialog.h"

// Records the printing dialog's openings; Press() is its button.
class ScriptedPrintingDialog : public PrintingDialog {
 public:
  void Open(QWidget* owner, const Texts& texts, std::function<void()> cancel) override {
    opened.push_back(texts);
    cancel_ = std::move(cancel);
    open = true;
  }
  void Close() override { open = false; }
  void Press() {
    // After Close the callback is still stored, but a press does nothing.
    if (open && cancel_) cancel_();
  }

  std::vector<Texts> opened;
  bool open = false;

 private:
  std::function<void()> cancel_;
};
