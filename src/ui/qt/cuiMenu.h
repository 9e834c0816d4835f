#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"
#include "ui/cuiCellHandler.h"

class QAction;
class QMenu;
class QWidget;
class cmcCellCapsule;
class cmcGTex;

// A menu from an overlay outline (NAME_BasicCell, NAME_Body): one item per
// line with its cell object, under the parent widget (a menu bar or a popup
// menu). A click on an item is its cell receiving CA_Edit; each item's check
// mark, visibility, enabled state and caption come from the cell handler.
// The items of a submenu get their captions when it opens: until then only
// their states are evaluated (the shortcuts of disabled items stay quiet).
class cuiMenu {
 public:
  // Runs a clicked item's command; by default the cell receives CA_Edit.
  using ClickHandler = std::function<void(cmcCellObj& cell)>;

  // owner: the window the capsules name as their owner; handler: what
  // evaluates the items' cells (an indActiveCell on the edited radio).
  cuiMenu(QWidget* owner, QWidget* parent, cmcGTex& table, cuiCellHandler handler, std::string name,
          ClickHandler click = nullptr);
  ~cuiMenu();
  cuiMenu(const cuiMenu&) = delete;
  cuiMenu& operator=(const cuiMenu&) = delete;

  void Build();
  // Evaluates the state of every item, and the captions of the items that
  // are on screen without opening a submenu.
  void UpdateStates();
  // The capsule whose cell the items act on (a sheet's current cell); passed
  // to the handler as the capsules' Context.
  void SetContext(cmcCellCapsule* context) { context_ = context; }

  // The items in line order; the cell of each.
  const std::vector<QAction*>& Items() const { return items_; }
  cmcCellObj& CellOf(size_t item) { return cells_[item]; }

 private:
  void Click(size_t item);
  // Evaluates the items of submenu, which is opening, captions included.
  void UpdateOpening(int submenu);
  void UpdateState(size_t item, bool state_only);

  QWidget* owner_;
  QWidget* parent_;
  cmcGTex& table_;
  cuiCellHandler handler_;
  const std::string name_;
  ClickHandler click_;
  cmcCellCapsule* context_ = nullptr;
  cmcCellObj basic_;
  std::vector<cmcCellObj> cells_;
  std::vector<std::unique_ptr<QMenu>> submenus_;
  std::vector<std::unique_ptr<QAction>> actions_;
  std::vector<QAction*> items_;
  std::vector<int> holders_;  // per item: the index of its submenu, or -1 under the parent
};
