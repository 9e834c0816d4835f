/*
 * Both overloads end in one handler call on a copy of the opener's capsule, so the opener keeps
 * its own input; the row variant first builds the pick from local objects.
 */
#include "ui/AnswerPopupOpener.h"

#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"

namespace {
void Answer(cmcCellCapsule answer, const cuiCellHandler& handler, cmcCellCapsule& pick) {
  answer.Context = &pick;
  answer.InputKind = IK_Picked;
  answer.Action = 0;
  answer.PopupPick = 0;
  handler(answer, true);
}
}  // namespace

void AnswerPopupOpener(const cmcCellCapsule& opener, const cuiCellHandler& handler,
                       cmcCellCapsule& pick) {
  Answer(opener, handler, pick);
}

void AnswerPopupOpener(const cmcCellCapsule& opener, const cuiCellHandler& handler, int32_t row,
                       const std::string& text) {
  // The item and the pick live on this stack frame, so pointers to them hold only until the
  // handler returns.
  cmcCellObj item;
  item.CellId = Flex0;
  item.Row = row;
  cmcCellCapsule pick;
  pick.Cell = &item;
  cmcCellCapsule answer;
  answer.CopyFrom(opener);
  answer.InputText = text;
  Answer(answer, handler, pick);
}
