/*
 * Turns the cell calls of a user's action into one named step of the undo history. ActionStarts
 * makes the present image the base and notes the cell, the kind and the joining; ActionEnded
 * compares the image with that base and records a step or just takes the image over. Changes of
 * the whole image go through BeginWholeStep and RecordWholeStep instead.
 */
#include "app/edit/indUserSteps.h"

#include "app/indMain.h"
#include "app/indMainView.h"
#include "app/indPageIndex.h"
#include "cells/CellIds.h"
#include "cells/CellNameTable.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"

namespace {
const char kStepNames[] = "GI_AppInd_UndoStep";
const char kRowNames[] = "GI_AppInd_UndoRow";

// The cells bound to the memory image; commands change it only through the
// file and history operations, which keep the history themselves.
bool IsSettingCell(int32_t cell) {
  // Relies on the ids of the bound cells lying in one run between these two; a change made through
  // a cell outside it gets no step.
  return cell >= CL_Person_OwnPrefix && cell <= CL_Maker_PSave_OnTimer2;
}

bool IsListCategory(uint32_t category) {
  return category != CT_Null && category != CT_PopupMenu && category < CT_None;
}

// A column heading in a step's name: on one line, without a last line that
// only gives the unit the column is shown in.
std::string NameOfHeading(const std::string& heading) {
  const size_t last = heading.rfind('\n');
  if (last == std::string::npos) return heading;
  cmcGTex& texts = cmcGTex::Global();
  const std::string unit = heading.substr(last + 1);
  // The list of units ends at a line starting with '#', the loop's only other way out. With "W" in
  // the list, "Power\nW" becomes "Power"; a last line that is no unit stays in the name.
  for (int32_t n = 0;; ++n) {
    const std::string line = texts.GetText("GI_AppInd_HeadingUnits", n);
    if (!line.empty() && line[0] == '#') break;
    if (line == unit) return cuiSheetTable::OneLine(heading.substr(0, last));
  }
  return cuiSheetTable::OneLine(heading);
}

// The name for a cell found on no page, in the form Category.Cell[3]; an id outside the name table
// appears as its number.
std::string CellName(uint32_t category, int32_t cell, int32_t row) {
  std::string name = cell >= 0 && cell < kCellCount ? kCellNames[cell] : std::to_string(cell);
  if (category < CT_None && category != CT_Null)
    name = std::string(kCategoryNames[category]) + "." + name;
  return IsListCategory(category) ? name + "[" + std::to_string(row) + "]" : name;
}
}  // namespace

indUserSteps::Kind indUserSteps::KindOf(int32_t action, int32_t pick) {
  // The popup picks are tested first, as they settle the kind whatever the action is.
  if (pick == CL_PMenu_Clear) return Kind::Clear;
  if (pick == CL_PMenu_TxInh) return Kind::TxInhibit;
  switch (action) {
    case CA_Delete:
      return Kind::Delete;
    case CA_Insert:
      return Kind::Insert;
    case CA_CarryUp:
      return Kind::CarryUp;
    case CA_CarryDown:
      return Kind::CarryDown;
    case CA_Paste:
      return Kind::Paste;
    default:
      return Kind::Value;
  }
}

void indUserSteps::ActionStarts(const cmcCellCapsule& capsule) {
  // Further calls of a step already begun leave its cell and kind as they are.
  if (begun_ || !recording_) return;
  // Changes made since the last step go into the base here, or they would be undone together with
  // this step.
  history_.Rebase(main_.Radio.CurrentImage);
  const cmcCellObj& cell = *capsule.Cell;
  const Kind kind =
      capsule.InputKind != IK_None ? Kind::Value : KindOf(capsule.Action, capsule.PopupPick);
  begun_ = Begun{cell.Category, cell.CellId, cell.Row, kind, join_next_};
  join_next_ = false;
}

void indUserSteps::ActionEnded(const cmcCellCapsule& capsule) {
  // A repetition still to come belongs to the same step, so the step stays open.
  if (!begun_ || capsule.RepeatAction != 0) return;
  const Begun begun = *begun_;
  begun_.reset();
  if (IsSettingCell(begun.cell) && !history_.Current().Equals(main_.Radio.CurrentImage))
    history_.Record(main_.Radio.CurrentImage, StepOf(begun), begun.join);
  else
    history_.Rebase(main_.Radio.CurrentImage);
}

void indUserSteps::BeginWholeStep() {
  // Within a begun step the base is already set; moving it would lose what the step has changed so
  // far.
  if (!begun_ && recording_) history_.Rebase(main_.Radio.CurrentImage);
}

void indUserSteps::RecordWholeStep(WholeStep kind, const std::string& page,
                                   const indUndoHistory::Place& place) {
  if (!recording_) return;
  const std::string format = cmcGTex::Global().GetText(kStepNames, static_cast<int32_t>(kind));
  history_.Record(main_.Radio.CurrentImage, {FillPlaces(format, {page}), place});
}

indUndoHistory::Step indUserSteps::StepOf(const Begun& begun) const {
  const indMainView* view = main_.View();
  const std::string shown = view ? view->ShownPage() : std::string();
  const auto found = main_.PageIndex().Find(begun.category, begun.cell, begun.row, shown);
  // The empty place marks a step with no page to show.
  if (!found) return {CellName(begun.category, begun.cell, begun.row), {}};
  const cuiSheetTable& table = found->page->Table();
  const cuiCellPos pos = found->pos;
  cmcGTex& texts = cmcGTex::Global();
  std::string row = table.RowLabel(pos.col, pos.row);
  if (!row.empty() && begun.category < CT_None)
    row = FillPlaces(texts.GetText(kRowNames, static_cast<int32_t>(begun.category)), {row});
  const std::string heading = NameOfHeading(table.Heading(pos.col));
  // Heading "RX frequency" and row "channel 3" give "RX frequency, channel 3"; when one is empty,
  // the other stands without a comma.
  std::string where = heading.empty() || row.empty() ? heading + row : heading + ", " + row;
  // A row operation concerns the whole row, so the column's heading is left out.
  if (begun.kind != Kind::Value && IsListCategory(begun.category) && !row.empty()) where = row;
  if (where.empty()) where = found->page->node.caption;
  const std::string format = texts.GetText(kStepNames, static_cast<int32_t>(begun.kind));
  return {FillPlaces(format, {where}),
          {found->page->node.sheet, begun.category, begun.cell, begun.row}};
}
