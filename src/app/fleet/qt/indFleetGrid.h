#pragma once
#include <QTableWidget>
#include <cstdint>
#include <string>
#include <vector>

// The radio table of the fleet window as a grid: its first row holds the
// column headings, each row below one radio, as the table's CSV file has
// them; the first column, not part of the table, shows each row's state. A
// table is opened from CSV text, typed, or pasted from a spreadsheet (tab
// separated) at the current cell; there is always an empty row to type into.
class indFleetGrid : public QTableWidget {
 public:
  static constexpr int kStateColumn = 0;
  static constexpr int kHeadingRow = 0;

  explicit indFleetGrid(QWidget* parent);

  // Replaces the grid's contents with the table in CSV text.
  void SetCsv(const std::string& text);
  // Puts the table in text (CSV or tab separated) at the current cell.
  void PasteText(const std::string& text);
  // The filled rows as CSV, and for each of its lines the grid row (-1 for
  // the lines inside a field).
  std::string Csv(std::vector<int>& row_of_line) const;
  // The number of filled rows below the headings.
  int RadioRows() const;

  // Takes every mark and state away.
  void ClearMarks();
  // Marks the cell (column from 1 as the table counts; 0: the whole row) with
  // the message, a warning or a refusal.
  void Mark(int row, int32_t table_column, const QString& message, bool warning);
  void SetState(int row, const QString& state);
  // While a run goes on the table is shown, not edited.
  void SetEditable(bool editable);
  bool IsEditable() const;
  QString State(int row) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The cell's item, made when it has none.
  QTableWidgetItem& At(int row, int column);
  void Fill(int row, int column, const std::string& text);
  bool RowFilled(int row) const;
  // Each column as wide as its texts, the states' as wide as a message.
  void FitColumns();
  // One empty row at the end, for typing.
  void KeepEmptyRow();
  void Tint(int row, int column, const QColor& color, const QString& tip);

  bool filling_ = false;
  const EditTriggers edit_triggers_ = editTriggers();
};
