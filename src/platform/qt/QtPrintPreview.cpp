/*
 * Shows the pages in a Qt preview widget between a tool bar and the Print and Cancel buttons. The
 * preview asks for its pages through paintRequested, which runs the caller's draw function. Tool
 * bar commands act on the preview, and both they and the preview's own changes end in
 * ShowPageNumber, which brings the label and the enabled buttons up to date.
 */
#include "platform/qt/QtPrintPreview.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int kWidth = 720;
constexpr int kHeight = 860;
}  // namespace

QtPrintPreview::QtPrintPreview(QPrinter& printer, const std::function<void(QPrinter&)>& draw,
                               const Texts& texts, QWidget* parent)
    : QDialog(parent), preview_(new QPrintPreviewWidget(&printer, this)), page_of_(texts.page_of) {
  setWindowTitle(texts.caption);
  // The connection keeps its own copy of draw, because pages are painted after the constructor has
  // returned.
  connect(preview_, &QPrintPreviewWidget::paintRequested, this,
          [draw](QPrinter* painted) { draw(*painted); });
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { ShowPageNumber(); });
  auto* buttons = new QDialogButtonBox(this);
  print_ = buttons->addButton(texts.print, QDialogButtonBox::AcceptRole);
  print_->setDefault(true);
  buttons->addButton(texts.cancel, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  // AddToolBar needs the layout to exist, and its place before the preview puts the bar on top. It
  // also creates the label and actions that ShowPageNumber uses, so it comes before the preview is
  // fitted.
  AddToolBar(texts);
  layout->addWidget(preview_, 1);
  layout->addWidget(buttons);
  preview_->fitToWidth();
  const QScreen* screen = parent ? parent->screen() : this->screen();
  resize(SizeFor(screen->availableGeometry()));
}

QSize QtPrintPreview::SizeFor(const QRect& available) {
  // Room for the window's frame and title bar, which the size leaves out.
  const int height = std::min(kHeight, available.height() * 9 / 10);
  // The width also follows the height at 5 to 6. A work area of 1920 by 1080 gives 716 by 860, one
  // of 1280 by 720 gives 540 by 648.
  return {std::min({kWidth, available.width() * 9 / 10, height * 5 / 6}), height};
}

void QtPrintPreview::AddToolBar(const Texts& texts) {
  auto* bar = new QToolBar(this);
  const auto add = [&](Command command, QStyle::StandardPixmap icon, const QString& text,
                       const std::function<void()>& run) {
    QAction* action = bar->addAction(style()->standardIcon(icon), text);
    // run is copied into the connection, since the function object passed to add is gone once add
    // returns.
    connect(action, &QAction::triggered, this, [this, run] {
      run();
      ShowPageNumber();
    });
    // The command's value is the index, so actions_ needs a slot for each Command.
    actions_[static_cast<int>(command)] = action;
  };
  QPrintPreviewWidget* p = preview_;
  add(Command::First, QStyle::SP_MediaSkipBackward, texts.first, [p] { p->setCurrentPage(1); });
  // The page number is not checked here; ShowPageNumber disables the button on the first page.
  add(Command::Previous, QStyle::SP_MediaSeekBackward, texts.previous,
      [p] { p->setCurrentPage(p->currentPage() - 1); });
  page_ = new QLabel(bar);
  page_->setContentsMargins(6, 0, 6, 0);
  bar->addWidget(page_);
  add(Command::Next, QStyle::SP_MediaSeekForward, texts.next,
      [p] { p->setCurrentPage(p->currentPage() + 1); });
  add(Command::Last, QStyle::SP_MediaSkipForward, texts.last,
      [p] { p->setCurrentPage(p->pageCount()); });
  bar->addSeparator();
  add(Command::FitWidth, QStyle::SP_ToolBarHorizontalExtensionButton, texts.fit_width,
      [p] { p->fitToWidth(); });
  add(Command::FitPage, QStyle::SP_TitleBarMaxButton, texts.fit_page, [p] { p->fitInView(); });
  static_cast<QVBoxLayout*>(layout())->addWidget(bar);
}

QString QtPrintPreview::PageText() const { return page_->text(); }

// Pages count from 1. On page 1 of 28 First and Previous are disabled and Next and Last enabled;
// with a single page all four are disabled.
void QtPrintPreview::ShowPageNumber() {
  const int current = preview_->currentPage();
  const int count = preview_->pageCount();
  page_->setText(page_of_.arg(current).arg(count));
  Action(Command::First).setEnabled(current > 1);
  Action(Command::Previous).setEnabled(current > 1);
  Action(Command::Next).setEnabled(current < count);
  Action(Command::Last).setEnabled(current < count);
}
