#pragma once
#include <QIcon>
#include <cstdint>

class QtImageList;

// The image that an overlay ImageIndex names; an empty icon outside the list.
QIcon OverlayImage(const QtImageList& images, uint32_t index);
// The image with a second image of the list (a mark) drawn over it, sharp up
// to a scale factor of 2.
QIcon OverlayImageMarked(const QtImageList& images, uint32_t index, uint32_t mark);
