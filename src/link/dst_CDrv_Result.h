#pragma once
#include <cstdint>
#include <string>

#include "image/cmcBuff.h"
#include "image/cmcEeprom.h"
#include "link/CloneResult.h"
#include "platform/SerialDevice.h"

// What one clone transfer brought.
struct dst_CDrv_Result {
  enum Transfer : uint8_t { kInfo = 1, kRead = 2, kWrite = 3 };

  uint8_t Kind = 0;
  CloneResult Code = CloneResult::Port;
  int32_t ModelCode = 0;  // as requested; the identification reply's after one
  int32_t ModelWord = 0;
  cmcBuff IdentBlock;   // the identification reply after the model word
  cmcEeprom Image;      // read: filled by the data frames; write: what was sent
  cmcBuff ReceivedMap;  // bit (a mod 8) of byte (a div 8) for each address a received
  // Port: the device that failed to open, and why; PortLost: the device.
  std::string Device;
  SerialDevice::OpenFailure PortFailure;
  // Verify: the first address whose byte differs.
  int32_t FirstDifference = -1;
};
