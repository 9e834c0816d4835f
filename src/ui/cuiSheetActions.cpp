/*
 * Runs one user action on one cell of a sheet and carries the handler's answer back to the cursor
 * and the view. DoAction notes the cell in cell_ and then takes one of two paths: a popup list
 * answers the cell that opened it, while any other sheet hands itself to cuiActionRun::Run, which
 * works through the overrides below. Those overrides share cell_ and delay_, so DoAction sets both
 * before the run starts.
 */
#include "ui/cuiSheetActions.h"

#include <algorithm>
#include <cctype>

#include "cells/cmcCellCapsule.h"
#include "overlay/Blanks.h"
#include "ui/AnswerPopupOpener.h"
#include "ui/cuiSheetCursor.h"
#include "ui/cuiSheetModel.h"
#include "ui/cuiSheetView.h"

// The size test has to come first, because std::equal reads as many characters from b as a has.
// The characters are compared as unsigned char since std::tolower is undefined for negative
// values.
bool cuiSheetActions::SameText(const std::string& typed, const std::string& shown) {
  std::string a = typed;
  std::string b = shown;
  TrimBlanks(a);
  TrimBlanks(b);
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

cuiSheetActions::cuiSheetActions(cuiSheetModel& model, cuiSheetCursor& cursor,
                                 const cuiCellHandler& handler, cuiSheetView& view, Handles handles,
                                 cmcCellCapsule* opener)
    : model_(model),
      cursor_(cursor),
      handler_(handler),
      view_(view),
      handles_(handles),
      opener_(opener) {}

void cuiSheetActions::DoAction(cuiCellPos cell, int32_t action, int32_t pick,
                               std::optional<std::string> text) {
  cell_ = cell;
  if (cursor_.PopupMode()) {
    cmcCellCapsule capsule;
    Fill(capsule);
    capsule.SetInput(action, pick, text ? &*text : nullptr);
    // Other actions in a popup end here without an answer, and the popup stays open.
    if (capsule.Action == CA_Edit || capsule.Action == CA_Click) AnswerOpener(capsule);
    return;
  }
  // Each run starts again at the longest pause. The pauses are 30, 24, 18, 12 and 6 ms, after
  // which repetitions follow without one.
  delay_ = kFirstRepeatDelay;
  cuiActionRun::Run(*this, action, pick, text ? &*text : nullptr);
}

// A position outside the sheet gives an empty text, since Cell would end the program there. Unlike
// Fill, this leaves an open editor alone and sets no callbacks.
std::string cuiSheetActions::ShownText(cuiCellPos cell) {
  if (!model_.Contains(cell.col, cell.row)) return std::string();
  cmcCellCapsule capsule;
  capsule.Owner = handles_.grid;
  capsule.Grid = handles_.grid;
  capsule.Cell = &model_.Cell(cell.col, cell.row);
  capsule.CellRect = view_.CellRect(cell);
  capsule.Context = opener_;
  handler_(capsule, false);
  return capsule.DisplayText;
}

void cuiSheetActions::Fill(cmcCellCapsule& capsule) {
  // An editor open on this cell is closed before the capsule is filled. The callbacks set below
  // capture this object, so the capsule must not outlive it.
  if (cell_ == cursor_.Current()) view_.CloseEditor();
  capsule.Owner = handles_.grid;
  capsule.Grid = handles_.grid;
  capsule.Cell = &model_.Cell(cell_.col, cell_.row);
  capsule.CellRect = view_.CellRect(cell_);
  capsule.Images = handles_.images;
  capsule.Context = opener_;
  capsule.OnRepaint = [this](cmcCellCapsule& c, uint8_t flags) { view_.Repaint(c, flags); };
  capsule.OnEditText = [this](cmcCellCapsule& c, int flag) { OnEditText(c, flag); };
}

void cuiSheetActions::GoTo(uint32_t category, int32_t cell_id, int32_t row) {
  if (cursor_.GotoCell(category, cell_id, row)) view_.ShowCurrent(cursor_.Current());
  // The action goes on from the cursor's cell, even when no cell matched and the cursor stayed
  // where it was.
  cell_ = cursor_.Current();
}

void cuiSheetActions::Handled(uint8_t result, const cmcCellCapsule& capsule) {
  if (result != CR_EditText) return;
  cursor_.SetCurrent(cell_);
  view_.OpenEditor(cell_, capsule.DisplayText, capsule.SelStart, capsule.SelLength);
}

void cuiSheetActions::BeforeRepeat() {
  if (delay_ <= 0) return;
  view_.PauseBeforeRepeat(delay_);
  delay_ = std::max(0, delay_ - kRepeatDelayStep);
}

// The picked item answers the cell that opened the popup, through a copy of
// that cell's capsule; the popup then closes. Without an opener there is
// nobody to answer.
void cuiSheetActions::AnswerOpener(cmcCellCapsule& picked) {
  picked.Action = 0;
  if (opener_) AnswerPopupOpener(*opener_, handler_, picked);
  view_.ClosePopup();
}

void cuiSheetActions::OnEditText(cmcCellCapsule& capsule, int flag) {
  const cuiCellPos current = cursor_.Current();
  if (flag != 0 || !model_.Contains(current.col, current.row)) return;
  // Cells are compared by address, so a request from another cell with the same values is ignored.
  if (capsule.Cell != &model_.Cell(current.col, current.row)) return;
  view_.OpenEditor(current, capsule.DisplayText, capsule.SelStart, capsule.SelLength);
}
