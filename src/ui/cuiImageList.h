#pragma once
#include <cstdint>

// The image list a sheet draws its warning marks from and hands on to popups:
// the window's list, opaque here, and the size of its images.
struct cuiImageList {
  const void* handle = nullptr;
  int32_t width = 0;
  int32_t height = 0;
};
