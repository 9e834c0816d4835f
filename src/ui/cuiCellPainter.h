#pragma once
#include <cstdint>
#include <string>

#include "cells/cmcCellCapsule.h"
#include "platform/TColor.h"
#include "platform/datRect.h"
#include "ui/cuiCellHandler.h"

class cmcCanvas;
class cmcCellObj;
class cuiSheetCursor;
class cuiSheetModel;
struct cuiImageList;

// Draws the cells of a sheet, on screen or on the printer page (when the
// sheet was built for a printer).
class cuiCellPainter {
 public:
  struct State {
    bool focused = false;  // the grid has the keyboard focus
    bool editor_visible = false;
  };
  struct Drawn {
    const cmcCellObj* cell = nullptr;  // the cell drawn: the left end of a joined run
    std::string text;
    bool warning = false;
    bool redraw_right = false;  // the Tail cell to the right is to be drawn again
  };

  static constexpr int32_t kWarningImage = 5;
  static constexpr TColor kPrintGrey = 0x606060u;

  // images may be null: then no warning mark is drawn.
  cuiCellPainter(cuiSheetModel& model, const cuiSheetCursor& cursor, const cuiCellHandler& handler,
                 const cuiImageList* images);

  Drawn DrawCell(int32_t col, int32_t row, const datRect& rect, cmcCanvas& canvas,
                 const State& state);

 private:
  bool Highlighted(int32_t col, int32_t row, const cmcCellObj& cell) const;
  TColor Background(const cmcCellObj& cell, bool highlighted, bool active,
                    const State& state) const;
  void DrawUnderline(const cmcCellObj& cell, const datRect& rect, cmcCanvas& canvas) const;
  std::string TextOf(cmcCellObj& cell, const datRect& text_rect, cmcCanvas& canvas);
  // Draws the lines and returns where the last one ends.
  int32_t DrawText(const cmcCellObj& cell, const std::string& text, const datRect& text_rect,
                   cmcCanvas& canvas) const;
  void DrawWarning(const cmcCellObj& cell, const datRect& rect, int32_t text_end,
                   cmcCanvas& canvas) const;
  void DrawCross(int32_t x, int32_t bottom, int32_t w, cmcCanvas& canvas) const;

  cuiSheetModel& model_;
  const cuiSheetCursor& cursor_;
  const cuiCellHandler& handler_;
  const cuiImageList* images_;
  cmcCellCapsule capsule_;  // reused for every cell drawn
};
