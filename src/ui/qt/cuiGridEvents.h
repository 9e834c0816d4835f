#pragma once
#include <QPoint>
#include <Qt>
#include <cstdint>
#include <string>

#include "platform/datRect.h"
#include "ui/cuiCellPos.h"

class QtCanvas;

// What a grid hands to its owner, the sheet: the drawing of every cell, the
// veto on cell selection, keys, characters, mouse actions and the ticks of
// its timed scroll, and what a cell reads as. Positions are in the grid's client coordinates.
class cuiGridEvents {
 public:
  // Timed-scroll directions.
  static constexpr uint8_t kScrollLeft = 0x01;
  static constexpr uint8_t kScrollRight = 0x02;
  static constexpr uint8_t kScrollUp = 0x04;
  static constexpr uint8_t kScrollDown = 0x08;

  // What assistive technology reads of a cell.
  struct Reading {
    std::string text;     // as the cell is drawn
    std::string warning;  // the words for its warning mark; empty without one
    bool selectable = false;
  };

  virtual ~cuiGridEvents() = default;
  virtual void DrawCell(cuiCellPos cell, const datRect& rect, QtCanvas& canvas) = 0;
  virtual Reading ReadCell(cuiCellPos cell) = 0;
  // Whether the grid may make the cell current.
  virtual bool SelectCell(cuiCellPos cell) = 0;
  // The grid made the cell current.
  virtual void CurrentChanged(cuiCellPos cell) = 0;
  // The user scrolled the grid (scroll bars, wheel).
  virtual void TopLeftChanged() = 0;
  // The grid's client area changed its size.
  virtual void Resized() = 0;
  // A key went down; true when it is consumed. Its characters follow as
  // KeyPress calls either way.
  virtual bool KeyDown(int key, Qt::KeyboardModifiers modifiers) = 0;
  // A character typed (its code as the platform gives it, 0 to 255).
  virtual void KeyPress(int code) = 0;
  virtual void MouseDown(Qt::MouseButton button, QPoint at) = 0;
  virtual void MouseUp(Qt::MouseButton button, QPoint at) = 0;
  virtual void MouseMove(QPoint at) = 0;
  virtual void DoubleClick(QPoint at) = 0;
  // The keyboard asks for the context menu (menu key, Shift+F10).
  virtual void ContextMenuKey() = 0;
  // One tick of the mouse held outside the grid, with the directions set.
  virtual void TimedScroll(uint8_t directions) = 0;
};
