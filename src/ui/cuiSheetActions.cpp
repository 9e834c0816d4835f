/*
 * Each action travels in a fresh capsule: RunOnce fills it, passes it to the handler and applies
 * what comes back, first a go-to request, then the editor, then a repetition. DoAction loops while
 * the handler names a further action. In popup mode the handler is not run on the picked item; the
 * pick goes to the opener instead.
 */
#include "ui/cuiSheetActions.h"

#include <algorithm>

#include "cells/cmcCellCapsule.h"
#include "ui/AnswerPopupOpener.h"
#include "ui/cuiSheetCursor.h"
#include "ui/cuiSheetModel.h"
#include "ui/cuiSheetView.h"

cuiSheetActions::cuiSheetActions(cuiSheetModel& model, cuiSheetCursor& cursor,
                                 const cuiCellHandler& handler, cuiSheetView& view,
                                 Handles handles, cmcCellCapsule* opener)
    : model_(model),
      cursor_(cursor),
      handler_(handler),
      view_(view),
      handles_(handles),
      opener_(opener) {}

void cuiSheetActions::DoAction(cuiCellPos cell, int32_t action, int32_t pick,
                               std::optional<std::string> text) {
  // The pauses shrink as 30, 24, 18, 12 and 6 ms; later repetitions follow without one.
  int32_t delay = kFirstRepeatDelay;
  while (RunOnce(cell, action, pick, text)) {
    // A repetition carries the repeated action alone: a context-menu pick
    // left in it would be turned into its action again on the moved cell.
    pick = 0;
    if (delay > 0) {
      view_.PauseBeforeRepeat(delay);
      delay = std::max(0, delay - kRepeatDelayStep);
    }
  }
}

bool cuiSheetActions::RunOnce(cuiCellPos& cell, int32_t& action, int32_t pick,
                              std::optional<std::string>& text) {
  cmcCellCapsule capsule;
  if (cell == cursor_.Current()) view_.CloseEditor();
  Fill(capsule, cell);
  capsule.SetInput(action, pick, text ? &*text : nullptr);
  // Typed text is input for the first run only; a repetition must not store it again.
  text.reset();
  if (cursor_.PopupMode()) {
    // Other actions leave the popup open and unanswered.
    if (capsule.Action == CA_Edit || capsule.Action == CA_Click) AnswerOpener(capsule);
    return false;
  }
  const uint8_t result = handler_(capsule, true);
  if (capsule.GotoRequest) {
    if (cursor_.GotoCell(capsule.GotoCategory, static_cast<int32_t>(capsule.GotoCellId),
                         capsule.GotoRow))
      view_.ShowCurrent(cursor_.Current());
    // cell refers to DoAction's variable, so the editor below and the next repetition work on the
    // cell reached.
    cell = cursor_.Current();
  }
  if (result == CR_EditText) {
    cursor_.SetCurrent(cell);
    view_.OpenEditor(cell, capsule.DisplayText, capsule.SelStart, capsule.SelLength);
  }
  action = static_cast<int32_t>(capsule.RepeatAction);
  return action != 0;
}

void cuiSheetActions::Fill(cmcCellCapsule& capsule, cuiCellPos cell) {
  capsule.Owner = handles_.grid;
  capsule.Grid = handles_.grid;
  capsule.Cell = &model_.Cell(cell.col, cell.row);
  capsule.CellRect = view_.CellRect(cell);
  capsule.Images = handles_.images;
  capsule.Context = opener_;
  // Both callbacks capture this, so they must not be called after this object is gone.
  capsule.OnRepaint = [this](cmcCellCapsule& c, uint8_t flags) { view_.Repaint(c, flags); };
  capsule.OnEditText = [this](cmcCellCapsule& c, int flag) { OnEditText(c, flag); };
}

// The picked item answers the cell that opened the popup, through a copy of
// that cell's capsule; the popup then closes. Without an opener there is
// nobody to answer.
void cuiSheetActions::AnswerOpener(cmcCellCapsule& picked) {
  // The picked capsule becomes the answer's Context, and AnswerPopupOpener clears the action of
  // the answer alone, so this one is cleared here.
  picked.Action = 0;
  if (opener_) AnswerPopupOpener(*opener_, handler_, picked);
  view_.ClosePopup();
}

void cuiSheetActions::OnEditText(cmcCellCapsule& capsule, int flag) {
  const cuiCellPos current = cursor_.Current();
  // The bounds test has to precede the cell lookup below, which then rejects requests from a
  // capsule of another cell.
  if (flag != 0 || !model_.Contains(current.col, current.row)) return;
  if (capsule.Cell != &model_.Cell(current.col, current.row)) return;
  view_.OpenEditor(current, capsule.DisplayText, capsule.SelStart, capsule.SelLength);
}
