/*
 * Lays a CSV table over grid columns 1 onward and keeps column 0 for state text. Text comes in
 * through SetCsv or PasteText, both putting it cell by cell with Fill, and goes out through Csv,
 * which also lists the grid row behind each line written. With that list a caller turns the line
 * of a problem into a row for Mark or SetState. Mark adds to the state text already there, so
 * ClearMarks has to run before a new check.
 */
#include "app/fleet/qt/indFleetGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "app/exchange/cmcCsv.h"
#include "app/fleet/qt/FleetText.h"
#include "platform/Platform.h"
#include "platform/TextClipboard.h"

namespace {
constexpr int kFirstColumns = 4;  // name, serial and two cells
constexpr int kFirstRows = 6;
constexpr int kStateWidth = 240;
const QColor kRefusedColor(255, 200, 200);
const QColor kWarnedColor(255, 240, 180);
const QColor kHeadingColor(230, 230, 230);
}  // namespace

indFleetGrid::indFleetGrid(QWidget* parent) : QTableWidget(kFirstRows, kFirstColumns + 1, parent) {
  setObjectName("FleetTable");
  horizontalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(verticalHeader()->minimumSectionSize() + 4);
  // Typing into the last row adds another below it. Fill raises filling_ so that its own changes
  // do not add rows halfway through a table.
  connect(this, &QTableWidget::itemChanged, this, [this] {
    if (!filling_) KeepEmptyRow();
  });
  // The one heading every table has, to type the others beside.
  Fill(kHeadingRow, kStateColumn + 1, "name");
  ClearMarks();
  FitColumns();
}

void indFleetGrid::SetCsv(const std::string& text) {
  const cmcCsv::Table table = cmcCsv::Read(text);
  // Shrinking the grid drops only the cells outside the new size, so the old texts inside it are
  // cleared first. This also empties the state heading, which ClearMarks writes again below.
  clearContents();
  setRowCount(kFirstRows);
  setColumnCount(kFirstColumns + 1);
  setCurrentCell(kHeadingRow, kStateColumn + 1);
  for (size_t r = 0; r < table.records.size(); ++r)
    for (size_t c = 0; c < table.records[r].fields.size(); ++c)
      Fill(static_cast<int>(r), static_cast<int>(c) + 1, table.records[r].fields[c]);
  KeepEmptyRow();
  ClearMarks();
  FitColumns();
}

void indFleetGrid::PasteText(const std::string& text) {
  const cmcCsv::Table table = cmcCsv::Read(text);
  // Without a current cell both indexes are -1 and the text goes to row 0, column 1. The state
  // column is never pasted into: from a current cell at row 2, column 0, a block of two by two
  // fills rows 2 and 3, columns 1 and 2.
  const int top = std::max(currentRow(), 0);
  const int left = std::max(currentColumn(), kStateColumn + 1);
  for (size_t r = 0; r < table.records.size(); ++r)
    for (size_t c = 0; c < table.records[r].fields.size(); ++c)
      Fill(top + static_cast<int>(r), left + static_cast<int>(c), table.records[r].fields[c]);
  KeepEmptyRow();
  FitColumns();
}

void indFleetGrid::FitColumns() {
  resizeColumnsToContents();
  // Set after the resize, which would otherwise fit this column to its texts too.
  setColumnWidth(kStateColumn, kStateWidth);
}

void indFleetGrid::SetEditable(bool editable) {
  setEditTriggers(editable ? edit_triggers_ : QAbstractItemView::NoEditTriggers);
}

bool indFleetGrid::IsEditable() const {
  return editTriggers() != QAbstractItemView::NoEditTriggers;
}

void indFleetGrid::Fill(int row, int column, const std::string& text) {
  filling_ = true;
  if (row >= rowCount()) setRowCount(row + 1);
  if (column >= columnCount()) setColumnCount(column + 1);
  setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
  filling_ = false;
}

bool indFleetGrid::RowFilled(int row) const {
  for (int c = kStateColumn + 1; c < columnCount(); ++c)
    if (item(row, c) && !item(row, c)->text().isEmpty()) return true;
  return false;
}

void indFleetGrid::KeepEmptyRow() {
  if (RowFilled(rowCount() - 1)) setRowCount(rowCount() + 1);
}

std::string indFleetGrid::Csv(std::vector<int>& row_of_line) const {
  // The columns up to the last heading: the table has no field without one.
  int width = 0;
  for (int c = kStateColumn + 1; c < columnCount(); ++c)
    if (item(kHeadingRow, c) && !item(kHeadingRow, c)->text().isEmpty()) width = c;
  std::vector<std::vector<std::string>> records;
  row_of_line.clear();
  for (int r = 0; r < rowCount(); ++r) {
    if (!RowFilled(r)) continue;
    std::vector<std::string> fields;
    for (int c = kStateColumn + 1; c <= std::max(width, kStateColumn + 1); ++c)
      fields.push_back(item(r, c) ? item(r, c)->text().toStdString() : std::string());
    records.push_back(std::move(fields));
    const std::string written = cmcCsv::Write({records.back()});
    row_of_line.push_back(r);
    // A field with line ends takes more than one line.
    for (char ch : written.substr(0, written.size() - 2))
      if (ch == '\n') row_of_line.push_back(-1);
  }
  return cmcCsv::Write(records);
}

int indFleetGrid::RadioRows() const {
  int rows = 0;
  for (int r = kHeadingRow + 1; r < rowCount(); ++r)
    if (RowFilled(r)) ++rows;
  return rows;
}

QTableWidgetItem& indFleetGrid::At(int row, int column) {
  if (!item(row, column)) {
    filling_ = true;
    auto* made = new QTableWidgetItem;
    // Enabled alone: a state can be neither selected nor edited by the user.
    if (column == kStateColumn) made->setFlags(Qt::ItemIsEnabled);
    setItem(row, column, made);
    filling_ = false;
  }
  return *item(row, column);
}

void indFleetGrid::ClearMarks() {
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      const QColor color = r == kHeadingRow ? kHeadingColor : QColor(Qt::white);
      Tint(r, c, color, QString());
    }
    SetState(r, r == kHeadingRow ? FleetText(FleetLine::State) : QString());
  }
}

// A row of -1, as for a line inside a field, is ignored. Table columns count from 1 and the state
// takes grid column 0, so a table column is the grid column as it stands.
void indFleetGrid::Mark(int row, int32_t table_column, const QString& message, bool warning) {
  if (row < 0 || row >= rowCount()) return;
  const QColor color = warning ? kWarnedColor : kRefusedColor;
  if (table_column > 0) {
    Tint(row, table_column, color, message);
  } else {
    for (int c = kStateColumn + 1; c < columnCount(); ++c) Tint(row, c, color, message);
  }
  const QString before = State(row);
  // Several messages for one row are stacked, one to a line. The tip of the state cell repeats
  // them all, since the column has a fixed width.
  SetState(row, before.isEmpty() ? message : before + "\n" + message);
  Tint(row, kStateColumn, color, State(row));
}

void indFleetGrid::Tint(int row, int column, const QColor& color, const QString& tip) {
  if (column >= columnCount()) return;
  filling_ = true;
  At(row, column).setBackground(color);
  At(row, column).setToolTip(tip);
  filling_ = false;
}

void indFleetGrid::SetState(int row, const QString& state) {
  if (row < 0 || row >= rowCount()) return;
  filling_ = true;
  At(row, kStateColumn).setText(state);
  filling_ = false;
}

QString indFleetGrid::State(int row) const {
  const QTableWidgetItem* state = item(row, kStateColumn);
  return state ? state->text() : QString();
}

void indFleetGrid::keyPressEvent(QKeyEvent* event) {
  // The lower-case state() is the view's own: while a cell is being edited the key is left to the
  // base class. In a locked grid the paste is swallowed without effect.
  if (event->matches(QKeySequence::Paste) && state() != QAbstractItemView::EditingState) {
    if (IsEditable()) PasteText(Platform::Clipboard().Text());
    return;
  }
  QTableWidget::keyPressEvent(event);
}
