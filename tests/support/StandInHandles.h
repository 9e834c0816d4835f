#pragma once
#include <cstddef>

class QWidget;
class QtImageList;

// Window handles for tests without a window: the core passes them on and
// compares them but never opens them, so an address of their own will do.
class StandInHandles {
 public:
  QWidget* Widget() { return reinterpret_cast<QWidget*>(&widget_); }
  const QtImageList* Images() const { return reinterpret_cast<const QtImageList*>(&images_); }

 private:
  alignas(std::max_align_t) unsigned char widget_ = 0;
  alignas(std::max_align_t) unsigned char images_ = 0;
};
