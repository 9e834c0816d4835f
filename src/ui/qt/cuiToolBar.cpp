/*
 * Turns the lines of an overlay definition into rows of buttons in a main window and passes their
 * clicks on. Build comes first and is to be called once, since it appends to the rows and buttons.
 * Cells and buttons run in step, so one line index leads from a clicked button to its cell. The
 * pressed state travels the other way, from the handler through the cell's flags to the button.
 */
#include "ui/qt/cuiToolBar.h"

#include <QAction>
#include <QMainWindow>
#include <QString>
#include <QToolBar>

#include "cells/cmcCellCapsule.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtText.h"
#include "ui/OverlayOutline.h"
#include "ui/qt/OverlayImages.h"

cuiToolBar::cuiToolBar(QMainWindow* owner, cmcGTex& table, cuiCellHandler handler, std::string name,
                       const QtImageList& images)
    : owner_(owner),
      table_(table),
      handler_(std::move(handler)),
      name_(std::move(name)),
      images_(images) {}

cuiToolBar::~cuiToolBar() {
  // Deleting a row also ends the click connections of its buttons. The window has to outlive this
  // object, as it is still used here.
  for (QToolBar* row : rows_) {
    owner_->removeToolBar(row);
    delete row;
  }
}

QToolBar* cuiToolBar::AddRow() {
  if (!rows_.empty()) owner_->addToolBarBreak(Qt::TopToolBarArea);
  auto* row = new QToolBar(QtText(name_), owner_);
  row->setObjectName(QtText(name_) + QString::number(rows_.size()));
  row->setIconSize(QSize(images_.Width(), images_.Height()));
  row->setContentsMargins(4, 0, 0, 0);
  row->setVisible(visible_);
  owner_->addToolBar(Qt::TopToolBarArea, row);
  rows_.push_back(row);
  return row;
}

void cuiToolBar::Build(ClickHandler click) {
  click_ = std::move(click);
  const std::vector<std::string> lines = OverlayBodyLines(table_, name_);
  basic_.Parse(table_.GetText(name_ + "_BasicCell", 0), nullptr, nullptr);
  cells_.resize(lines.size());
  QToolBar* row = AddRow();
  for (size_t i = 0; i < lines.size(); ++i) {
    cmcCellObj& cell = cells_[i];
    cell.Parse(lines[i], nullptr, &basic_);
    QAction* button = nullptr;
    if (cell.Caption == "-") {
      row->addSeparator();
    } else if (cell.Caption == "/") {
      row = AddRow();
    } else {
      button = row->addAction(OverlayImage(images_, cell.ImageIndex), QString());
      button->setToolTip(QtText(cell.Caption));
      button->setCheckable(true);
      QObject::connect(button, &QAction::triggered, button, [this, i] { Click(i); });
    }
    // Gaps and row breaks add a null, so both lists keep the same index: with the lines button,
    // "-", button, the second button is at 2.
    buttons_.push_back(button);
  }
}

// A click changes no pressed state by itself: the command that changes one
// has the states evaluated again.
void cuiToolBar::Click(size_t line) {
  QAction* button = buttons_[line];
  // Qt has toggled the checkable action before triggered arrives, so an unpressed button is
  // checked here and gets unchecked again. setChecked does not emit triggered, so this causes no
  // second click.
  button->setChecked(!button->isChecked());
  cmcCellObj& cell = cells_[line];
  if (click_) {
    click_(cell);
    return;
  }
  cmcCellCapsule capsule;
  capsule.Owner = owner_;
  capsule.Cell = &cell;
  capsule.Action = CA_Edit;
  capsule.StateOnly = true;  // a button shows its picture, not a caption
  handler_(capsule, false);
}

void cuiToolBar::UpdateStates() {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (!buttons_[i]) continue;
    cmcCellCapsule capsule;
    capsule.Owner = owner_;
    capsule.Cell = &cells_[i];
    capsule.StateOnly = true;
    handler_(capsule, false);
    // The handler answers through the cell's flags, so they are read after the call.
    buttons_[i]->setChecked(cells_[i].Flag(MenuFlag::Checked));
  }
}

void cuiToolBar::SetVisible(bool visible) {
  visible_ = visible;
  for (QToolBar* row : rows_) row->setVisible(visible);
}

bool cuiToolBar::IsVisible() const { return visible_; }
