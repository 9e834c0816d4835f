/*
 * Resets a capsule, loads it with user input and finds the place of a popup near its cell.
 */
#include "cells/cmcCellCapsule.h"

void cmcCellCapsule::Clear() { *this = cmcCellCapsule(); }

cmcCellCapsule::Position cmcCellCapsule::PlacePopup(const datRect& cell, int32_t width,
                                                    int32_t height, const datRect& work) {
  const int32_t x = cell.left;
  const int32_t y = cell.top;
  int32_t top = y + cell.Height();
  bool overlapping = false;
  if (top + height > work.bottom) {
    // The space above is no larger than the popup, so it is pushed up over the cell and, at the
    // right edge, moved to the cell's left if there is room.
    if (height >= y - work.top) {
      top = work.bottom - height;
      overlapping = true;
    } else {
      top = y - height;
    }
  }
  int32_t left = x + 8;
  if (left + width > work.right) {
    left = work.right - width;
    if (overlapping && width < x - work.left) left = x - width;
  }
  return {left, top};
}

void cmcCellCapsule::SetInput(int32_t action, int32_t pick, const std::string* text) {
  Action = text ? 0 : action;
  PopupPick = pick;
  if (!text) return;
  InputKind = IK_Typed;
  InputText = *text;
}
