#pragma once
#include <QObject>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/exchange/dstImageComparison.h"
#include "platform/qt/QtClipboard.h"
#include "ui/cuiCellPos.h"

class TextClipboard;
class cmcGTex;
class cuiMenu;
class indCompareWindow;
class indMain;
class indMainWindow;

// The main window's side of the history, the tables and the comparisons: the
// desktop's clipboard for the tables, Ctrl+Y beside Redo's own shortcut, a
// held key's repetitions as one step, the Undo and Redo items kept up to date
// for their shortcuts, the page shown at a cell, and the compare window.
class indEditWindowing : public QObject {
 public:
  indEditWindowing(indMainWindow& window, indMain& main, cmcGTex& table);
  ~indEditWindowing() override;

  // The main menu is built: Redo takes its second shortcut.
  void MenuBuilt(cuiMenu& menu);
  // Every tick: the menu shows the steps as the history holds them.
  void OnTick();

  std::string ShownPage() const;
  std::optional<cuiCellPos> CurrentCell() const;
  void ShowPageAt(const std::string& sheet, uint32_t category, int32_t cell, int32_t row);
  void ShowComparison(const dstImageComparison& comparison, const std::string& other);
  // The compare window, once a comparison was shown.
  indCompareWindow* CompareWindow() const { return compare_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  indMainWindow& window_;
  indMain& main_;
  cmcGTex& table_;
  cuiMenu* menu_ = nullptr;
  QtClipboard clipboard_;
  uint64_t shown_history_ = 0;  // the history's version the menu shows
  std::unique_ptr<indCompareWindow> compare_;
};
