#pragma once
#include <cstdint>

#include "platform/datRect.h"

// Where windows go on the screen: every rectangle is in screen coordinates,
// and work is the desktop work area they must stay inside.

// The window's rectangle centred over the control, then moved into the work area.
datRect CentreOver(const datRect& window, const datRect& control, const datRect& work);

struct PopupPosition {
  int32_t left;
  int32_t top;
};
// Where a popup window of the given size goes beside the cell.
PopupPosition PlacePopup(const datRect& cell, int32_t width, int32_t height, const datRect& work);
