/*
 * Ties model, cursor and painter together for one sheet. The printer, font height and saved view
 * have to be set before Show, which reads them while building the model and then placing the
 * cursor. Cells drawn before the model is built come back as an empty Drawn.
 */
#include "ui/cuiSheetCore.h"

#include <algorithm>

cuiSheetCore::cuiSheetCore(cmcGTex& table, cuiCellHandler handler, std::string name,
                           const cmcCellCapsule* opener, int32_t initial_cell_id,
                           int32_t initial_row, std::optional<cuiImageList> images)
    : table_(table),
      name_(std::move(name)),
      initial_cell_id_(initial_cell_id),
      initial_row_(initial_row),
      images_(images),
      handler_(std::move(handler)) {
  // The copy is owned here, so the sheet does not depend on the caller's capsule object staying
  // alive.
  if (opener) opener_.emplace(*opener);
}

void cuiSheetCore::SetPrinter(int32_t dpi) {
  printing_ = true;
  // Whole-number division: 600 dpi gives scale 5, and resolutions below 240 give 1.
  print_scale_ = std::max(1, dpi / 120);
}

cuiSheetCore::Shown cuiSheetCore::Show(cmcCanvas& measure, int32_t font_percent) {
  model_.Build(table_, name_, measure, {print_scale_, printing_, font_height_, font_percent});
  // Gives the cursor its starting place first; PlaceCursor replaces it only when it finds a usable
  // cell.
  cursor_.PlaceInitial();
  Shown shown;
  PlaceCursor(shown);
  shown.grid_disabled = !cursor_.CurrentSelectable();
  return shown;
}

// A saved view wins when its cell can still take the cursor; a saved view
// that cannot is dropped, and the initial cell is not looked for either.
void cuiSheetCore::PlaceCursor(Shown& shown) {
  const SavedView& saved = saved_view_;
  if (saved.col >= 0) {
    if (!model_.Contains(saved.col, saved.row) || !model_.Selectable(saved.col, saved.row)) return;
    shown.scroll = {saved.left_col, saved.top_row};
    cursor_.SetCurrent({saved.col, saved.row});
    return;
  }
  if (initial_cell_id_ == 0) return;
  // The search runs row by row, so among duplicates the topmost, then leftmost, match wins.
  for (int32_t r = 0; r < model_.Rows(); ++r) {
    for (int32_t c = 0; c < model_.Columns(); ++c) {
      const cmcCellObj& cell = model_.Cell(c, r);
      if (cell.Selectable() && cell.CellId == initial_cell_id_ && cell.Row == initial_row_) {
        cursor_.SetCurrent({c, r});
        return;
      }
    }
  }
}

cuiCellPainter::Drawn cuiSheetCore::DrawCell(int32_t col, int32_t row, const datRect& rect,
                                             cmcCanvas& canvas,
                                             const cuiCellPainter::State& state) {
  return painter_.DrawCell(col, row, rect, canvas, state);
}
