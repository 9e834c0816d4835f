/*
 * Lays out, scrolls and paints a grid of cells, and turns Qt's input into calls on a cuiGridEvents
 * object, which draws the cells and may refuse a selection. The sizes given to SetLayout become
 * prefix sums, from which scroll limits, cell rectangles and hit tests are worked out. The scroll
 * position lives in the scroll bars, counted in columns and rows, not pixels. Invalidated cells
 * gather in pending_ until paintEvent takes them out, at Qt's next paint or at once through
 * UpdateNow.
 */
#include "ui/qt/cuiGrid.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/qt/QtCanvas.h"
#include "ui/qt/cuiGridAccessible.h"
#include "ui/qt/cuiGridEvents.h"

namespace {
// One entry more than sizes: {10, 20, 5} gives {0, 10, 30, 35}. The last entry is the total, and
// an empty list still yields {0}, so back() stays valid.
std::vector<int32_t> PrefixSums(const std::vector<int32_t>& sizes) {
  std::vector<int32_t> sums{0};
  for (int32_t s : sizes) sums.push_back(sums.back() + s);
  return sums;
}

QRect QtRect(const datRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
}  // namespace

cuiGrid::cuiGrid(cuiGridEvents& events, QWidget* parent)
    : QAbstractScrollArea(parent), events_(events) {
  cuiGridAccessible::InstallFactory();
  setFrameShape(QFrame::NoFrame);
  setMinimumSize(1, 1);  // a popup list may be smaller than a scroll area likes to be
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Qt no longer clears the viewport before a paint, so paintEvent has to fill the background
  // itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Only the user's scrolling is reported, not the grid's own adjustments.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
    connect(bar, &QAbstractSlider::actionTriggered, this, [this] { events_.TopLeftChanged(); });
  timed_scroll_.setInterval(kTimedScrollMs);
  connect(&timed_scroll_, &QTimer::timeout, this, [this] { TimedScrollTick(); });
}

void cuiGrid::SetLayout(std::vector<int32_t> col_widths, std::vector<int32_t> row_heights,
                        int32_t fixed_cols, int32_t fixed_rows) {
  col_widths_ = std::move(col_widths);
  row_heights_ = std::move(row_heights);
  col_x_ = PrefixSums(col_widths_);
  row_y_ = PrefixSums(row_heights_);
  fixed_cols_ = fixed_cols;
  fixed_rows_ = fixed_rows;
  // Reset before UpdateScrollRanges, whose page steps are counted from the current left column and
  // top row.
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  UpdateScrollRanges();
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
  }
}

void cuiGrid::SetColor(const QColor& color) {
  color_ = color;
  viewport()->update();
}

void cuiGrid::SetScrollBarsShown(bool shown) {
  scroll_bars_shown_ = shown;
  const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  setHorizontalScrollBarPolicy(policy);
  setVerticalScrollBarPolicy(policy);
  UpdateScrollRanges();
}

int32_t cuiGrid::LeftCol() const { return fixed_cols_ + horizontalScrollBar()->value(); }
int32_t cuiGrid::TopRow() const { return fixed_rows_ + verticalScrollBar()->value(); }

// Scrolling is kept inside the range of the scroll bars even while they are
// hidden, so that the last column (row) never scrolls beyond the right edge.
void cuiGrid::SetLeftCol(int32_t col) {
  // MaxLeftCol is at least fixed_cols_, so the bounds of the clamp are in order. The bar counts
  // from the first scrollable column: column 4 with one fixed column is value 3.
  horizontalScrollBar()->setValue(std::clamp(col, fixed_cols_, MaxLeftCol()) - fixed_cols_);
}

void cuiGrid::SetTopRow(int32_t row) {
  verticalScrollBar()->setValue(std::clamp(row, fixed_rows_, MaxTopRow()) - fixed_rows_);
}

// The first scrollable column from which all the rest fit beside the fixed ones. With col_x_ {0,
// 50, 150, 250, 350}, one fixed column and a viewport of 250, the room is 200: column 1 leaves
// 300, column 2 leaves 200 and is returned. If even the last column is too wide, it is the limit.
int32_t cuiGrid::MaxLeftCol() const {
  const int32_t room = viewport()->width() - col_x_[static_cast<size_t>(fixed_cols_)];
  for (int32_t c = fixed_cols_; c < Columns(); ++c)
    if (TotalWidth() - col_x_[static_cast<size_t>(c)] <= room) return c;
  return std::max(fixed_cols_, Columns() - 1);
}

int32_t cuiGrid::MaxTopRow() const {
  const int32_t room = viewport()->height() - row_y_[static_cast<size_t>(fixed_rows_)];
  for (int32_t r = fixed_rows_; r < Rows(); ++r)
    if (TotalHeight() - row_y_[static_cast<size_t>(r)] <= room) return r;
  return std::max(fixed_rows_, Rows() - 1);
}

void cuiGrid::UpdateScrollRanges() {
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  h->setRange(0, std::max(0, MaxLeftCol() - fixed_cols_));
  v->setRange(0, std::max(0, MaxTopRow() - fixed_rows_));
  // After the ranges, because setRange pulls a value beyond the new maximum back and the visible
  // count starts from that value. At least 1, so that paging still moves when no column fits
  // whole.
  h->setPageStep(std::max(1, VisibleColCount()));
  v->setPageStep(std::max(1, VisibleRowCount()));
}

int32_t cuiGrid::VisibleColCount() const {
  int32_t x = col_x_[static_cast<size_t>(fixed_cols_)];
  int32_t count = 0;
  for (int32_t c = LeftCol(); c < Columns() && x + ColWidth(c) <= viewport()->width(); ++c) {
    x += ColWidth(c);
    ++count;
  }
  return count;
}

int32_t cuiGrid::VisibleRowCount() const {
  int32_t y = row_y_[static_cast<size_t>(fixed_rows_)];
  int32_t count = 0;
  for (int32_t r = TopRow(); r < Rows() && y + RowHeight(r) <= viewport()->height(); ++r) {
    y += RowHeight(r);
    ++count;
  }
  return count;
}

void cuiGrid::ScrollIntoView(cuiCellPos cell) {
  // A cell in a fixed column needs no horizontal scrolling, but its row may still have to scroll.
  if (cell.col >= fixed_cols_ && cell.col < Columns()) {
    // A cell left of the view becomes the left column; otherwise the view moves right just until
    // the cell's right edge fits. With a room of 200 and columns 100 wide, going from left column
    // 1 to cell 4 stops at 3. A cell wider than the room stops the loop at its own column.
    int32_t left = std::min(LeftCol(), cell.col);
    const int32_t room = viewport()->width() - col_x_[static_cast<size_t>(fixed_cols_)];
    while (left < cell.col &&
           col_x_[static_cast<size_t>(cell.col) + 1] - col_x_[static_cast<size_t>(left)] > room)
      ++left;
    SetLeftCol(left);
  }
  if (cell.row >= fixed_rows_ && cell.row < Rows()) {
    int32_t top = std::min(TopRow(), cell.row);
    const int32_t room = viewport()->height() - row_y_[static_cast<size_t>(fixed_rows_)];
    while (top < cell.row &&
           row_y_[static_cast<size_t>(cell.row) + 1] - row_y_[static_cast<size_t>(top)] > room)
      ++top;
    SetTopRow(top);
  }
}

int32_t cuiGrid::ColumnX(int32_t col) const {
  if (col < fixed_cols_) return col_x_[static_cast<size_t>(col)];
  const int32_t left = LeftCol();
  if (col < left) return -1;
  // With col_x_ {0, 50, 150, 250}, one fixed column and left column 2, column 2 lies at 50 + 150 -
  // 150 = 50, right beside the fixed column.
  return col_x_[static_cast<size_t>(fixed_cols_)] + col_x_[static_cast<size_t>(col)] -
         col_x_[static_cast<size_t>(left)];
}

int32_t cuiGrid::RowY(int32_t row) const {
  if (row < fixed_rows_) return row_y_[static_cast<size_t>(row)];
  const int32_t top = TopRow();
  if (row < top) return -1;
  return row_y_[static_cast<size_t>(fixed_rows_)] + row_y_[static_cast<size_t>(row)] -
         row_y_[static_cast<size_t>(top)];
}

datRect cuiGrid::CellRect(cuiCellPos cell) const {
  if (cell.col < 0 || cell.row < 0 || cell.col >= Columns() || cell.row >= Rows()) return {};
  const int32_t x = ColumnX(cell.col);
  const int32_t y = RowY(cell.row);
  if (x < 0 || y < 0) return {};
  const int32_t w = viewport()->width();
  const int32_t h = viewport()->height();
  if (x >= w || y >= h) return {};
  // Scrolling goes by whole columns and rows, so only the right and bottom edges can be cut.
  return {x, y, std::min(w, x + ColWidth(cell.col)), std::min(h, y + RowHeight(cell.row))};
}

cuiCellPos cuiGrid::MouseCoord(QPoint at) const {
  const cuiCellPos none{-1, -1};
  if (!viewport()->rect().contains(at)) return none;
  cuiCellPos found = none;
  for (int32_t c : ShownColumns()) {
    const int32_t x = ColumnX(c);
    if (at.x() >= x && at.x() < x + ColWidth(c)) found.col = c;
  }
  for (int32_t r : ShownRows()) {
    const int32_t y = RowY(r);
    if (at.y() >= y && at.y() < y + RowHeight(r)) found.row = r;
  }
  // A point below the last row or right of the last column hits only one of the two and yields
  // none, so callers need to test col alone.
  return found.col < 0 || found.row < 0 ? none : found;
}

std::vector<int32_t> cuiGrid::ShownColumns() const {
  std::vector<int32_t> shown;
  for (int32_t c = 0; c < fixed_cols_ && c < Columns(); ++c) shown.push_back(c);
  for (int32_t c = LeftCol(); c < Columns() && ColumnX(c) < viewport()->width(); ++c)
    shown.push_back(c);
  return shown;
}

std::vector<int32_t> cuiGrid::ShownRows() const {
  std::vector<int32_t> shown;
  for (int32_t r = 0; r < fixed_rows_ && r < Rows(); ++r) shown.push_back(r);
  for (int32_t r = TopRow(); r < Rows() && RowY(r) < viewport()->height(); ++r) shown.push_back(r);
  return shown;
}

// A refused or out-of-range cell leaves everything as it was. CurrentChanged is called even when
// the cell was current already; redrawing and the accessibility events happen only on a real move.
bool cuiGrid::MoveColRow(cuiCellPos cell, bool show) {
  if (cell.col < 0 || cell.row < 0 || cell.col >= Columns() || cell.row >= Rows()) return false;
  if (!events_.SelectCell(cell)) return false;
  const cuiCellPos old = current_;
  // Set before CurrentChanged, so that a handler asking for Current() gets the new cell.
  current_ = cell;
  if (old != cell) {
    InvalidateCell(old);
    InvalidateCell(cell);
  }
  if (show) ScrollIntoView(cell);
  events_.CurrentChanged(cell);
  if (old != cell) AnnounceCurrent();
  return true;
}

void cuiGrid::AnnounceCurrent() {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
  const auto* grid = table ? dynamic_cast<const cuiGridAccessible*>(table) : nullptr;
  if (!grid) return;
  const int child = grid->IndexOf(current_);
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(child);
  QAccessible::updateAccessibility(&selection);
  // The selection is reported in any case, the focus only while the grid holds it.
  if (!hasFocus()) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(child);
  QAccessible::updateAccessibility(&focus);
}

void cuiGrid::InvalidateCell(cuiCellPos cell) {
  const datRect r = CellRect(cell);
  if (r.Width() <= 0 || r.Height() <= 0) return;
  // Kept beside Qt's own update region, so that UpdateNow knows what to repaint.
  pending_ += QtRect(r);
  viewport()->update(QtRect(r));
}

// Outside a paint paint_area_ is empty and intersects nothing, so the answer is false.
bool cuiGrid::InPaint(cuiCellPos cell) const {
  const datRect r = CellRect(cell);
  return r.Width() > 0 && r.Height() > 0 && paint_area_.intersects(QtRect(r));
}

void cuiGrid::UpdateNow() {
  if (!pending_.isEmpty()) viewport()->repaint(pending_);
}

void cuiGrid::paintEvent(QPaintEvent* event) {
  // Taken out before drawing, so that a cell invalidated by DrawCell stays pending for another
  // paint.
  pending_ -= event->region();
  QPainter painter(viewport());
  painter.fillRect(event->rect(), color_);
  QtCanvas canvas(painter, images_);
  canvas.SetPalette(palette());
  const QRect area = event->rect();
  paint_area_ = area;
  const std::vector<int32_t> columns = ShownColumns();
  for (int32_t r : ShownRows()) {
    const int32_t y = RowY(r);
    // QRect's bottom() is the last pixel row inside the area, hence the + 1.
    if (y >= area.bottom() + 1 || y + RowHeight(r) <= area.top()) continue;
    for (int32_t c : columns) {
      const int32_t x = ColumnX(c);
      // The full cell, unlike CellRect, so that a cell cut by the viewport's edge is still laid
      // out at its real size; the clip keeps its drawing out of the neighbours.
      const datRect rect{x, y, x + ColWidth(c), y + RowHeight(r)};
      if (!area.intersects(QtRect(rect))) continue;
      painter.setClipRect(QtRect(rect));
      events_.DrawCell({c, r}, rect, canvas);
    }
  }
  paint_area_ = QRect();
}

void cuiGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Ranges first, so that the events find the scroll position already fitted to the new size.
  UpdateScrollRanges();
  events_.Resized();
}

// The fixed columns and rows stay put, so the contents cannot simply be shifted.
void cuiGrid::scrollContentsBy(int, int) { viewport()->update(); }

// The sheet's own keys come before the window's shortcuts while the grid has
// the focus. The release of a key whose press the grid took is the grid's
// too, also when that press disabled the window (Enter opening an editor
// window), which makes a widget refuse every key.
bool cuiGrid::event(QEvent* event) {
  if (event->type() == QEvent::KeyRelease && handled_key_ != 0) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == handled_key_) {
      // A held key also sends auto-repeat releases; the key is forgotten only at the real one.
      if (!key->isAutoRepeat()) handled_key_ = 0;
      event->accept();
      return true;
    }
  }
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl_key =
        mods == Qt::ControlModifier && (key->key() == Qt::Key_C || key->key() == Qt::Key_V ||
                                        key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
    if (ctrl_key || key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete) {
      // An accepted override makes Qt deliver the key to keyPressEvent as an ordinary press
      // instead of triggering the shortcut.
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void cuiGrid::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 opens the context menu, as the Menu key does.
  if (event->key() == Qt::Key_F10 &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
    event->accept();
    events_.ContextMenuKey();
    return;
  }
  const bool consumed = events_.KeyDown(event->key(), event->modifiers());
  // A character comes from plain typing: not with Ctrl or Alt, and Delete's
  // DEL is the Delete key's own.
  const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  bool typed = false;
  for (QChar ch : event->text()) {
    const int code = ch.unicode();
    // Control codes below 32 pass even with Ctrl or Alt: code 3 gets through, code 97 does not.
    // Characters above 255 are dropped.
    if (code > 255 || code == 127 || (chord && code >= 32)) continue;
    events_.KeyPress(code);
    typed = true;
  }
  // Remembered for event(), which takes the matching release. A key that neither call used is
  // ignored, so that Qt offers it to the parent.
  handled_key_ = consumed || typed ? event->key() : 0;
  if (handled_key_ != 0)
    event->accept();
  else
    event->ignore();
}

void cuiGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    const cuiCellPos cell = MouseCoord(at);
    // The selection comes before MouseDown, which therefore finds the current cell moved, and is
    // called even if the move was refused.
    if (cell.col >= 0) MoveColRow(cell);
  }
  events_.MouseDown(event->button(), at);
}

void cuiGrid::mouseReleaseEvent(QMouseEvent* event) {
  timed_scroll_.stop();
  events_.MouseUp(event->button(), event->position().toPoint());
}

void cuiGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->buttons() & Qt::LeftButton) {
    scroll_directions_ = ScrollDirections(at);
    if (scroll_directions_ == 0) {
      timed_scroll_.stop();
      const cuiCellPos cell = MouseCoord(at);
      // Without the comparison, every small movement inside one cell would call CurrentChanged
      // again.
      if (cell.col >= 0 && cell != current_) MoveColRow(cell);
    } else if (!timed_scroll_.isActive()) {
      // Started only when idle: start() restarts a running timer, and moves closer together than
      // its interval would keep it from ticking.
      timed_scroll_.start();
    }
  }
  events_.MouseMove(at);
}

void cuiGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends this event in place of the second press, so that press reaches neither MoveColRow nor
  // MouseDown.
  if (event->button() == Qt::LeftButton) events_.DoubleClick(event->position().toPoint());
}

void cuiGrid::contextMenuEvent(QContextMenuEvent* event) {
  // A mouse request only gets accepted here, which keeps it from the parent; the events learn of
  // that button through MouseDown and MouseUp.
  if (event->reason() == QContextMenuEvent::Keyboard) events_.ContextMenuKey();
  event->accept();
}

void cuiGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();  // the highlight shows the focus
}

void cuiGrid::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// The bits combine: a point left of and below the viewport gives kScrollLeft and kScrollDown. In a
// viewport 200 wide, x = 199 is inside and x = 200 already scrolls right.
uint8_t cuiGrid::ScrollDirections(QPoint at) const {
  uint8_t directions = 0;
  if (at.x() < 0) directions |= cuiGridEvents::kScrollLeft;
  if (at.x() >= viewport()->width()) directions |= cuiGridEvents::kScrollRight;
  if (at.y() < 0) directions |= cuiGridEvents::kScrollUp;
  if (at.y() >= viewport()->height()) directions |= cuiGridEvents::kScrollDown;
  return directions;
}

void cuiGrid::TimedScrollTick() {
  // The directions are those of the last mouse move, so scrolling goes on while the pointer rests
  // outside.
  if (scroll_directions_ != 0) events_.TimedScroll(scroll_directions_);
}
