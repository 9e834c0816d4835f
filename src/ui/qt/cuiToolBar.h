#pragma once
#include <functional>
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"
#include "ui/cuiCellHandler.h"

class QAction;
class QMainWindow;
class QToolBar;
class cmcGTex;
class QtImageList;

// A tool bar from an overlay definition (NAME_BasicCell, NAME_Body): one
// button per line, left to right, each with its cell object; a line "-" is a
// gap, a line "/" starts a new row of buttons. A click is the button's cell
// receiving CA_Edit; the pressed state comes from the cell handler.
class cuiToolBar {
 public:
  using ClickHandler = std::function<void(cmcCellObj& cell)>;

  // handler: what evaluates the buttons' cells (an indActiveCell on the
  // edited radio).
  cuiToolBar(QMainWindow* owner, cmcGTex& table, cuiCellHandler handler, std::string name,
             const QtImageList& images);
  ~cuiToolBar();
  cuiToolBar(const cuiToolBar&) = delete;
  cuiToolBar& operator=(const cuiToolBar&) = delete;

  // click: none for the cell receiving CA_Edit.
  void Build(ClickHandler click = nullptr);
  // Shows each button pressed while its cell's Flag0 is set.
  void UpdateStates();
  void SetVisible(bool visible);
  bool IsVisible() const;

  // The rows of buttons, top to bottom.
  const std::vector<QToolBar*>& Rows() const { return rows_; }
  // One entry per definition line: its cell.
  const std::vector<cmcCellObj>& Cells() const { return cells_; }
  // One entry per definition line: the button, or null for a gap or a row break.
  const std::vector<QAction*>& Buttons() const { return buttons_; }

 private:
  QToolBar* AddRow();
  void Click(size_t line);

  QMainWindow* owner_;
  cmcGTex& table_;
  cuiCellHandler handler_;
  const std::string name_;
  const QtImageList& images_;
  ClickHandler click_;
  bool visible_ = true;
  cmcCellObj basic_;
  std::vector<cmcCellObj> cells_;
  std::vector<QToolBar*> rows_;
  std::vector<QAction*> buttons_;
};
