#pragma once
#include <QColor>
#include <QPalette>

#include "platform/TColor.h"

// A colour of the overlay notation as Qt draws it: RGB values as they are,
// the system colours (0x80000000 + index) from the palette's matching role.
QColor QtColorOf(TColor color, const QPalette& palette);
