#pragma once
#include <cstdint>

// Result codes of clone file loads and saves, each with its own message.
enum FileErrorCode : int32_t {
  FE_None = 0,
  FE_FileOpen = 1,    // the file cannot be opened or created
  FE_FileAccess = 2,  // a write to the file fails
  FE_Model = 3,       // the header names another model
  FE_Extra = 4,       // the header's model word or line end differs
  FE_MapRev = 5,      // the memory-map revision is refused
  FE_Format = 6,      // a malformed header or data line
  FE_Coverage = 7,    // some image byte is given by no data line
  FE_Data = 8,        // the loaded image fails its identity check
  FE_Newer = 9,       // the loaded image is newer than this program may edit
};
