/*
 * Replaces a cell's text by an olive indication when the cell belongs to the model not in use.
 */
#include "memmap/ModelOnly.h"

#include "cells/CodecHelpers.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"
#include "platform/cmcCanvas.h"

bool ShownAsOtherModel(CellCall& call, ModelOnly model) {
  // Both sides are booleans: a Cps cell under Cps and an Mpt cell under Mpt compare equal.
  if (model == ModelOnly::Both || (model == ModelOnly::Cps) == call.radio.IsCps()) return false;
  ShowOliveText(call, model == ModelOnly::Cps ? "GI_AppInd_CpsOnly" : "GI_AppInd_MptOnly");
  return true;
}

void ShowOliveText(CellCall& call, const char* key) {
  ShowText(call.capsule, cmcGTex::Global().GetText(key, 0));
  if (call.capsule.Canvas) call.capsule.Canvas->SetFontColor(clRgbOlive);
}
