#pragma once
#include <cstdint>

#include "memmap/CellCall.h"

// The model variant that a cell belongs to.
enum class ModelOnly : uint8_t { Both, Cps, Mpt };

// Under the other model, a cell of one model shows that model's indication
// ("GI_AppInd_CpsOnly" or "GI_AppInd_MptOnly") in olive and ignores every
// action. True when the cell was shown so and its binding must do nothing.
bool ShownAsOtherModel(CellCall& call, ModelOnly model);

// Line 0 of an overlay indication as the cell's text, drawn in olive.
void ShowOliveText(CellCall& call, const char* key);
