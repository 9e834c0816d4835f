#pragma once
#include "image/cmcEeprom.h"

// The initial image of a model variant, read from the project's data folder.
cmcEeprom InitialImage(bool cps);
