#pragma once
#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <map>
#include <utility>

#include "ui/cuiCellPos.h"

class cuiGrid;

// The grid as assistive technology reads it: a table of all its rows and
// columns, whose children are its cells row by row, the current cell the
// focused and selected one. The cells of the fixed rows head their columns,
// those of the fixed columns their rows. Installed for every grid by
// InstallFactory; the cells' interfaces live as long as the grid's.
class cuiGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit cuiGridAccessible(cuiGrid* grid);
  ~cuiGridAccessible() override;
  cuiGridAccessible(const cuiGridAccessible&) = delete;
  cuiGridAccessible& operator=(const cuiGridAccessible&) = delete;

  // Makes Qt ask this class for the interface of every grid; once is enough.
  static void InstallFactory();
  // The child index of the cell.
  int IndexOf(cuiCellPos cell) const;

  // QAccessibleInterface
  void* interface_cast(QAccessible::InterfaceType type) override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // The sheet's cursor is the only selection: rows and columns are not.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

 private:
  cuiGrid* Grid() const;
  void ForgetCells();

  mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;  // (row, column)
};
