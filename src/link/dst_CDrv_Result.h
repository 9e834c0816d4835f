#pragma once
#include <cstdint>
#include <string>

#include "image/cmcEeprom.h"
#include "image/cmcBuff.h"
#include "platform/SerialDevice.h"

// Result codes of a clone transfer: set by the driver, or by the manager's
// checks of what the driver brought.
enum CloneResultCode : uint8_t {
  CE_Ok = 0,
  CE_Cancel = 1,       // the user stopped a read; nothing is reported
  CE_Port = 2,         // the port failed to open in a mode
  CE_PortLost = 3,     // the port went away during the transfer
  CE_Timeout = 5,      // no progress within the time-out
  CE_Format = 6,       // a frame from the radio is malformed, too long or unexpected
  CE_EndCount = 7,     // the radio's end frame carries another frame count
  CE_Incomplete = 8,   // a read did not deliver every address
  CE_Address = 9,      // a data frame names an address outside the range or the image
  CE_WriteEnd = 10,    // the radio did not acknowledge the end of a write with 00
  CE_Model = 11,       // wrong model code or identification block
  CE_Verify = 12,      // the radio's memory differs from what was written
  CE_MapRev = 14,      // the radio's memory-map revision is not 5
  CE_Identity = 15,    // the image read fails the identity check
  CE_Newer = 16,       // the image read was written by a newer program
};

// What one clone transfer brought.
struct dst_CDrv_Result {
  enum Transfer : uint8_t { kInfo = 1, kRead = 2, kWrite = 3 };

  uint8_t Kind = 0;
  uint8_t Code = CE_Port;
  int32_t ModelCode = 0;  // as requested; the identification reply's after one
  int32_t ModelWord = 0;
  cmcBuff IdentBlock;     // the identification reply after the model word
  cmcEeprom Image;        // read: filled by the data frames; write: what was sent
  cmcBuff ReceivedMap;    // bit (a mod 8) of byte (a div 8) for each address a received
  // CE_Port: the device that failed to open, and why; CE_PortLost: the device.
  std::string Device;
  SerialDevice::OpenFailure PortFailure;
  // CE_Verify: the first address whose byte differs.
  int32_t FirstDifference = -1;
};
