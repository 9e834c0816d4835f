#pragma once
#include <QFont>

#include "platform/datFont.h"

// A font of the overlay notation as a Qt font. The height is in pixels of
// the device drawn on (negative: character height; positive: cell height,
// taken as the same); the size in points counts where the notation changed
// only the size, which leaves the default height in place. The character
// set is Qt's business.
QFont QtFontOf(const datFont& font);
