#pragma once
#include <QAccessibleInterface>
#include <QAccessibleTableCellInterface>
#include <QPointer>

#include "ui/cuiCellPos.h"

class cuiGrid;

// One cell of a grid as assistive technology reads it: its text as the sheet
// draws it, its warning mark as its description, the current cell focused
// and selected. A cell of the fixed rows is a column header, one of the fixed
// columns a row header. Made and kept by the grid's cuiGridAccessible.
class cuiGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  cuiGridCellAccessible(cuiGrid* grid, cuiCellPos cell);

  // QAccessibleInterface
  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;

  // QAccessibleTableCellInterface
  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return cell_.col; }
  int rowIndex() const override { return cell_.row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QAccessibleTableInterface* Table() const;

  QPointer<cuiGrid> grid_;
  cuiCellPos cell_;
};
