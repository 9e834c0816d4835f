#pragma once

// What the main controller asks of the window it drives.
class indMainView {
 public:
  virtual ~indMainView() = default;
  virtual void UpdateTitle() = 0;
  // Runs the warning check and marks the tree; false when a check warns.
  virtual bool CheckWarnings() = 0;
};
