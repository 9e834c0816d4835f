#pragma once
#include <cstdint>
#include <string>

#include "platform/datRect.h"
#include "ui/cuiCellPos.h"

class cmcCellCapsule;

// What a sheet's actions ask of the window that shows the sheet. The
// command-line tool and the tests implement it without a window.
class cuiSheetView {
 public:
  virtual ~cuiSheetView() = default;
  // The cell's rectangle in grid coordinates.
  virtual datRect CellRect(cuiCellPos cell) const = 0;
  // Closes the in-place editor, delivering its text first (what selecting
  // the current cell again does).
  virtual void CloseEditor() = 0;
  // The sheet moved its current cell (to follow a go-to request).
  virtual void ShowCurrent(cuiCellPos cell) = 0;
  virtual void OpenEditor(cuiCellPos cell, const std::string& text, int32_t sel_start,
                          int32_t sel_length) = 0;
  // The handler asks for cells to be redrawn (cuiSheetModel::RepaintCells).
  virtual void Repaint(const cmcCellCapsule& capsule, uint8_t flags) = 0;
  // Before a repeated action: draw pending repaints at once, then wait.
  virtual void PauseBeforeRepeat(int32_t ms) = 0;
  // A popup list has answered its opener: hide its window.
  virtual void ClosePopup() = 0;
};
