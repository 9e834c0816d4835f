/*
 * Moves a popup beside its opener's cell by turning the cell's rectangle into screen coordinates
 * and giving it to PlacePopup with the popup's framed size and the work area.
 */
#include "ui/qt/cuiPlacePopup.h"

#include <QWidget>

#include "cells/cmcCellCapsule.h"
#include "platform/WindowGeometry.h"
#include "platform/qt/QtScreen.h"

void PlacePopupBeside(QWidget& popup, const cmcCellCapsule& opener) {
  const QWidget* owner = opener.Owner;
  datRect cell = opener.CellRect;
  // Without an owner the rectangle is used as screen coordinates unchanged.
  if (owner) {
    const QPoint at = owner->mapToGlobal(QPoint(cell.left, cell.top));
    cell = {at.x(), at.y(), at.x() + cell.Width(), at.y() + cell.Height()};
  }
  const QSize size = popup.frameGeometry().size();
  const PopupPosition p = PlacePopup(cell, size.width(), size.height(), QtWorkArea(owner));
  popup.move(p.left, p.top);
}
