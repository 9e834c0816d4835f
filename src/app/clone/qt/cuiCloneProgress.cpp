/*
 * Shows the progress of a transfer in a small window over the main window and keeps the main
 * window from taking input meanwhile. The hold on the main window and the progress window are
 * separate: an identification uses the hold alone, a read or write uses both. The progress window
 * lives from ShowProgress to HideProgress, and the frames passed in between reach its bar through
 * bar_.
 */
#include "app/clone/qt/cuiCloneProgress.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/clone/CloneProgressBar.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"

namespace {

// Lines of "GI_AppInd_Cloning".
enum CloningLine { kReadNote = 0, kWriteNote = 1, kCancel = 2 };
constexpr int kMarginX = 16;
constexpr int kMarginY = 8;

// The window closes with the transfer only: a read stops through Cancel, a
// write not at all.
class ProgressWindow : public QWidget {
 public:
  explicit ProgressWindow(QWidget& main_window)
      : QWidget(&main_window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

 protected:
  // Refuses every request to close, such as a key combination of the desktop, so the window cannot
  // vanish while the transfer goes on.
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

class ProgressBar : public QWidget {
 public:
  explicit ProgressBar(QWidget* parent) : QWidget(parent) {
    setObjectName("CloneProgressBar");
    setFixedSize(CloneProgressBar::kWidth, CloneProgressBar::kHeight);
  }
  // Only stores the numbers and asks for a repaint; Qt merges requests that come before the next
  // paint, so frequent calls stay cheap.
  void Set(int32_t frames, int32_t expected) {
    frames_ = frames;
    expected_ = expected;
    update();
  }

 protected:
  // The segments are worked out at each paint. Before the first Set both numbers are 0, so
  // FilledSegments can be asked for 0 of 0.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QtCanvas canvas(painter);
    canvas.SetPalette(palette());
    CloneProgressBar::Paint(canvas, {0, 0, width(), height()},
                            CloneProgressBar::FilledSegments(frames_, expected_));
  }

 private:
  int32_t frames_ = 0;
  int32_t expected_ = 0;
};

}  // namespace

cuiCloneProgress::cuiCloneProgress(QWidget& main_window, cmcGTex& table)
    : main_window_(main_window), table_(table) {}

cuiCloneProgress::~cuiCloneProgress() = default;

// Calls are not counted: a second disable keeps the hold there is, and one enable releases it. The
// manager disables the main window after showing the progress window, so the progress window is
// enabled again here, or its Cancel button would not respond.
void cuiCloneProgress::SetMainWindowEnabled(bool enabled) {
  if (!enabled && !hold_)
    hold_.emplace(main_window_);
  else if (enabled)
    hold_.reset();
  if (window_) window_->setEnabled(true);  // disabled with the main window it belongs to
}

void cuiCloneProgress::ShowProgress(bool writing, std::function<void()> cancel) {
  // A second call keeps the window that shows, with its first text and cancel function.
  if (window_) return;
  // A dialog of the main window, which stays above it, without system menu or
  // sizing buttons.
  window_ = std::make_unique<ProgressWindow>(main_window_);
  window_->setEnabled(true);
  window_->setObjectName("CloneProgress");
  window_->setWindowTitle("Cloning");
  auto* layout = new QVBoxLayout(window_.get());
  layout->setContentsMargins(kMarginX, kMarginY, kMarginX, kMarginY);
  auto* panel = new QFrame(window_.get());
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  auto* inside = new QHBoxLayout(panel);
  inside->setContentsMargins(1, 1, 1, 1);
  auto* bar = new ProgressBar(panel);
  bar_ = bar;
  inside->addWidget(bar);
  layout->addWidget(panel, 0, Qt::AlignHCenter);
  auto* note = new QLabel(
      QtText(table_.GetText("GI_AppInd_Cloning", writing ? kWriteNote : kReadNote)), window_.get());
  note->setObjectName("CloneProgressNote");
  // Wrapped near the width of the bar, so a long text makes the window taller, not wider.
  note->setWordWrap(true);
  note->setMaximumWidth(CloneProgressBar::kWidth + 2);
  layout->addWidget(note);
  // The button and the shortcut each keep a copy of cancel, as the parameter is gone once this
  // method returns. Pressing either only asks for the stop; the window stays until HideProgress.
  if (cancel) {
    auto* button =
        new QPushButton(QtText(table_.GetText("GI_AppInd_Cloning", kCancel)), window_.get());
    button->setObjectName("CloneProgressCancel");
    QObject::connect(button, &QPushButton::clicked, [cancel] { cancel(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
    QObject::connect(escape, &QShortcut::activated, [cancel] { cancel(); });
    layout->addWidget(button, 0, Qt::AlignHCenter);
  }
  // Sized before it is centred, since the position depends on the final size.
  window_->adjustSize();
  QtCentreOver(*window_, main_window_);
  window_->show();
}

void cuiCloneProgress::ShowProgressFrames(int32_t frames, int32_t expected) {
  // The cast holds because bar_ is only ever set to a ProgressBar, and it is valid whenever
  // window_ is.
  if (window_) static_cast<ProgressBar*>(bar_)->Set(frames, expected);
}

void cuiCloneProgress::HideProgress() {
  // Destroys the window instead of closing it, as closeEvent would refuse. The bar is its
  // descendant and goes with it, so the pointer must be cleared.
  window_.reset();
  bar_ = nullptr;
}
