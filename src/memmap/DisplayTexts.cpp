#include "memmap/DisplayTexts.h"

#include "cells/TextCodecs.h"
#include "memmap/indEditedRadio.h"
#include "platform/cmcCanvas.h"

uint8_t* UserPatterns(CellCall& call) {
  const cmcCellCapsule& c = call.capsule;
  const bool used = c.Grid || c.InputKind != IK_None || (c.Canvas && c.Canvas->KeepsShapes());
  if (used) return call.radio.Table(kUserCharacters);
  return call.radio.ImageAccessing({}) + kUserCharacters.offset;
}

bool EditDisplayText(CellCall& call, uint8_t* bytes, bool zeroTerminated) {
  return TextCodecs::EditPatternText(call.capsule, bytes, kDisplayTextLength, UserPatterns(call),
                                     zeroTerminated, call.result);
}
