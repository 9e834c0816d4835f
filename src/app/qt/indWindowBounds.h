#pragma once
#include "platform/datRect.h"

// Keeps a window reachable on the work area: at least 16 pixels of it stay on
// the work area at its right, bottom and left edges, and its top (the title
// bar) never lies above the work area's. Only the position changes.
datRect KeepOnWorkArea(const datRect& window, const datRect& work_area);
