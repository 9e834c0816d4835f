/*
 * Answers accessibility questions about one cell by asking the grid anew each time; only the grid
 * pointer and the position are stored. The pointer clears itself when the grid is destroyed, and
 * the position can fall outside a grid that shrank, so the queries that read the cell test isValid
 * first. Text and state come from ReadCell, geometry from CellRect, and the header cells from the
 * table interface of the parent.
 */
#include "ui/qt/cuiGridCellAccessible.h"

#include <QWidget>
#include <QWindow>

#include "platform/qt/QtText.h"
#include "ui/qt/cuiGrid.h"

cuiGridCellAccessible::cuiGridCellAccessible(cuiGrid* grid, cuiCellPos cell)
    : grid_(grid), cell_(cell) {}

bool cuiGridCellAccessible::isValid() const {
  // Only the upper bounds are tested: cuiGridAccessible::cellAt makes no cell for a negative
  // position.
  return grid_ && cell_.col < grid_->Columns() && cell_.row < grid_->Rows();
}

QWindow* cuiGridCellAccessible::window() const {
  return grid_ ? grid_->window()->windowHandle() : nullptr;
}

void* cuiGridCellAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast to the exact base matters, because the caller gets a void pointer and the two bases
  // lie at different addresses.
  if (type == QAccessible::TableCellInterface)
    return static_cast<QAccessibleTableCellInterface*>(this);
  return nullptr;
}

QAccessibleInterface* cuiGridCellAccessible::parent() const {
  // Qt keeps one interface per object, so this finds the grid's existing table instead of making
  // another.
  return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
}

QAccessibleTableInterface* cuiGridCellAccessible::Table() const {
  QAccessibleInterface* table = parent();
  return table ? table->tableInterface() : nullptr;
}

QString cuiGridCellAccessible::text(QAccessible::Text type) const {
  if (!isValid()) return {};
  const cuiGridEvents::Reading reading = grid_->ReadCell(cell_);
  if (type == QAccessible::Name) return QtText(reading.text);
  if (type == QAccessible::Description) return QtText(reading.warning);
  return {};
}

QRect cuiGridCellAccessible::rect() const {
  if (!isValid()) return {};
  const datRect r = grid_->CellRect(cell_);
  // A cell without a visible area reports an empty rectangle, not a screen position.
  if (r.Width() <= 0 || r.Height() <= 0) return {};
  const QPoint top_left = grid_->viewport()->mapToGlobal(QPoint(r.left, r.top));
  return {top_left, QSize(r.Width(), r.Height())};
}

QAccessible::Role cuiGridCellAccessible::role() const {
  if (!isValid()) return QAccessible::Cell;
  // Rows are tested first: with one fixed row and one fixed column, the corner cell (0, 0) is a
  // column header.
  if (cell_.row < grid_->FixedRows()) return QAccessible::ColumnHeader;
  if (cell_.col < grid_->FixedCols()) return QAccessible::RowHeader;
  return QAccessible::Cell;
}

QAccessible::State cuiGridCellAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  const bool current = isSelected();
  const cuiGridEvents::Reading reading = grid_->ReadCell(cell_);
  state.focusable = reading.selectable;
  state.selectable = reading.selectable;
  state.selected = current;
  // The current cell stays selected while the keyboard focus is elsewhere, but is focused only
  // when the grid itself has it.
  state.focused = current && grid_->hasFocus();
  state.readOnly = !reading.selectable;
  const datRect r = grid_->CellRect(cell_);
  state.invisible = r.Width() <= 0 || r.Height() <= 0;
  state.offscreen = state.invisible;
  return state;
}

bool cuiGridCellAccessible::isSelected() const { return isValid() && grid_->Current() == cell_; }

QList<QAccessibleInterface*> cuiGridCellAccessible::columnHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  QAccessibleTableInterface* table = Table();
  // A destroyed grid gives a null table, so this test must come before grid_ is used. A cell that
  // is itself a column header has none above it.
  if (!table || cell_.row < grid_->FixedRows()) return headers;
  for (int row = 0; row < grid_->FixedRows(); ++row) headers << table->cellAt(row, cell_.col);
  return headers;
}

QList<QAccessibleInterface*> cuiGridCellAccessible::rowHeaderCells() const {
  QList<QAccessibleInterface*> headers;
  QAccessibleTableInterface* table = Table();
  if (!table || cell_.col < grid_->FixedCols()) return headers;
  for (int col = 0; col < grid_->FixedCols(); ++col) headers << table->cellAt(cell_.row, col);
  return headers;
}
