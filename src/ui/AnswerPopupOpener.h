#pragma once
#include <cstdint>
#include <string>

#include "ui/cuiCellHandler.h"

class cmcCellCapsule;

// A popup's answer to the cell that opened it: a copy of the opener's capsule
// with the pick as its Context, IK_Picked as its input kind and neither an
// action nor a popup pick, handed to the handler to be stored and shown.
void AnswerPopupOpener(const cmcCellCapsule& opener, const cuiCellHandler& handler,
                       cmcCellCapsule& pick);
// The same with the item that stands for a value, Flex0 of that row, as the
// pick and the text as the input (the editors' answers, a choice typed on
// the command line).
void AnswerPopupOpener(const cmcCellCapsule& opener, const cuiCellHandler& handler, int32_t row,
                       const std::string& text);
