/*
 * Edits a display text in place, handing the codec the user character table of the same image.
 */
#include "memmap/DisplayTexts.h"

#include "cells/TextCodecs.h"
#include "memmap/indEditedRadio.h"

bool EditDisplayText(CellCall& call, uint8_t* bytes, bool zeroTerminated) {
  return TextCodecs::EditPatternText(call.capsule, bytes, kDisplayTextLength,
                                     call.radio.Table(kUserCharacters), zeroTerminated,
                                     call.result);
}
