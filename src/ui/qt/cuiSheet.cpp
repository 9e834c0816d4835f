/*
 * Joins a cuiSheetCore, which supplies the cell model and the cursor, to the widgets that show it:
 * a grid in a framed panel, an optional title, one reused cell editor and a context menu. The grid
 * reports drawing, keys and mouse through the cuiGridEvents methods, which move the current cell
 * or pass an action through DoAction to actions_. busy_ lets the sheet's own moves past the veto
 * in SelectCell, while closing_editor_ and destroying_ keep an edit from being delivered twice or
 * too late. pending_scroll_ holds the saved view until the user takes over.
 */
#include "ui/qt/cuiSheet.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QThread>
#include <QVBoxLayout>

#include "cells/cmcCellCapsule.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtText.h"
#include "ui/qt/cuiCellEditor.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiMenu.h"

namespace {
// The page keys move this many single steps, whatever the height of the grid.
constexpr int kPageStep = 10;
constexpr int kTitleBevel = 2;

// The core is told only the size of the images; a null list becomes no value.
std::optional<cuiImageList> ImageListOf(const QtImageList* images) {
  if (!images) return std::nullopt;
  return cuiImageList{images->Width(), images->Height()};
}

QWidget* WidgetOf(const std::unique_ptr<cuiGrid>& grid) { return grid.get(); }
}  // namespace

cuiSheet::cuiSheet(QWidget* parent, cmcGTex& table, cuiCellHandler handler, const std::string& name,
                   const QtImageList* images, const cmcCellCapsule* opener, int32_t initial_cell_id,
                   int32_t initial_row)
    : QWidget(parent),
      table_(table),
      core_(table, std::move(handler), name, opener, initial_cell_id, initial_row,
            ImageListOf(images)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  grid_panel_ = std::make_unique<QFrame>(this);
  cuiGridEvents& events = *this;
  grid_ = std::make_unique<cuiGrid>(events, grid_panel_.get());
  grid_->SetImageList(images);
  auto* panel_layout = new QVBoxLayout(grid_panel_.get());
  panel_layout->addWidget(grid_.get());
  layout->addWidget(grid_panel_.get(), 1);
  BuildGridPanel();
  // Made last, because it receives the grid's widget.
  actions_ = std::make_unique<cuiSheetActions>(
      core_.Model(), core_.Cursor(), core_.Handler(), *this,
      cuiSheetActions::Handles{WidgetOf(grid_), images}, core_.Opener());
}

cuiSheet::~cuiSheet() {
  // Focus changes while the widgets go must not deliver an edit any more.
  destroying_ = true;
}

void cuiSheet::SetPopupMode(bool on) {
  core_.SetPopupMode(on);
  // Tracking makes Qt report moves with no button held, which MouseMove needs to let the current
  // cell follow the pointer in a popup.
  grid_->viewport()->setMouseTracking(on);
  BuildGridPanel();
}

// Sunken on a page; raised with a border in a popup.
void cuiSheet::BuildGridPanel() {
  const bool popup = core_.Cursor().PopupMode();
  grid_panel_->setFrameStyle(QFrame::Panel | (popup ? QFrame::Raised : QFrame::Sunken));
  grid_panel_->setLineWidth(popup ? 1 : 2);
  const int margin = popup ? 2 : 0;
  grid_panel_->layout()->setContentsMargins(margin, margin, margin, margin);
}

void cuiSheet::Show(int32_t font_percent) {
  QtCanvas measure(*grid_->viewport());
  // The core lays the sheet out first, measuring on a canvas of the viewport; the title, fonts,
  // widths and heights below are read from the model after that. The grid must have its layout
  // before a cell is selected or the saved scroll is placed.
  const cuiSheetCore::Shown shown = core_.Show(measure, font_percent);
  const cuiSheetModel& model = core_.Model();
  BuildTitle();
  grid_->SetColor(QtColorOf(model.BasicCell().Color, palette()));
  grid_panel_->setFont(QtFontOf(model.FontOf(model.BasicCell())));
  grid_->SetLayout(model.ColumnWidths(), model.RowHeights(), model.FixedCols(), model.FixedRows());
  pending_scroll_ = shown.scroll;
  // Goes past the veto, so the cursor's cell is taken even if it is not selectable.
  SelectBusy(core_.Cursor().Current());
  PlaceView();
  if (shown.grid_disabled) grid_->setEnabled(false);
}

void cuiSheet::BuildTitle() {
  const cuiSheetStyle& style = core_.Model().Style();
  if (style.TitleString.empty()) return;
  title_panel_ = std::make_unique<QFrame>(this);
  title_panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  title_panel_->setLineWidth(kTitleBevel);
  auto* panel_layout = new QVBoxLayout(title_panel_.get());
  panel_layout->setContentsMargins(kTitleBevel, kTitleBevel, kTitleBevel, kTitleBevel);
  title_label_ = new QLabel(title_panel_.get());
  panel_layout->addWidget(title_label_);
  if (style.TitleFont) title_label_->setFont(QtFontOf(*style.TitleFont));
  // Keeps a title that contains tags from being shown as rich text.
  title_label_->setTextFormat(Qt::PlainText);
  title_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  title_label_->setText(QtText(style.TitleString));
  title_label_->setContentsMargins(4, 0, 4, 0);
  QPalette colours = title_label_->palette();
  colours.setColor(QPalette::Window, QtColorOf(style.TitleColor, palette()));
  if (style.TitleFont)
    colours.setColor(QPalette::WindowText, QtColorOf(style.TitleFont->color, palette()));
  title_label_->setPalette(colours);
  // A label does not fill its background by itself; without this the title colour would not show.
  title_label_->setAutoFillBackground(true);
  const int text_height = QFontMetrics(title_label_->font()).height();
  // With a text height of 16 this gives 16 + 2 + 8 = 26. The bevel and the layout's margins take 2
  // * (2 + 2) = 8 of it, which leaves 18 for the text.
  title_panel_->setFixedHeight(text_height + kTitleBevel + 8);
  // Index 0 puts the title above the grid panel, which the constructor has already added.
  static_cast<QVBoxLayout*>(layout())->insertWidget(0, title_panel_.get());
}

cuiSheetCore::SavedView cuiSheet::View() const {
  const cuiCellPos current = Current();
  return {current.col, current.row, grid_->LeftCol(), grid_->TopRow()};
}

cuiSheetCore::SavedView cuiSheet::Close() {
  // The open edit is committed before the view is read, so the result is the position after it.
  CommitEdit();
  return View();
}

void cuiSheet::RepaintAll() { grid_->viewport()->update(); }

void cuiSheet::SetScrollBarsShown(bool shown) {
  grid_->SetScrollBarsShown(shown);
  core_.Cursor().SetScrollBarsShown(shown);
}

void cuiSheet::ResetView() {
  // Dropped first, or the next resize would bring the saved view back. The scrollable part starts
  // right after the fixed columns and rows.
  pending_scroll_.reset();
  grid_->SetLeftCol(grid_->FixedCols());
  grid_->SetTopRow(grid_->FixedRows());
  SelectBusy(Current());
}

int cuiSheet::PreferredWidth() const {
  // The size at which the grid would fit exactly: with a parent 300 wide, a viewport of 280 and a
  // total width of 350, the result is 300 + 350 - 280 = 370. What surrounds the viewport is
  // thereby counted in, and a grid smaller than its viewport gives less than the present width.
  const QWidget* parent = parentWidget() ? parentWidget() : this;
  return parent->width() + grid_->TotalWidth() - grid_->viewport()->width();
}

int cuiSheet::PreferredHeight() const {
  const QWidget* parent = parentWidget() ? parentWidget() : this;
  return parent->height() + grid_->TotalHeight() - grid_->viewport()->height();
}

void cuiSheet::Move(int32_t dx, int32_t dy) {
  // The cursor moves first and returns the scroll that goes with it. The grid then follows, and
  // the scroll is applied last so that it has the final say over the position.
  const cuiSheetCursor::Scroll scroll = core_.Cursor().Move(dx, dy);
  SelectBusy(Current());
  ApplyScroll(scroll);
}

void cuiSheet::ApplyScroll(const cuiSheetCursor::Scroll& scroll) {
  // A negative value leaves that direction as it is.
  if (scroll.left_col >= 0) grid_->SetLeftCol(scroll.left_col);
  if (scroll.top_row >= 0) grid_->SetTopRow(scroll.top_row);
}

// A typed value whose commit leaves the cell showing what it showed, which
// is not that value, was ignored by the cell: the window hears of it.
void cuiSheet::DoAction(cuiCellPos cell, int32_t action, int32_t pick,
                        std::optional<std::string> text) {
  if (!text || !on_not_taken_) return actions_->DoAction(cell, action, pick, std::move(text));
  // Copied because the text is moved into the action below, and the shown text must be read before
  // the action changes it.
  const std::string typed = *text;
  const std::string before = actions_->ShownText(cell);
  actions_->DoAction(cell, action, pick, std::move(text));
  const std::string after = actions_->ShownText(cell);
  // If the cell shows 5 and still shows 5 after abc was typed, the callback gets abc and 5. Typing
  // 5 again is no refusal, since the typed and the shown text are the same.
  if (after == before && !cuiSheetActions::SameText(typed, after)) on_not_taken_(typed, after);
}

void cuiSheet::GotoCell(uint32_t category, int32_t cell_id, int32_t row) {
  if (core_.Cursor().GotoCell(category, cell_id, row)) SelectBusy(Current());
}

bool cuiSheet::EditorVisible() const { return editor_ && editor_->isVisible(); }

void cuiSheet::SelectBusy(cuiCellPos cell) {
  // The old value is restored instead of false because calls can nest: the move may deliver an
  // edit whose action selects a cell again, and the inner call must not clear the flag for the
  // outer one.
  const bool was_busy = busy_;
  busy_ = true;
  grid_->MoveColRow(cell);
  busy_ = was_busy;
}

// --- What the actions ask of the window ---

datRect cuiSheet::CellRect(cuiCellPos cell) const { return grid_->CellRect(cell); }

void cuiSheet::OpenEditor(cuiCellPos cell, const std::string& text, int32_t sel_start,
                          int32_t sel_length) {
  // Selecting comes first, as SelectCell closes an editor still open on another cell; its text
  // must be delivered while edited_ still names that cell.
  SelectBusy(cell);
  const datRect r = grid_->CellRect(cell);
  if (r.Width() < 1 || r.Height() - 1 <= 0) return;  // scrolled out of view
  // Made at the first edit and then reused. As a child of the viewport it takes its geometry in
  // the same coordinates as CellRect.
  if (!editor_) {
    editor_ = std::make_unique<cuiCellEditor>(grid_->viewport());
    editor_->OnKey = [this](int key) { OnEditorKey(key); };
    editor_->OnLeave = [this] { CloseEditor(true); };
  }
  const cmcCellObj& cell_obj = core_.Model().Cell(cell.col, cell.row);
  const QFont font = QtFontOf(core_.Model().FontOf(cell_obj));
  editor_->setFont(font);
  const int line = QFontMetrics(font).height();  // the height of "A"
  int top = r.top;
  int height = r.Height() - 1;
  // A line lower than the cell is placed by the cell's alignment. For a cell from 100 to 125 and a
  // line of 15, the top is 105 in the middle, 125 - 15 - 1 = 109 at the bottom and 100 otherwise.
  // A taller font gets the height of the cell less 1.
  if (line < r.Height() - 1) {
    height = line;
    if (cell_obj.VAlign() == cmcCellObj::AlignMiddle) top = r.top + (r.Height() - line) / 2;
    if (cell_obj.VAlign() == cmcCellObj::AlignBottom) top = r.bottom - line - 1;
  }
  editor_->setGeometry(r.left, top, r.Width(), height);
  editor_->setText(QtText(text));
  // Without a selection sel_start is the position of the caret.
  if (sel_length > 0)
    editor_->setSelection(sel_start, sel_length);
  else
    editor_->setCursorPosition(sel_start);
  edited_ = cell;
  editor_->show();
  // While the sheet itself is not on screen, show() does not make the editor visible, and the
  // focus stays where it is.
  if (editor_->isVisible()) editor_->setFocus(Qt::OtherFocusReason);
  grid_->InvalidateCell(cell);  // no highlight under the editor
}

void cuiSheet::CloseEditor(bool deliver) {
  if (!EditorVisible() || closing_editor_ || destroying_) return;
  // Moving the focus and hiding the editor can trigger OnLeave, which calls this method with
  // deliver set. The flag stops that inner call; without it even an edit dropped with Escape would
  // be delivered.
  closing_editor_ = true;
  const std::string text = StdText(editor_->text());
  // The focus returns to the grid only if the editor had it, so a focus the user has moved
  // elsewhere is left alone.
  if (editor_->hasFocus()) grid_->setFocus(Qt::OtherFocusReason);
  editor_->hide();
  closing_editor_ = false;
  grid_->InvalidateCell(edited_);
  // Delivered last, with the editor hidden and the flag cleared, because the action may open the
  // editor again.
  if (deliver) DoAction(edited_, CA_Edit, 0, text);
}

void cuiSheet::OnEditorKey(int key) {
  switch (key) {
    case Qt::Key_Escape:
      CloseEditor(false);
      break;
    case Qt::Key_Up:
      // The edit is delivered before the step, so the move starts from the cell that is current
      // after the commit.
      CloseEditor(true);
      Move(0, -1);
      break;
    case Qt::Key_Down:
      CloseEditor(true);
      Move(0, 1);
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      CloseEditor(true);
      // Reuses the paging of the grid's own keys, which also ends the pending scroll.
      KeyDown(key, Qt::NoModifier);
      break;
    default:
      CloseEditor(true);
      break;  // Enter
  }
}

void cuiSheet::Repaint(const cmcCellCapsule& capsule, uint8_t flags) {
  if (!capsule.Cell) return;
  // Reaches one column and one row past the visible count: with left column 2 and 5 visible
  // columns, col_end is 8.
  const int32_t col_end = grid_->LeftCol() + grid_->VisibleColCount() + 1;
  const int32_t row_end = grid_->TopRow() + grid_->VisibleRowCount() + 1;
  for (cuiCellPos cell : core_.Model().RepaintCells(*capsule.Cell, flags, col_end, row_end))
    grid_->InvalidateCell(cell);
}

// The repetitions of an action are plain waits on the main thread, each after
// the grid has shown what changed.
void cuiSheet::PauseBeforeRepeat(int32_t ms) {
  grid_->UpdateNow();
  QThread::msleep(static_cast<unsigned long>(ms));
}

// Hides the whole top-level window without destroying it, so the sheet still exists when the
// caller goes on.
void cuiSheet::ClosePopup() { window()->hide(); }

// --- The grid's events ---

void cuiSheet::DrawCell(cuiCellPos cell, const datRect& rect, QtCanvas& canvas) {
  const cuiCellPainter::State state{grid_->hasFocus(), EditorVisible()};
  const cuiCellPainter::Drawn drawn = core_.DrawCell(cell.col, cell.row, rect, canvas, state);
  // The Tail cells to the right follow their anchor's highlight; those that
  // this paint leaves out are drawn again.
  if (!drawn.redraw_right || grid_->InPaint({cell.col + 1, cell.row})) return;
  const cuiSheetModel& model = core_.Model();
  // The run ends at the first cell that is not a Tail, or at the edge of the model.
  for (int32_t c = cell.col + 1;
       model.Contains(c, cell.row) && model.Cell(c, cell.row).Behaviour(cmcCellObj::kTail); ++c)
    grid_->InvalidateCell({c, cell.row});
}

// The cell is drawn on a canvas that only measures, as the grid's paint
// measures it, so that its text is the one on screen.
cuiGridEvents::Reading cuiSheet::ReadCell(cuiCellPos cell) {
  QtCanvas measure(*grid_->viewport());
  const cuiCellPainter::State state{grid_->hasFocus(), EditorVisible()};
  // The cell's real size at the origin, not its place on screen, so that a cell scrolled out of
  // view can be read as well.
  const datRect rect{0, 0, grid_->ColWidth(cell.col), grid_->RowHeight(cell.row)};
  const cuiCellPainter::Drawn drawn = core_.DrawCell(cell.col, cell.row, rect, measure, state);
  Reading reading;
  reading.text = drawn.text;
  if (drawn.warning) reading.warning = table_.GetText("GI_AppInd_SheetWarning", 0);
  reading.selectable = core_.Model().Selectable(cell.col, cell.row);
  return reading;
}

bool cuiSheet::SelectCell(cuiCellPos cell) {
  // An open edit is delivered at each attempt to move, even when the answer is then no.
  CloseEditor(true);
  return busy_ || core_.Model().Selectable(cell.col, cell.row);
}

void cuiSheet::CurrentChanged(cuiCellPos cell) {
  core_.Cursor().SetCurrent(cell);
  // shown_current_ still holds the cell just left. On a change of row the Tail cells of both rows
  // are redrawn, since their highlight depends on the current cell.
  if (shown_current_.row != cell.row) {
    InvalidateTails(shown_current_.row);
    InvalidateTails(cell.row);
  }
  shown_current_ = cell;
}

void cuiSheet::InvalidateTails(int32_t row) {
  const cuiSheetModel& model = core_.Model();
  // A row outside the model is ignored, so CurrentChanged need not check the row it left.
  if (row < 0 || row >= model.Rows()) return;
  for (int32_t c = 0; c < model.Columns(); ++c)
    if (model.Cell(c, row).Behaviour(cmcCellObj::kTail)) grid_->InvalidateCell({c, row});
}

void cuiSheet::TopLeftChanged() {
  pending_scroll_.reset();
  CloseEditor(true);  // an editor left behind would float over another cell
}

// The first sizes a grid gets are not yet those of the window it is shown in:
// the saved view and the current cell are placed again at each size until
// the user moves or scrolls.
void cuiSheet::Resized() { PlaceView(); }

void cuiSheet::PlaceView() {
  if (!pending_scroll_) return;
  const bool was_busy = busy_;
  busy_ = true;
  // The saved scroll comes first and the current cell is brought into view after it, so the cell
  // wins if the two disagree.
  ApplyScroll(*pending_scroll_);
  grid_->ScrollIntoView(Current());
  busy_ = was_busy;
}

bool cuiSheet::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  pending_scroll_.reset();
  // Noted before the edit is committed, because the commit may move the current cell. The action
  // keys below act on the noted cell, while the moves start from wherever the cursor then is.
  const cuiCellPos noted = Current();
  CloseEditor(true);
  // The keypad bit is masked out, as Qt may add it to the arrow keys. Other modifiers or a held
  // mouse button rule it out: Ctrl+Shift+Up moves a row up instead of carrying.
  const bool exactly_ctrl = (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier &&
                            QGuiApplication::mouseButtons() == Qt::NoButton;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Home:
    case Qt::Key_End:
      // Nothing more is done for these keys here; the character that Enter produces still arrives
      // through KeyPress.
      return true;
    case Qt::Key_PageUp:
      for (int i = 0; i < kPageStep; ++i) Move(0, -1);
      return true;
    case Qt::Key_PageDown:
      for (int i = 0; i < kPageStep; ++i) Move(0, 1);
      return true;
    case Qt::Key_Left:
      Move(-1, 0);
      return true;
    case Qt::Key_Right:
      Move(1, 0);
      return true;
    case Qt::Key_Up:
      if (exactly_ctrl)
        DoAction(noted, CA_CarryUp);
      else
        Move(0, -1);
      return true;
    case Qt::Key_Down:
      if (exactly_ctrl)
        DoAction(noted, CA_CarryDown);
      else
        Move(0, 1);
      return true;
    case Qt::Key_Insert:
      DoAction(noted, CA_Insert);
      return true;
    case Qt::Key_Delete:
      DoAction(noted, CA_Delete);
      return true;
    case Qt::Key_C:
      // Without Ctrl the letter is ordinary typing, and its character follows through KeyPress;
      // the same holds for V.
      if (!exactly_ctrl) return false;
      DoAction(noted, CA_Copy);
      return true;
    case Qt::Key_V:
      if (!exactly_ctrl) return false;
      DoAction(noted, CA_Paste);
      return true;
    default:
      return false;
  }
}

// The character's code as a signed byte, as the codecs take it.
void cuiSheet::KeyPress(int code) { DoAction(Current(), static_cast<int8_t>(code)); }

cuiCellPos cuiSheet::CellUnderMouse(QPoint at) const {
  const cuiCellPos none{-1, -1};
  const cuiCellPos cell = grid_->MouseCoord(at);
  if (cell.col < 0) return none;
  // A hit on a Tail cell counts for its anchor, so the anchor's column replaces the one under the
  // pointer. A negative anchor means there is no cell to act on.
  const int32_t anchor = core_.Model().AnchorColumn(cell.col, cell.row);
  return anchor < 0 ? none : cuiCellPos{anchor, cell.row};
}

void cuiSheet::MouseDown(Qt::MouseButton button, QPoint at) {
  // A press of any button ends the pending scroll, even though only the right one is handled
  // further.
  pending_scroll_.reset();
  if (button != Qt::RightButton) return;
  const cuiCellPos cell = CellUnderMouse(at);
  if (cell.col >= 0) SelectBusy(cell);
}

void cuiSheet::MouseUp(Qt::MouseButton button, QPoint at) {
  if (button == Qt::RightButton) {
    const cuiCellPos cell = CellUnderMouse(at);
    if (cell.col < 0) return;
    // Selected again at the release, as the pointer may have left the cell that was pressed and
    // the menu is the current cell's.
    SelectBusy(cell);
    OpenContextMenu(grid_->viewport()->mapToGlobal(at));
  } else if (button == Qt::LeftButton && core_.Cursor().PopupMode()) {
    DoubleClick(at);
  }
}

void cuiSheet::MouseMove(QPoint at) {
  // While last_mouse_ is (-1, -1) there is no earlier position, so the first event only records
  // one. A popup that opens under a resting pointer thus keeps its current cell until the pointer
  // really moves.
  const bool moved = last_mouse_ != QPoint(-1, -1) && at != last_mouse_;
  last_mouse_ = at;
  if (!core_.Cursor().PopupMode() || !moved || EditorVisible()) return;
  const cuiCellPos cell = CellUnderMouse(at);
  // Staying within the current cell selects nothing again, which spares needless calls to the
  // grid.
  if (cell.col >= 0 && cell != Current()) SelectBusy(cell);
}

// Also the left button's release in a popup list: a click on the current
// cell acts on it.
void cuiSheet::DoubleClick(QPoint at) {
  const cuiCellPos cell = CellUnderMouse(at);
  if (cell.col >= 0 && cell == Current()) DoAction(cell, CA_Click);
}

void cuiSheet::ContextMenuKey() {
  const datRect r = grid_->CellRect(Current());
  // Opens at the lower left corner of the current cell, since a key gives no pointer position.
  OpenContextMenu(grid_->viewport()->mapToGlobal(QPoint(r.left, r.bottom)));
}

void cuiSheet::TimedScroll(uint8_t directions) {
  // Directions can be combined: left and up together are 0x01 | 0x04 = 0x05 and make two moves,
  // one column left and one row up.
  if (directions & kScrollLeft) Move(-1, 0);
  if (directions & kScrollRight) Move(1, 0);
  if (directions & kScrollUp) Move(0, -1);
  if (directions & kScrollDown) Move(0, 1);
}

// The current cell's menu, built afresh at each opening; its items act on the
// current cell as context-menu picks, and their states are evaluated with the
// current cell as context.
void cuiSheet::OpenContextMenu(QPoint at_global) {
  // The old items go first: their actions leave the reused context_menu_ as they are destroyed, so
  // it is empty before it is filled again, and stays empty if the cell names no menu.
  context_items_.reset();
  if (!context_menu_) context_menu_ = std::make_unique<QMenu>(grid_.get());
  const cuiCellPos current = Current();
  const std::string name = core_.Model().Cell(current.col, current.row).GetPopupMenu();
  if (name.empty()) return;
  QWidget* owner = parentWidget();
  // A member and not a local, because popup() returns at once and the items still use this capsule
  // when one is picked.
  context_cell_.Clear();
  context_cell_.Owner = owner;
  context_cell_.Cell = &core_.Model().Cell(current.col, current.row);
  context_items_ =
      std::make_unique<cuiMenu>(owner, context_menu_.get(), table_, core_.Handler(), name,
                                [this](cmcCellObj& item) { DoAction(Current(), 0, item.CellId); });
  // Must come before Build, which ends by evaluating each item with this context.
  context_items_->SetContext(&context_cell_);
  context_items_->Build();
  context_menu_->popup(at_global);
}
