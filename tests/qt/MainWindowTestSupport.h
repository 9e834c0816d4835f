#pragma once
// The main window as start-up builds it, on the project's overlay, with the
// settings of a first run, scripted file dialogs and message boxes, and the
// controller's tick on the manual pacer: pacer.RunFor(ms) lets ms pass.
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <string>

#include "app/qt/indMainWindow.h"
#include "app/qt/indSheetPane.h"
#include "app/qt/indWindowCommands.h"
#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "doubles/ScriptedFileDialogs.h"
#include "memmap/indActiveCell.h"
#include "qt/WindowTestSupport.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"
#include "ui/qt/cuiTree.h"

class MainWindowTest : public WindowSettingsTest {
 protected:
  ~MainWindowTest() override { window.reset(); }

  // Builds and shows the window for the model; before, settings() may be changed.
  indMainWindow& Start(bool cps = true) {
    if (!environ_ready_) Prepare();
    Settings().ModelType = cps ? 1 : 0;
    window = std::make_unique<indMainWindow>(Main(), Settings(), cmcGTex::Global());
    commands = std::make_unique<indWindowCommands>(*window);
    Main().SetCommandHost(commands.get());
    window->BuildUi();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
  }
  // The controller and the settings, before Start.
  indEnviron& Prepare() {
    UseModel(true);
    UseSettings();
    Main().Dialogs = &dialogs;
    environ_ready_ = true;
    return Settings();
  }

  QTreeWidget& TreeView() const { return *window->Tree()->View(); }
  // The tree node of the page (or folder) whose Param is name.
  QTreeWidgetItem* NodeOf(const std::string& name) const {
    for (QTreeWidgetItemIterator it(&TreeView()); *it; ++it) {
      const cmcCellObj* cell = window->Tree()->CellOf(*it);
      if (cell && cell->Param == name) return *it;
    }
    return nullptr;
  }
  // Every page node of the tree, in tree order.
  std::vector<std::string> PagesOfTree() const {
    std::vector<std::string> pages;
    for (QTreeWidgetItemIterator it(&TreeView()); *it; ++it) {
      const cmcCellObj* cell = window->Tree()->CellOf(*it);
      if (cell && cell->CellId == CallSheet && !cell->Param.empty()) pages.push_back(cell->Param);
    }
    return pages;
  }
  cuiSheet* Sheet() const { return window->Sheets().Sheet(); }
  bool Showing(const std::string& name) const { return Sheet() && Sheet()->Name() == name; }
  // Selects the page in the tree, as a click does, and waits for the tree's
  // change delay to open it.
  cuiSheet& OpenPage(const std::string& name) {
    QTreeWidgetItem* node = NodeOf(name);
    EXPECT_NE(node, nullptr) << name;
    if (node) TreeView().setCurrentItem(node);
    EXPECT_TRUE(WaitFor([&] { return Showing(name); })) << name;
    Settle();
    return *Sheet();
  }

  // What the cell shows, and whether it carries a warning mark.
  cmcCellCapsule Evaluate(uint32_t category, int32_t cell_id, int32_t row = 0) {
    cmcCellObj cell;
    cell.Category = category;
    cell.CellId = cell_id;
    cell.Row = row;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    Main().ActiveCell().HandleCell(capsule, false);
    capsule.Cell = nullptr;
    return capsule;
  }

  // Space pressed twice on the user settings' scrambler selection, as a user
  // presses it in the sheet: it then selects code slot 2.
  void SelectScramblerSlot2() {
    cmcCellObj selection = cmcCellObj::For(CT_Null, CL_Set_Scrambler, 0);
    for (int i = 0; i < 2; ++i) {
      cmcCellCapsule space;
      space.Grid = &space;  // a user's key in a sheet
      space.Cell = &selection;
      space.Action = CA_Space;
      Main().ActiveCell().HandleCell(space, false);
    }
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    Settle();
  }
  // Each key goes where the focus is then: the first may open the editor.
  void Type(const std::string& text) {
    for (char c : text) {
      QTest::keyClicks(QApplication::focusWidget(), QString(QChar(c)));
      Settle();
    }
  }

  ScriptedFileDialogs dialogs;
  std::unique_ptr<indMainWindow> window;
  std::unique_ptr<indWindowCommands> commands;

 private:
  bool environ_ready_ = false;
};
