/*
 * Holds the line modes, speed-change characters and preamble lengths of the two speeds, and writes
 * the script that cmcCloneDrv runs before it opens the port for the transfer itself.
 */
#include "link/CloneSpeeds.h"

#include <cstdio>

namespace {
const CloneSpeed kHigh = {"38400,N,8,1", "9600,N,8,1", {0x30, 0x39}, 48, 12};
const CloneSpeed kNormal = {"9600,N,8,1", "38400,N,8,1", {0x32, 0x37}, 12, 0};
}  // namespace

const CloneSpeed& CloneSpeedOf(bool high) { return high ? kHigh : kNormal; }

std::string SpeedScript(const CloneSpeed& speed, int32_t model_code) {
  char text[160];
  std::snprintf(text, sizeof text,
                "(%s)FEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFEFE EEEF E8 %04X%04X 01 %02X%02X FD",
                speed.other_mode, static_cast<unsigned>(model_code & 0xFFFF), 0u, speed.asked[0],
                speed.asked[1]);
  return text;
}
