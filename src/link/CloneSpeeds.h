#pragma once
#include <cstdint>
#include <string>

// The two line speeds of a transfer and how the driver is set up for each.
struct CloneSpeed {
  const char* mode;        // the transfer's line mode
  const char* other_mode;  // the mode the speed-change frame is sent in
  uint8_t asked[2];        // the speed-change frame's two characters
  int32_t request_preamble;
  int32_t data_preamble;
};

const CloneSpeed& CloneSpeedOf(bool high);

// The speed script for the driver: open the port at the other speed, tell the
// radio to use this one.
std::string SpeedScript(const CloneSpeed& speed, int32_t model_code);
