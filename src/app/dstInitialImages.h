#pragma once
#include <memory>

#include "image/cmcEeprom.h"

// The models' initial images as the data folder's initial files hold them,
// read once by the tool's check of the folder and shared by the controllers
// of that run.
struct dstInitialImages {
  cmcEeprom cps;
  cmcEeprom mpt;

  cmcEeprom& Of(bool cps_model) { return cps_model ? cps : mpt; }
  const cmcEeprom& Of(bool cps_model) const { return cps_model ? cps : mpt; }
};
