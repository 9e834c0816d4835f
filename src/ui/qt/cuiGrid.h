#pragma once
#include <QAbstractScrollArea>
#include <QColor>
#include <QRegion>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "platform/datRect.h"
#include "ui/cuiCellPos.h"
#include "ui/qt/cuiGridEvents.h"

class QtImageList;

// The grid inside a sheet: columns and rows of the sizes the sheet measured,
// fixed columns and rows that stay in view, scrolling by whole cells, and the
// current cell. It draws nothing itself and decides nothing: every cell is
// drawn, every selection vetted and every key and mouse action handled by its
// events (the sheet). Client coordinates are the viewport's; without a frame
// they are the grid's own.
class cuiGrid : public QAbstractScrollArea {
 public:
  // How often the timed scroll ticks while the mouse is held outside.
  static constexpr int kTimedScrollMs = 60;

  cuiGrid(cuiGridEvents& events, QWidget* parent);

  void SetLayout(std::vector<int32_t> col_widths, std::vector<int32_t> row_heights,
                 int32_t fixed_cols, int32_t fixed_rows);
  // The colour beyond the last column and row.
  void SetColor(const QColor& color);
  // The image list the cells' canvases draw from.
  void SetImageList(const QtImageList* images) { images_ = images; }
  void SetScrollBarsShown(bool shown);
  bool ScrollBarsShown() const { return scroll_bars_shown_; }

  int32_t Columns() const { return static_cast<int32_t>(col_widths_.size()); }
  int32_t Rows() const { return static_cast<int32_t>(row_heights_.size()); }
  int32_t ColWidth(int32_t col) const { return col_widths_[static_cast<size_t>(col)]; }
  int32_t RowHeight(int32_t row) const { return row_heights_[static_cast<size_t>(row)]; }
  int32_t FixedCols() const { return fixed_cols_; }
  int32_t FixedRows() const { return fixed_rows_; }
  // Sum of all column widths (row heights).
  int32_t TotalWidth() const { return col_x_.back(); }
  int32_t TotalHeight() const { return row_y_.back(); }

  cuiCellPos Current() const { return current_; }
  // Makes the cell current when the events allow it, and brings it into view
  // with show. True when it became (or stayed) current.
  bool MoveColRow(cuiCellPos cell, bool show = true);

  int32_t LeftCol() const;
  int32_t TopRow() const;
  void SetLeftCol(int32_t col);
  void SetTopRow(int32_t row);
  // Scrollable columns (rows) that show whole from the left column (top row).
  int32_t VisibleColCount() const;
  int32_t VisibleRowCount() const;
  void ScrollIntoView(cuiCellPos cell);

  // The cell's rectangle as far as it shows in the client area; empty when
  // the cell is scrolled out of view.
  datRect CellRect(cuiCellPos cell) const;
  // The cell under a client position; (-1, -1) outside every cell.
  cuiCellPos MouseCoord(QPoint at) const;
  void InvalidateCell(cuiCellPos cell);
  // While cells are drawn: whether the cell is drawn in this paint too.
  bool InPaint(cuiCellPos cell) const;
  // Draws the pending invalidations at once.
  void UpdateNow();
  // What assistive technology reads of the cell.
  cuiGridEvents::Reading ReadCell(cuiCellPos cell) const { return events_.ReadCell(cell); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Client x of a column's left edge, or -1 while it is scrolled away under
  // the fixed columns; likewise y of a row.
  int32_t ColumnX(int32_t col) const;
  int32_t RowY(int32_t row) const;
  int32_t MaxLeftCol() const;
  int32_t MaxTopRow() const;
  void UpdateScrollRanges();
  // The columns (rows) in client order: the fixed ones, then from the left
  // column (top row) as far as they show.
  std::vector<int32_t> ShownColumns() const;
  std::vector<int32_t> ShownRows() const;
  uint8_t ScrollDirections(QPoint at) const;
  void TimedScrollTick();
  // Tells assistive technology that the current cell moved.
  void AnnounceCurrent();

  cuiGridEvents& events_;
  const QtImageList* images_ = nullptr;
  QColor color_;
  std::vector<int32_t> col_widths_;
  std::vector<int32_t> row_heights_;
  std::vector<int32_t> col_x_{0};  // prefix sums: col_x_[c] = widths of columns before c
  std::vector<int32_t> row_y_{0};
  int32_t fixed_cols_ = 0;
  int32_t fixed_rows_ = 0;
  cuiCellPos current_;
  bool scroll_bars_shown_ = true;
  QRegion pending_;
  QRect paint_area_;  // of the paint under way
  QTimer timed_scroll_;
  uint8_t scroll_directions_ = 0;
  int handled_key_ = 0;  // the key whose press the grid took, until its release
};
