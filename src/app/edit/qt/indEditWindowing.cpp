/*
 * Connects the main window with the undo history and the page commands. It lends the platform its
 * clipboard for as long as it lives, watches the application's events to tell held keys from fresh
 * presses, and refreshes the menu when the history's version has moved. It also brings a given
 * page and cell into view, which the compare window uses for its cells.
 */
#include "app/edit/qt/indEditWindowing.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include "app/exchange/qt/indCompareWindow.h"
#include "app/indMain.h"
#include "app/qt/indMainWindow.h"
#include "app/qt/indSheetPane.h"
#include "cells/CellIds.h"
#include "platform/Platform.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiMenu.h"
#include "ui/qt/cuiSheet.h"
#include "ui/qt/cuiTree.h"

indEditWindowing::indEditWindowing(indMainWindow& window, indMain& main, cmcGTex& table)
    : window_(window), main_(main), table_(table) {
  Platform::SetClipboard(&clipboard_);
  // Installed on the application, the filter sees a key before the widget does, so the joining is
  // set by the time the key makes its step.
  qApp->installEventFilter(this);
}

indEditWindowing::~indEditWindowing() {
  qApp->removeEventFilter(this);
  // The platform was given a pointer to a member, which must not stay there after this object is
  // gone.
  Platform::SetClipboard(nullptr);
}

void indEditWindowing::MenuBuilt(cuiMenu& menu) {
  menu_ = &menu;
  for (size_t i = 0; i < menu.Items().size(); ++i) {
    if (menu.CellOf(i).CellId != CL_Menu_Edit_Redo) continue;
    QAction* redo = menu.Items()[i];
    // setShortcuts replaces the whole list, so Redo's own shortcut is put in again, first.
    redo->setShortcuts({redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  }
  shown_history_ = main_.History.Version();
}

void indEditWindowing::OnTick() {
  // Comparing the version keeps a tick without changes from updating the menu.
  if (!menu_ || main_.History.Version() == shown_history_) return;
  shown_history_ = main_.History.Version();
  menu_->UpdateStates();
}

// A key the desktop repeats while it is held: the step it makes joins the
// step of its first press. Any other key or button makes a step of its own.
bool indEditWindowing::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      main_.Steps.JoinNextStep(static_cast<QKeyEvent*>(event)->isAutoRepeat());
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      main_.Steps.JoinNextStep(false);
      break;
    default:
      break;
  }
  // The event is only looked at and goes on to its widget.
  return QObject::eventFilter(watched, event);
}

std::string indEditWindowing::ShownPage() const {
  const cuiSheet* sheet = window_.Sheets().Sheet();
  return sheet ? sheet->Name() : std::string();
}

std::optional<cuiCellPos> indEditWindowing::CurrentCell() const {
  cuiSheet* sheet = window_.Sheets().Sheet();
  if (!sheet || !sheet->Core().Cursor().CurrentSelectable()) return std::nullopt;
  return sheet->Current();
}

void indEditWindowing::ShowPageAt(const std::string& sheet, uint32_t category, int32_t cell,
                                  int32_t row) {
  if (!window_.SelectPage(sheet)) return;
  indSheetPane& pane = window_.Sheets();
  // The pane is opened only when it does not show this sheet already.
  if (!pane.HasSheet() || pane.Sheet()->Name() != sheet)
    pane.Open(sheet, window_.Tree() ? window_.Tree()->View() : nullptr);
  cuiSheet* shown = pane.Sheet();
  if (!shown) return;
  shown->GotoCell(category, cell, row);
  if (shown->Grid().isEnabled()) shown->Grid().setFocus();
}

void indEditWindowing::ShowComparison(const dstImageComparison& comparison,
                                      const std::string& other) {
  // Made at the first comparison and used again for later ones. The callback may hold this,
  // because compare_ belongs to this object.
  if (!compare_)
    compare_ =
        std::make_unique<indCompareWindow>(table_, [this](const dstImageComparison::Cell& cell) {
          window_.raise();
          window_.activateWindow();
          ShowPageAt(cell.sheet, cell.category, cell.cell, cell.list_row);
        });
  compare_->Show(comparison, other);
}
