/*
 * Lets the user draw a small dot pattern with the mouse in a window that keeps its main window
 * disabled while open. Mouse events on the grid box go to dots_, which holds the pattern and
 * reports changed dots through a callback that repaints them in the grid and the preview. Tool bar
 * clicks switch the tool in dots_ or clear the pattern. Accept sends the pattern as a string to
 * the opener's handler; closing in another way sends nothing. The window destroys itself on
 * closing.
 */
#include "editors/qt/cuiCEdit.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "cells/CellIds.h"
#include "memmap/UserConfirms.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtDialogFlags.h"
#include "platform/qt/QtText.h"
#include "ui/AnswerPopupOpener.h"
#include "ui/qt/cuiPlacePopup.h"
#include "ui/qt/cuiToolBar.h"

namespace {
constexpr int kBorder = 5;
constexpr int kButtonWidth = 84;
constexpr int kButtonSpacer = 4;
constexpr TColor kWhite = 0xFFFFFFu;

QRect QtRect(const datRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QWidget* WindowOf(const cmcCellCapsule& opener) {
  return opener.Owner ? opener.Owner->window() : nullptr;
}

// Keeps the left and right buttons and drops the others, so a middle click reaches dots_ as 0.
uint8_t ButtonBits(Qt::MouseButtons buttons) {
  return static_cast<uint8_t>((buttons & Qt::LeftButton ? cuiCEditDots::kLeft : 0) |
                              (buttons & Qt::RightButton ? cuiCEditDots::kRight : 0));
}

void FillDot(cmcCanvas& canvas, const datRect& rect, uint8_t dot) {
  canvas.SetBrushColor(dot ? clRgbBlack : kWhite);
  canvas.FillRect(rect);
}

// The large grid of dots, drawn with the mouse.
class DotGridBox : public QWidget {
 public:
  DotGridBox(cuiCEditDots& dots, QWidget* parent) : QWidget(parent), dots_(dots) {
    const datRect frame = dots_.Frame();
    setFixedSize(frame.Width(), frame.Height());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QtCanvas canvas(painter);
    canvas.SetBrushColor(clRgbBlack);
    canvas.FrameRect(dots_.Frame());
    for (int32_t r = 0; r < dots_.Rows(); ++r)
      for (int32_t c = 0; c < dots_.Columns(); ++c)
        FillDot(canvas, dots_.DotRect(c, r), dots_.Shown(c, r));
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    // On a press buttons() already contains the button going down, while on a release it no longer
    // contains the one let go.
    dots_.ButtonDown(at.x(), at.y(), ButtonBits(e->button()), ButtonBits(e->buttons()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    dots_.Move(at.x(), at.y(), ButtonBits(e->buttons()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    dots_.ButtonUp(at.x(), at.y(), ButtonBits(e->buttons()));
  }

 private:
  cuiCEditDots& dots_;
};

// The character at 4 pixels a dot, as large as the radio shows it.
class DotPreviewBox : public QWidget {
 public:
  DotPreviewBox(cuiCEditDots& dots, QWidget* parent) : QWidget(parent), dots_(dots) {
    // Eight columns ask for at least 4 * 8 + 8 = 40 pixels, which leaves room for the frame two
    // pixels outside the dots.
    setMinimumSize(cuiCEditDots::kPreviewDot * dots_.Columns() + 8,
                   cuiCEditDots::kPreviewDot * dots_.Rows() + 8);
  }
  // Depends on the box's present size, so painting and the update() of single dots must both go
  // through here to agree.
  datRect DotRect(int32_t c, int32_t r) const { return dots_.PreviewRect(c, r, width(), height()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QtCanvas canvas(painter);
    const datRect first = DotRect(0, 0);
    const datRect last = DotRect(dots_.Columns() - 1, dots_.Rows() - 1);
    canvas.SetBrushColor(clRgbBlack);
    canvas.FrameRect({first.left - 2, first.top - 2, last.right + 2, last.bottom + 2});
    for (int32_t r = 0; r < dots_.Rows(); ++r)
      for (int32_t c = 0; c < dots_.Columns(); ++c)
        FillDot(canvas, DotRect(c, r), dots_.Shown(c, r));
  }

 private:
  cuiCEditDots& dots_;
};
}  // namespace

// The returned pointer is good only until the editor closes, since WA_DeleteOnClose then destroys
// it.
cuiCEdit* cuiCEdit::Open(const cmcCellCapsule& opener, cuiCellHandler handler, cmcGTex& table,
                         const QtImageList& tool_images, int32_t dot_size, int32_t columns,
                         int32_t rows, const std::vector<uint8_t>& dots) {
  auto* editor =
      new cuiCEdit(opener, std::move(handler), table, tool_images, dot_size, columns, rows, dots);
  PlacePopupBeside(*editor, opener);
  // The hold has to come before setEnabled(true): taken afterwards, it would disable the editor
  // along with its parent.
  if (editor->main_window_) editor->hold_.emplace(*editor->main_window_);
  editor->setEnabled(true);  // disabled with the main window it belongs to
  editor->show();
  editor->UpdateToolButtons();
  return editor;
}

// A dialog of the main window, which stays below it and is disabled while the
// editor is open.
cuiCEdit::cuiCEdit(const cmcCellCapsule& opener, cuiCellHandler handler, cmcGTex& table,
                   const QtImageList& tool_images, int32_t dot_size, int32_t columns, int32_t rows,
                   const std::vector<uint8_t>& dots)
    : QMainWindow(WindowOf(opener), kQtDialogFlags),
      handler_(std::move(handler)),
      main_window_(WindowOf(opener)),
      dots_(dot_size, columns, rows, dots) {
  setAttribute(Qt::WA_DeleteOnClose);
  capsule_.CopyFrom(opener);
  if (opener.Cell) cell_ = *opener.Cell;
  // Set after the copying, so that the answer goes out on the editor's own cell even if the
  // opener's is gone by then. Without an opener cell it is a default one.
  capsule_.Cell = &cell_;
  setWindowTitle(QtText(table.GetText("GI_AppInd_CharacterEditorCaption", 0)));

  // Takes handler_, as the handler parameter has already been moved from.
  tool_bar_ = std::make_unique<cuiToolBar>(this, table, handler_, "GI_ToolBar_CEdit", tool_images);
  tool_bar_->Build([this](cmcCellObj& cell) { ToolClicked(cell); });
  for (QToolBar* row : tool_bar_->Rows()) {
    row->setContentsMargins(0, 0, 0, 0);
    row->setMovable(false);
  }

  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* client = new QWidget(central);
  auto* client_layout = new QVBoxLayout(client);
  client_layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  grid_box_ = new DotGridBox(dots_, client);
  client_layout->addWidget(grid_box_, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(client);
  layout->addWidget(BuildRightPanel(table));
  setCentralWidget(central);

  // preview_box_ is created by BuildRightPanel, so the callback can be installed only after that
  // call.
  auto* preview = static_cast<DotPreviewBox*>(preview_box_);
  dots_.SetOnDot([this, preview](int32_t c, int32_t r) {
    grid_box_->update(QtRect(dots_.DotRect(c, r)));
    preview->update(QtRect(preview->DotRect(c, r)));
  });
  // Comes last because the size hint covers only what has been added so far.
  setFixedSize(sizeHint());
}

QWidget* cuiCEdit::BuildRightPanel(cmcGTex& table) {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  column->setSpacing(0);
  preview_box_ = new DotPreviewBox(dots_, panel);
  column->addWidget(preview_box_, 1);
  const std::string buttons = "GI_AppInd_Button_OkCancel";
  ok_ = new QPushButton(QtText(table.GetText(buttons, 0)), panel);
  cancel_ = new QPushButton(QtText(table.GetText(buttons, 1)), panel);
  for (QPushButton* b : {ok_, cancel_}) b->setFixedWidth(kButtonWidth);
  // Enter does not depend on this default mark, which Qt acts on only in a QDialog; keyPressEvent
  // handles the key.
  ok_->setDefault(true);
  column->addWidget(ok_);
  column->addSpacing(kButtonSpacer);
  column->addWidget(cancel_);
  connect(ok_, &QPushButton::clicked, this, [this] { Accept(); });
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  return panel;
}

cuiCEdit::~cuiCEdit() = default;

void cuiCEdit::ToolClicked(const cmcCellObj& cell) {
  switch (cell.ImageIndex) {
    case kPenImage:
      dots_.SetTool(cuiCEditDots::Tool::Pen);
      break;
    case kBoxImage:
      dots_.SetTool(cuiCEditDots::Tool::Box);
      break;
    case kShiftImage:
      dots_.SetTool(cuiCEditDots::Tool::Shift);
      break;
    case kClearImage:
      if (UserConfirms("GI_AppMess_Confirm_CEdit_Clear", this)) dots_.Clear();
      break;
  }
  // Runs after every click, so that the checked states follow the tool even when the click did not
  // change it.
  UpdateToolButtons();
}

// The current tool's button is down; the others are up.
void cuiCEdit::UpdateToolButtons() {
  // Indexed by the Tool value, so the order must stay that of the enum: Shift is 2 and gives
  // kShiftImage, 12.
  static constexpr uint32_t kToolImages[] = {kPenImage, kBoxImage, kShiftImage};
  const uint32_t current = kToolImages[static_cast<int>(dots_.CurrentTool())];
  const std::vector<cmcCellObj>& cells = tool_bar_->Cells();
  const std::vector<QAction*>& buttons = tool_bar_->Buttons();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i]) buttons[i]->setChecked(cells[i].ImageIndex == current);
}

void cuiCEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Accept();
      break;
    case Qt::Key_Escape:
      close();
      break;
    default:
      QMainWindow::keyPressEvent(event);
  }
}

// The answer goes out while the main window is still held, as hold_ lasts until the editor is
// destroyed. The string has one character per dot, so 5 columns by 8 rows give 40.
void cuiCEdit::Accept() {
  AnswerPopupOpener(capsule_, handler_, 0, dots_.Answer());
  close();
}
