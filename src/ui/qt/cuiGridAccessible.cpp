/*
 * Presents a cuiGrid to Qt's accessibility layer as a table whose cell interfaces are made on
 * demand. cellAt is the centre: child, childAt, focusChild and the two descriptions go through it,
 * and it makes a cell at the first request and keeps only its Qt id in cells_. That map is the one
 * record of the ids, so ForgetCells must run before the map goes away. It also runs on a model
 * change, so a cell pointer must not be kept across one.
 */
#include "ui/qt/cuiGridAccessible.h"

#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiGridCellAccessible.h"

namespace {
// The grid declares no meta-object of its own: Qt asks with the class names
// of its bases, the first of them QAbstractScrollArea.
QAccessibleInterface* GridFactory(const QString&, QObject* object) {
  // Qt offers other widgets to the factory too; a null answer leaves them to the other factories.
  auto* grid = dynamic_cast<cuiGrid*>(object);
  return grid ? new cuiGridAccessible(grid)
              : nullptr;  // NOLINT(cppcoreguidelines-owning-memory): Qt's cache owns it
}
}  // namespace

cuiGridAccessible::cuiGridAccessible(cuiGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

cuiGridAccessible::~cuiGridAccessible() { ForgetCells(); }

void cuiGridAccessible::InstallFactory() {
  // The static's initialiser runs once however often this is called, so the factory is not
  // registered twice.
  static const bool installed = [] {
    QAccessible::installFactory(GridFactory);
    return true;
  }();
  (void)installed;
}

cuiGrid* cuiGridAccessible::Grid() const { return static_cast<cuiGrid*>(widget()); }

void cuiGridAccessible::ForgetCells() {
  // Deleting by id also destroys the interface. The map is cleared afterwards so that cellAt
  // cannot find a dead id.
  for (const auto& [pos, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}

int cuiGridAccessible::IndexOf(cuiCellPos cell) const {
  // Row by row, the inverse of child(): with 5 columns, row 2 and column 3 give 13, and child(13)
  // gets back 13 / 5 = 2 and 13 % 5 = 3.
  return cell.row * columnCount() + cell.col;
}

void* cuiGridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

int cuiGridAccessible::columnCount() const { return Grid()->Columns(); }
int cuiGridAccessible::rowCount() const { return Grid()->Rows(); }
int cuiGridAccessible::childCount() const { return rowCount() * columnCount(); }

QAccessibleInterface* cuiGridAccessible::child(int index) const {
  const int columns = columnCount();
  // Without columns childCount() is 0, so each index is refused here, before the division by
  // columns.
  if (index < 0 || index >= childCount()) return nullptr;
  return cellAt(index / columns, index % columns);
}

int cuiGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // Only cells already made can match. The key is (row, column) while cuiCellPos takes the column
  // first, hence the swapped members.
  for (const auto& [pos, id] : cells_)
    if (QAccessible::accessibleInterface(id) == child) return IndexOf({pos.second, pos.first});
  return -1;
}

QAccessibleInterface* cuiGridAccessible::cellAt(int row, int column) const {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
  const std::pair<int, int> key{row, column};
  auto found = cells_.find(key);
  if (found == cells_.end()) {
    // Registered with Qt, which keeps it until ForgetCells deletes it.
    auto* cell = new cuiGridCellAccessible(
        Grid(), {column, row});  // NOLINT(cppcoreguidelines-owning-memory)
    found = cells_.emplace(key, QAccessible::registerAccessibleInterface(cell)).first;
  }
  return QAccessible::accessibleInterface(found->second);
}

QAccessibleInterface* cuiGridAccessible::focusChild() const {
  // A current cell outside the grid gives null, and with it a selected cell count of 0.
  const cuiCellPos current = Grid()->Current();
  return cellAt(current.row, current.col);
}

QAccessibleInterface* cuiGridAccessible::childAt(int x, int y) const {
  // Qt passes screen coordinates, MouseCoord takes those of the viewport.
  const cuiCellPos cell = Grid()->MouseCoord(Grid()->viewport()->mapFromGlobal(QPoint(x, y)));
  return cellAt(cell.row, cell.col);
}

int cuiGridAccessible::selectedCellCount() const { return focusChild() ? 1 : 0; }

QList<QAccessibleInterface*> cuiGridAccessible::selectedCells() const {
  QAccessibleInterface* current = focusChild();
  if (!current) return {};
  return {current};
}

QString cuiGridAccessible::columnDescription(int column) const {
  QStringList lines;
  // The second bound holds when the grid has fewer rows than it has fixed ones.
  for (int row = 0; row < Grid()->FixedRows() && row < rowCount(); ++row)
    if (QAccessibleInterface* heading = cellAt(row, column))
      lines << heading->text(QAccessible::Name);
  return lines.join(QLatin1Char('\n'));
}

QString cuiGridAccessible::rowDescription(int row) const {
  QStringList labels;
  for (int column = 0; column < Grid()->FixedCols() && column < columnCount(); ++column)
    if (QAccessibleInterface* label = cellAt(row, column)) labels << label->text(QAccessible::Name);
  return labels.join(QLatin1Char(' '));
}

// Any change of the layout makes every cell new.
void cuiGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { ForgetCells(); }
