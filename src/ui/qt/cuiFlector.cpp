#include "ui/qt/cuiFlector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "cells/cmcCellCapsule.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtScreen.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiPlacePopup.h"
#include "ui/qt/cuiSheet.h"

namespace {
QPointer<cuiFlector> open_selector;
}  // namespace

cuiFlector* cuiFlector::Open(const cmcCellCapsule& opener, cuiCellHandler handler,
                             int32_t initial_cell_id, int32_t initial_row, cmcGTex& table,
                             const std::string& name, int32_t font_percent) {
  // Owned by the opener's window: Qt destroys it with that window at the latest.
  auto* selector = new cuiFlector(opener, std::move(handler), initial_cell_id, initial_row, table,
                                  name, font_percent);
  open_selector = selector;
  return selector;
}

cuiFlector* cuiFlector::Current() { return open_selector.data(); }

cuiFlector::cuiFlector(const cmcCellCapsule& opener, cuiCellHandler handler,
                       int32_t initial_cell_id, int32_t initial_row, cmcGTex& table,
                       const std::string& name, int32_t font_percent)
    : QWidget(opener.Owner, Qt::Popup | Qt::FramelessWindowHint) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  sheet_ = std::make_unique<cuiSheet>(this, table, std::move(handler), name, opener.Images, &opener,
                                      initial_cell_id, initial_row);
  layout->addWidget(sheet_.get());
  sheet_->SetPopupMode(true);
  sheet_->Show(font_percent);
  sheet_->Grid().installEventFilter(this);
  // Sized and placed once shown, before anything is drawn: the layout of a
  // hidden window does not follow its size.
  show();
  SizeToList();
  sheet_->ResetView();
  PlacePopupBeside(*this, opener);
  sheet_->Grid().setFocus(Qt::PopupFocusReason);
}

cuiFlector::~cuiFlector() = default;

// Every item shows when the list fits the work area; a list too long gets
// scroll bars and the work area's size.
void cuiFlector::SizeToList() {
  const datRect area = QtWorkArea(parentWidget());
  sheet_->SetScrollBarsShown(false);
  resize(sheet_->PreferredWidth(), sheet_->PreferredHeight());
  const bool too_wide = width() > area.Width();
  const bool too_high = height() > area.Height();
  if (!too_wide && !too_high) return;
  sheet_->SetScrollBarsShown(true);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int w = sheet_->PreferredWidth() + (too_high ? bar : 0);
  const int h = sheet_->PreferredHeight() + (too_wide ? bar : 0);
  resize(std::min(w, area.Width()), std::min(h, area.Height()));
}

bool cuiFlector::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate && isVisible()) hide();
  return QWidget::event(event);
}

// Escape closes the list before the grid sees it; every key still goes on.
bool cuiFlector::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
    hide();
  return QWidget::eventFilter(watched, event);
}

// However it was hidden (a pick, Escape, a click elsewhere), the list is done.
void cuiFlector::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  deleteLater();
}
