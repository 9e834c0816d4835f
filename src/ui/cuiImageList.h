#pragma once
#include <cstdint>

// The size of the images of the list a sheet draws its warning marks from.
struct cuiImageList {
  int32_t width = 0;
  int32_t height = 0;
};
