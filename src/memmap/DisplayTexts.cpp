#include "memmap/DisplayTexts.h"

#include "cells/TextCodecs.h"
#include "memmap/ImageFields.h"

bool EditDisplayText(CellCall& call, uint8_t* bytes, bool zeroTerminated) {
  return TextCodecs::EditPatternText(call.capsule, bytes, kDisplayTextLength,
                                     ImageAt(kUserPatterns), zeroTerminated, call.result);
}
