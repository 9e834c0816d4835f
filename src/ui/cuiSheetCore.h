#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "cells/cmcCellCapsule.h"
#include "ui/cuiCellHandler.h"
#include "ui/cuiCellPainter.h"
#include "ui/cuiImageList.h"
#include "ui/cuiSheetCursor.h"
#include "ui/cuiSheetModel.h"

class cmcCanvas;
class cmcGTex;

// A sheet without its window: built from the overlay, it keeps the current
// cell and draws its cells. The window's sheet, printing and the command-line
// tool each hold one; actions run through a cuiSheetActions on its parts.
class cuiSheetCore {
 public:
  struct SavedView {
    int32_t col = -1;  // -1: none
    int32_t row = -1;
    int32_t left_col = -1;
    int32_t top_row = -1;
  };
  struct Shown {
    cuiSheetCursor::Scroll scroll;  // applied after the current cell
    bool grid_disabled = false;     // no selectable cell to stand on
  };

  // handler: what evaluates the cells (an indActiveCell on the edited radio);
  // opener: the capsule of the cell that opened this sheet (copied), if any;
  // images may be absent (no warning marks).
  cuiSheetCore(cmcGTex& table, cuiCellHandler handler, std::string name,
               const cmcCellCapsule* opener, int32_t initial_cell_id, int32_t initial_row,
               std::optional<cuiImageList> images = std::nullopt);
  cuiSheetCore(const cuiSheetCore&) = delete;
  cuiSheetCore& operator=(const cuiSheetCore&) = delete;
  void SetPopupMode(bool on) { cursor_.SetPopupMode(on); }
  // Builds for a printer of this vertical resolution in dots per inch.
  void SetPrinter(int32_t dpi);
  void SetFontHeight(int32_t height) { font_height_ = height; }
  void SetSavedView(const SavedView& view) { saved_view_ = view; }

  // Builds the sheet (font_percent: the user's font-size percentage) and
  // places the current cell. `measure` is the printer's canvas or the grid's.
  Shown Show(cmcCanvas& measure, int32_t font_percent);

  cuiCellPainter::Drawn DrawCell(int32_t col, int32_t row, const datRect& rect, cmcCanvas& canvas,
                                 const cuiCellPainter::State& state = {});

  const std::string& Name() const { return name_; }
  cuiSheetModel& Model() { return model_; }
  const cuiSheetModel& Model() const { return model_; }
  cuiSheetCursor& Cursor() { return cursor_; }
  const cuiSheetCursor& Cursor() const { return cursor_; }
  const cuiCellHandler& Handler() const { return handler_; }
  cmcCellCapsule* Opener() { return opener_ ? &*opener_ : nullptr; }
  const std::optional<cuiImageList>& Images() const { return images_; }

 private:
  void PlaceCursor(Shown& shown);

  cmcGTex& table_;
  std::string name_;
  std::optional<cmcCellCapsule> opener_;
  int32_t initial_cell_id_;
  int32_t initial_row_;
  std::optional<cuiImageList> images_;
  int32_t print_scale_ = 1;
  bool printing_ = false;
  int32_t font_height_ = 0;
  SavedView saved_view_;
  cuiSheetModel model_;
  cuiSheetCursor cursor_{model_};
  cuiCellHandler handler_;
  cuiCellPainter painter_{model_, cursor_, handler_, images_ ? &*images_ : nullptr};
};
