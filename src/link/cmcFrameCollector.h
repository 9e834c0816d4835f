#pragma once
#include <cstdint>

#include "image/cmcBuff.h"

// Collects clone frames from received bytes, one byte at a time: FE starts a
// frame anew (so a run of FE gives one leading FE), FD ends it (the FD is not
// kept), bytes outside a frame are dropped.
class cmcFrameCollector {
 public:
  enum Event {
    kNone,      // nothing complete yet
    kComplete,  // Frame() holds a whole frame until the next byte
    kOverlong,  // the frame grew beyond kLongestFrame and was dropped
  };

  Event Take(uint8_t byte);
  const cmcBuff& Frame() const { return frame_; }
  void Clear();

 private:
  cmcBuff frame_;
  bool collecting_ = false;
};
