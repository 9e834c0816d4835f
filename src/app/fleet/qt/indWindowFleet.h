#pragma once
#include <memory>

class QWidget;
class indEnviron;
class indFleetWindow;
class indMain;
class indWindowCommands;

// The fleet window of the main window: File > Program Fleet opens it, made
// on first use and kept with its table when it is closed, or brings it
// forward.
class indWindowFleet {
 public:
  indWindowFleet(QWidget& window, indMain& main, indEnviron& environ, indWindowCommands& commands);
  ~indWindowFleet();
  indWindowFleet(const indWindowFleet&) = delete;
  indWindowFleet& operator=(const indWindowFleet&) = delete;

  // Null until the window was opened.
  indFleetWindow* Window() const { return fleet_.get(); }

 private:
  void Show();
  void PlaceOverWindow();

  QWidget& window_;
  indMain& main_;
  indEnviron& environ_;
  std::unique_ptr<indFleetWindow> fleet_;
};
