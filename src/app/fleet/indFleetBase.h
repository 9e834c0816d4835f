#pragma once
#include <cstdint>
#include <string>

#include "app/indMain.h"
#include "app/shown/indPageReference.h"

// The base configuration of a fleet programmed from the window: a controller
// of its own, onto which the check types the rows and in which the run makes
// each radio's image the current one, so that the main window's image stays
// as it is. It starts from the main controller's current image or from a
// clone file opened as the tool opens one.
class indFleetBase {
 public:
  // The data folder, the model numbers and the frequency plan of the main
  // controller, with its current image.
  indFleetBase(const indMain& main, const std::string& frequency_plan);

  // The main controller's current image, its model and its maker mode.
  void TakeCurrentImage(const indMain& main);
  // The result code of the open (0: opened); a file that does not open is
  // reported and leaves the base as it was.
  int32_t OpenFile(const std::string& path);

  indMain& Main() { return main_; }
  // The references of the cells of the base's model, as `get` and `set` take them.
  indPageReference References();

 private:
  indMain main_;
};
