#pragma once
#include <string_view>

#include "platform/cmcCanvas.h"

// Width of the widest line and the sum of the line heights, in the canvas's
// current font; lines are separated by line feeds.
cmcCanvas::Extent TextExtent(const cmcCanvas& canvas, std::string_view text);
