#pragma once
#include <cstdint>
#include <functional>

// What the clone manager asks of the window while a transfer runs. Without a
// view (tests, the command-line tool without a terminal) nothing is shown.
class indCloneView {
 public:
  virtual ~indCloneView() = default;
  // The main window takes no commands while a transfer runs.
  virtual void SetMainWindowEnabled(bool enabled) = 0;
  // The "Cloning" window of a read or a write. A read's window offers Cancel,
  // which calls cancel; a write's has none and says why.
  virtual void ShowProgress(bool writing, std::function<void()> cancel) = 0;
  // Frames moved of the frames expected; every 30 ms while the window shows.
  virtual void ShowProgressFrames(int32_t frames, int32_t expected) = 0;
  virtual void HideProgress() = 0;
};
