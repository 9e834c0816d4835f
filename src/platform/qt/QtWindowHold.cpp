/*
 * Ties a window's disabled state to an object's lifetime.
 */
#include "platform/qt/QtWindowHold.h"

QtWindowHold::QtWindowHold(QWidget& window) : window_(&window), focus_(window.focusWidget()) {
  window.setEnabled(false);
}

QtWindowHold::~QtWindowHold() {
  if (!window_) return;
  // Comes first: while the window is disabled, focus_->isEnabled() is false too.
  window_->setEnabled(true);
  window_->activateWindow();
  if (focus_ && focus_->window() == window_ && focus_->isEnabled()) focus_->setFocus();
}
