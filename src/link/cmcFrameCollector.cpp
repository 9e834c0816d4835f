/*
 * Cuts a byte stream into frames with one flag and one buffer, both kept between calls.
 */
#include "link/cmcFrameCollector.h"

#include "link/CloneFrames.h"

cmcFrameCollector::Event cmcFrameCollector::Take(uint8_t byte) {
  if (byte == CloneFrames::kStart) {
    frame_.AssignBytes(&byte, 1);
    collecting_ = true;
    return kNone;
  }
  if (!collecting_) return kNone;
  if (byte == CloneFrames::kEnd) {
    collecting_ = false;
    return kComplete;
  }
  // The end mark is tested first, so a frame of exactly kLongestFrame bytes still completes.
  if (frame_.Length() >= CloneFrames::kLongestFrame) {
    Clear();
    return kOverlong;
  }
  frame_.AppendByte(byte);
  return kNone;
}

void cmcFrameCollector::Clear() {
  frame_.SetLength(0);
  collecting_ = false;
}
