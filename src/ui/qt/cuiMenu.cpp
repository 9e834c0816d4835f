/*
 * Builds a menu of Qt actions from an outline in the overlay and keeps them in step with their
 * cells. Build parses one cell per line, turns the depths into nested submenus and ends with a
 * first evaluation; after that the handler is asked again after a click, when a submenu opens and
 * when UpdateStates is called. cells_, items_ and holders_ share the line number as index, and the
 * connected lambdas capture it. Build must therefore run only once per object, as it appends to
 * two of them.
 */
#include "ui/qt/cuiMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

#include "cells/cmcCellCapsule.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtText.h"
#include "ui/OverlayOutline.h"

namespace {

// The shortcut that the text names in the portable notation ("Ctrl+Shift+S",
// "F1"); none for a text that names no key.
QKeySequence ShortcutOf(const std::string& text) {
  const QKeySequence keys = QKeySequence::fromString(QtText(text), QKeySequence::PortableText);
  if (keys.isEmpty()) return {};
  // A sequence can be non-empty and still hold a key Qt did not recognise; one such key drops the
  // whole shortcut.
  for (int i = 0; i < keys.count(); ++i)
    if (keys[i].key() == Qt::Key_unknown || keys[i].key() == 0) return {};
  return keys;
}

}  // namespace

cuiMenu::cuiMenu(QWidget* owner, QWidget* parent, cmcGTex& table, cuiCellHandler handler,
                 std::string name, ClickHandler click)
    : owner_(owner),
      parent_(parent),
      table_(table),
      handler_(std::move(handler)),
      name_(std::move(name)),
      click_(std::move(click)) {}

// Each item leaves its parent with the action or menu that stands for it.
cuiMenu::~cuiMenu() = default;

void cuiMenu::Build() {
  const std::vector<OutlineLine> outline = ReadOutline(OverlayBodyLines(table_, name_));
  // Parsed before the loop, because the Parse of each item's cell takes it.
  basic_.Parse(table_.GetText(name_ + "_BasicCell", 0), nullptr, nullptr);
  // Sized in one go, so that references and pointers to the cells stay valid while the items are
  // built.
  cells_.resize(outline.size());
  // Both vectors act as a stack indexed by depth. For the depths 0, 1, 1, 0 the first line becomes
  // submenu 0 and is pushed for depth 1, the next two are added to it, and the last goes back to
  // parent_; holders_ ends as -1, 0, 0, -1.
  std::vector<QWidget*> parent_at_depth{parent_};
  std::vector<int> submenu_at_depth{-1};
  for (size_t i = 0; i < outline.size(); ++i) {
    cmcCellObj& cell = cells_[i];
    cell.Parse(outline[i].definition, nullptr, &basic_);
    const QString caption = QtText(cell.Caption);
    const bool has_items = i + 1 < outline.size() && outline[i + 1].depth > outline[i].depth;
    QAction* item;
    int submenu = -1;
    if (has_items) {
      submenus_.push_back(std::make_unique<QMenu>(caption));
      QMenu* menu = submenus_.back().get();
      submenu = static_cast<int>(submenus_.size() - 1);
      QObject::connect(menu, &QMenu::aboutToShow, menu,
                       [this, submenu] { UpdateOpening(submenu); });
      item = menu->menuAction();
    } else {
      const bool separator = cell.Caption == "-";
      actions_.push_back(std::make_unique<QAction>(separator ? QString() : caption));
      item = actions_.back().get();
      item->setSeparator(separator);
      if (!cell.Param.empty()) item->setShortcut(ShortcutOf(cell.Param));
      QObject::connect(item, &QAction::triggered, item, [this, i] { Click(i); });
    }
    // A line may be at most one level deeper than the line before it, since the stack has entries
    // only for the levels opened so far.
    const size_t depth = static_cast<size_t>(outline[i].depth);
    parent_at_depth[depth]->addAction(item);
    holders_.push_back(submenu_at_depth[depth]);
    parent_at_depth.resize(depth + 1);
    submenu_at_depth.resize(depth + 1);
    if (has_items) {
      parent_at_depth.push_back(submenus_.back().get());
      submenu_at_depth.push_back(submenu);
    }
    items_.push_back(item);
  }
  UpdateStates();
}

void cuiMenu::Click(size_t item) {
  if (click_) {
    click_(cells_[item]);
  } else {
    cmcCellCapsule capsule;
    capsule.Owner = owner_;
    capsule.Context = context_;
    capsule.Cell = &cells_[item];
    capsule.Action = CA_Edit;
    handler_(capsule, false);
  }
  // The command may have changed what the other items depend on, so all of them are evaluated
  // again.
  UpdateStates();
}

void cuiMenu::UpdateStates() {
  for (size_t i = 0; i < items_.size(); ++i) UpdateState(i, holders_[i] >= 0);
}

// The other items' states too: a shortcut may run any of them.
void cuiMenu::UpdateOpening(int submenu) {
  // When submenu 1 opens, the items with holder 1 are evaluated with their captions, the others
  // for their state only.
  for (size_t i = 0; i < items_.size(); ++i) UpdateState(i, holders_[i] != submenu);
}

void cuiMenu::UpdateState(size_t item, bool state_only) {
  cmcCellObj& cell = cells_[item];
  // The handler sets flags on top of what is there, so a mark from the last evaluation would
  // otherwise remain.
  cell.ClearFlags();
  cmcCellCapsule capsule;
  capsule.Owner = owner_;
  capsule.Context = context_;
  capsule.Cell = &cell;
  capsule.StateOnly = state_only;
  handler_(capsule, false);
  QAction* action = items_[item];
  // Checkable follows the mark, so an unmarked item is a plain one. A click toggles a checkable
  // action by itself; the evaluation after it restores what the cell says.
  action->setCheckable(cell.Flag(MenuFlag::Checked));
  action->setChecked(cell.Flag(MenuFlag::Checked));
  action->setVisible(!cell.Flag(MenuFlag::Hidden));
  action->setEnabled(!cell.Flag(MenuFlag::Disabled));
  const QString caption = QtText(cell.Caption);
  if (cell.Flag(MenuFlag::NewCaption) && caption != action->text()) action->setText(caption);
}
