#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/clone/indCloneView.h"
#include "platform/qt/QtWindowHold.h"

class cmcGTex;

// The "Cloning" window of a read or a write: a bar of 32 segments over the
// frames moved, a line that says what runs, and for a read a Cancel button
// (Escape too). A write has no Cancel, and the line says why. While a
// transfer runs the main window takes no input.
class cuiCloneProgress : public indCloneView {
 public:
  cuiCloneProgress(QWidget& main_window, cmcGTex& table);
  ~cuiCloneProgress() override;

  void SetMainWindowEnabled(bool enabled) override;
  void ShowProgress(bool writing, std::function<void()> cancel) override;
  void ShowProgressFrames(int32_t frames, int32_t expected) override;
  void HideProgress() override;

  // The window while it shows; null otherwise.
  QWidget* Window() const { return window_.get(); }

 private:
  QWidget& main_window_;
  cmcGTex& table_;
  std::optional<QtWindowHold> hold_;  // while a transfer runs
  std::unique_ptr<QWidget> window_;
  QWidget* bar_ = nullptr;
};
