/*
 * Edits a display text in a popup that is shown as soon as it is constructed. The edit line holds
 * the escaped form and feeds the rest: each change to it refreshes text_, the unescaped codes,
 * from which the preview is painted. Cells of the character sheet write into the same line through
 * InsertChar. Closing passes through closeEvent, which delivers the line's text to the opener's
 * handler unless cancelled_ is set, and done_ keeps that to one answer. Hiding then destroys the
 * popup.
 */
#include "editors/qt/cuiFText.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "cells/CellIds.h"
#include "cells/DisplayFont.h"
#include "cells/TextCodecs.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtText.h"
#include "ui/AnswerPopupOpener.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiPlacePopup.h"
#include "ui/qt/cuiSheet.h"

namespace {
constexpr int kBorder = 5;
constexpr int kButtonGap = 8;
constexpr int32_t kEscape = 27;
// The caller's buffer must hold this many bytes: 16 records of 22 make 352.
constexpr int32_t kUserPatternBytes = DisplayFont::kUserCount * DisplayFont::kRecordSize;

// The font of the opener's cell, or of the cell it takes its settings from.
QFont EditFont(const cmcCellObj* cell) {
  if (cell && cell->Font) return QtFontOf(*cell->Font);
  if (cell && cell->Template && cell->Template->Font) return QtFontOf(*cell->Template->Font);
  return QFont();
}

QWidget* Panel(QWidget* parent, QLayout*& layout, bool horizontal = false) {
  auto* panel = new QWidget(parent);
  layout = horizontal ? static_cast<QLayout*>(new QHBoxLayout(panel))
                      : static_cast<QLayout*>(new QVBoxLayout(panel));
  layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  layout->setSpacing(0);
  return panel;
}

class PreviewBox : public QWidget {
 public:
  PreviewBox(QWidget* parent, std::function<void(QWidget&)> paint)
      : QWidget(parent), paint_(std::move(paint)) {}

 protected:
  void paintEvent(QPaintEvent*) override { paint_(*this); }

 private:
  std::function<void(QWidget&)> paint_;
};
}  // namespace

cuiFText* cuiFText::Open(const cmcCellCapsule& opener, cuiCellHandler handler, cmcGTex& table,
                         const std::vector<uint8_t>& text, bool select_all, int32_t max_length,
                         const uint8_t* user_patterns, int32_t font_percent) {
  return new cuiFText(opener, std::move(handler), table, text, select_all, max_length,
                      user_patterns, font_percent);
}

cuiFText::cuiFText(const cmcCellCapsule& opener, cuiCellHandler handler, cmcGTex& table,
                   const std::vector<uint8_t>& text, bool select_all, int32_t max_length,
                   const uint8_t* user_patterns, int32_t font_percent)
    : QWidget(opener.Owner, Qt::Popup | Qt::FramelessWindowHint),
      handler_(std::move(handler)),
      max_length_(max_length) {
  capsule_.CopyFrom(opener);
  if (opener.Cell) cell_ = *opener.Cell;
  capsule_.Cell = &cell_;
  if (user_patterns) user_patterns_.assign(user_patterns, user_patterns + kUserPatternBytes);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(2);
  outer->addWidget(frame);
  auto* stack = new QVBoxLayout(frame);
  stack->setContentsMargins(2, 2, 2, 2);
  stack->setSpacing(0);

  // Builds edit_ before preview_ exists; this works because the line's first text is set before
  // its change signal is connected.
  QWidget* edit_panel = BuildEditPanel(text, select_all);
  stack->addWidget(edit_panel);
  QLayout* preview_layout = nullptr;
  QWidget* preview_panel = Panel(frame, preview_layout);
  preview_ = new PreviewBox(preview_panel, [this](QWidget& box) { PaintPreview(box); });
  preview_layout->addWidget(preview_);
  preview_panel->setFixedHeight(edit_panel->height() + 2);
  stack->addWidget(preview_panel);

  QLayout* sheet_layout = nullptr;
  sheet_panel_ = Panel(frame, sheet_layout);
  sheet_layout->setContentsMargins(0, 0, 0, 0);
  sheet_ = std::make_unique<cuiSheet>(
      sheet_panel_, table,
      [this](cmcCellCapsule& c, bool notify) { return HandleSheetCell(c, notify); },
      "GI_Sheet_Sel_Text", opener.Images, &capsule_);
  sheet_layout->addWidget(sheet_.get());
  stack->addWidget(sheet_panel_, 1);
  stack->addWidget(BuildButtonPanel(table));

  sheet_->Show(font_percent);
  sheet_->SetScrollBarsShown(true);
  sheet_->Grid().setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sheet_->Grid().setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The popup has to be shown before SizeToSheet, which measures the laid out widgets, and sized
  // before it is placed.
  show();
  SizeToSheet();
  PlacePopupBeside(*this, opener);
  edit_->setFocus(Qt::PopupFocusReason);
}

// sheet_ is destroyed with the members, before QWidget's destructor deletes the remaining
// children, so it is not deleted twice.
cuiFText::~cuiFText() = default;

QWidget* cuiFText::BuildEditPanel(const std::vector<uint8_t>& text, bool select_all) {
  QLayout* layout = nullptr;
  QWidget* panel = Panel(this, layout);
  edit_ = new QLineEdit(panel);
  edit_->setMaxLength(kMaxEditLength);
  edit_->setFont(EditFont(capsule_.Cell));
  // A font height of 16 gives a line of 24, a panel of 34 and a preview panel of 36 pixels.
  edit_->setFixedHeight(static_cast<int>(1.5 * QFontMetrics(edit_->font()).height()));
  edit_->setText(QtText(TextCodecs::EscapeText(text)));
  if (select_all)
    edit_->selectAll();
  else
    edit_->end(false);
  // Read back from the line rather than taken from the argument, since the line cuts a text longer
  // than kMaxEditLength.
  text_ = TextCodecs::UnescapeText(StdText(edit_->text()));
  layout->addWidget(edit_);
  panel->setFixedHeight(edit_->height() + 2 * kBorder);
  connect(edit_, &QLineEdit::textChanged, this, [this](const QString& now) {
    text_ = TextCodecs::UnescapeText(StdText(now));
    preview_->update();
  });
  edit_->installEventFilter(this);
  return panel;
}

QWidget* cuiFText::BuildButtonPanel(cmcGTex& table) {
  QLayout* layout = nullptr;
  QWidget* panel = Panel(this, layout, true);
  const std::string key = "GI_AppInd_Button_OkCancel";
  ok_ = new QPushButton(QtText(table.GetText(key, 0)), panel);
  cancel_ = new QPushButton(QtText(table.GetText(key, 1)), panel);
  ok_->setDefault(true);
  auto* row = static_cast<QHBoxLayout*>(layout);
  row->addStretch(1);
  row->addWidget(ok_);
  row->addSpacing(kButtonGap);
  row->addWidget(cancel_);
  connect(ok_, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
  return panel;
}

// As wide as the character sheet and a third of its height.
void cuiFText::SizeToSheet() {
  // The extra is whatever surrounds the sheet panel; adding it back lets the panel itself end at
  // the wanted size. A preferred height of 300 gives the panel 300 * 5 / 15 = 100.
  const int extra_width = width() - sheet_panel_->width();
  const int extra_height = height() - sheet_panel_->height();
  resize(extra_width + sheet_->PreferredWidth(), extra_height + sheet_->PreferredHeight() * 5 / 15);
}

void cuiFText::PaintPreview(QWidget& box) {
  QPainter painter(&box);
  QtCanvas canvas(painter);
  canvas.SetBrushColor(clRgbBlack);
  canvas.FrameRect({0, 0, box.width(), box.height()});
  canvas.SetFontColor(clRgbBlack);
  cmcCellCapsule drawing;
  drawing.Canvas = &canvas;
  drawing.CellRect = {1, 2, box.width() - 1, box.height() - 1};
  DisplayFont::DrawPatternText(drawing, text_, max_length_, false,
                               user_patterns_.empty() ? nullptr : user_patterns_.data());
}

// Serves a sheet cell's input and its drawing in one call. For Flex0 cells the row is the
// character code; other cells go to the opener's handler, except one with the opener's own id,
// which is ignored.
uint8_t cuiFText::HandleSheetCell(cmcCellCapsule& c, bool notify) {
  if (!c.Cell) return CR_None;
  if (c.Cell->CellId != Flex0) {
    if (c.Cell->CellId == cell_.CellId) return CR_None;
    return handler_(c, notify);
  }
  const uint8_t code = static_cast<uint8_t>(c.Cell->Row);
  const int32_t action = c.Action;
  c.Action = 0;
  if (action == CA_Space) {
    // Space leaves the focus in the sheet, so several characters can be picked in a row; a click
    // returns it to the line.
    InsertChar(code);
  } else if (action == CA_Click) {
    // Inserts before setFocus: the focus event clears left_selection_, and the character would
    // then no longer replace what was selected.
    InsertChar(code);
    edit_->setFocus();
  } else if (action == CA_Edit) {
    Accept();
  } else if (action == CA_Backspace || action == kEscape) {
    edit_->setFocus();
  } else if (action > CA_Space && action <= 255) {
    // The sheet hands typed characters on as signed bytes: the codes from
    // 128 on come negative and are not taken.
    InsertChar(static_cast<uint8_t>(action));
    edit_->setFocus();
  }
  if (c.Canvas) {
    DisplayFont::DrawPatternText(c, {code}, 1, false,
                                 user_patterns_.empty() ? nullptr : user_patterns_.data());
  }
  return CR_None;
}

// insert() replaces the selection, so the one saved on leaving the line is restored first; with
// start 2 and length 3, characters 2 to 4 give way to the new one. The line's change signal then
// updates text_ and the preview.
void cuiFText::InsertChar(uint8_t code) {
  if (left_selection_) edit_->setSelection(left_selection_->start, left_selection_->length);
  left_selection_.reset();
  edit_->insert(QtText(TextCodecs::EscapeText({code})));
}

void cuiFText::Accept() {
  Deliver();
  close();
}

void cuiFText::Deliver() {
  if (done_) return;
  // Set before the answer goes out, so that a close during the handler's work, which ends in
  // closeEvent and here again, sends no second one.
  done_ = true;
  AnswerPopupOpener(capsule_, handler_, 0, StdText(edit_->text()));
}

void cuiFText::Cancel() {
  // Must be set before close(), which runs closeEvent at once.
  cancelled_ = true;
  close();
}

bool cuiFText::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate && isVisible()) close();
  return QWidget::event(event);
}

// Enter accepts and Escape cancels, whatever the edit line would make of them.
bool cuiFText::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the event before the line does, so the selection is still there to be saved.
  if (watched == edit_ && event->type() == QEvent::FocusOut && edit_->hasSelectedText())
    left_selection_ = Selection{edit_->selectionStart(), edit_->selectionLength()};
  // Back in the line, its own selection counts again and the saved one is stale.
  if (watched == edit_ && event->type() == QEvent::FocusIn) left_selection_.reset();
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Accept();
        return true;
      case Qt::Key_Escape:
        Cancel();
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Closed by anything but Cancel or Escape (a click elsewhere, another window
// taking over), the popup accepts what was typed. Hidden only because its
// page goes away, it answers nothing.
void cuiFText::closeEvent(QCloseEvent* event) {
  if (!cancelled_) Deliver();
  QWidget::closeEvent(event);
}

void cuiFText::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Covers both a close and the page going away, as either hides the popup. Deletion is left to
  // the event loop because the hide can come from within close(), while the object is still in
  // use.
  deleteLater();
}
