#pragma once
#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/indMainView.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtWindowHold.h"

class QLabel;
class QFrame;
class QSplitter;
class cmcGTex;
class cuiMenu;
class cuiToolBar;
class cuiTree;
class indEnviron;
class indMain;
class indEditWindowing;
class indSheetPane;

// The application's main window: its title, font, bounds and pictures, and
// what the main controller shows in it: the menu, the tool bar, the tree of
// pages beside the page's sheet, and the status bar. It runs the controller's
// tick and asks before it closes.
class indMakerPanel;

class indMainWindow : public QMainWindow, public indMainView {
 public:
  static constexpr int kMinimumWidth = 400;
  static constexpr int kMinimumHeight = 200;
  static constexpr int kTickMs = 50;
  static constexpr int kSplitterWidth = 3;
  static constexpr int kMinimumPane = 8;
  static constexpr int kMinimumStatusPanel = 100;

  // Takes the title and the font from the overlay and the bounds from the settings.
  indMainWindow(indMain& main, indEnviron& environ, cmcGTex& table);
  ~indMainWindow() override;

  // Loads the model's initial image, builds the window's contents from the
  // overlay, starts the tick and shows the window.
  void BuildUi();

  void ShowTitle(const std::string& title) override;
  void CommitSheet() override;
  void CloseSheet() override;
  void BuildTree() override;
  void FocusTree() override;
  void MarkWarnings(const std::vector<std::string>& sheets) override;
  void SetBusyCursor(bool busy) override;
  void SetWindowEnabled(bool enabled) override;
  // The last status panel becomes the maker mode's mark.
  void ShowMakerPanel() override;
  void ShowStatus(const std::string& text) override;
  // The history's, the tables' and the comparisons' side of the window.
  std::string ShownPage() const override;
  std::optional<cuiCellPos> CurrentCell() const override;
  void ShowPageAt(const std::string& sheet, uint32_t category, int32_t cell, int32_t row) override;
  void ShowComparison(const dstImageComparison& comparison, const std::string& other) override;
  indEditWindowing* Edits() const { return edits_.get(); }

  // Opens the page of the selected tree node; a folder leaves the page shown.
  // False while an editor, a popup or a dialog holds the window: the page
  // shown stays until they have closed.
  bool ShowSelectedSheet();
  // Selects the tree's page of that name, or its first page (not a folder)
  // for an empty name; false when the tree has no such page.
  bool SelectPage(const std::string& name);
  // Every 50 ms: reopens the page after it was closed, runs the warning check
  // when it is due and opens a file handed in from outside.
  void OnTick();
  // A page is shown and its style allows printing it.
  bool CanPrintSheet() const;
  void ToggleToolBar();
  void RefreshToolBar();
  // Opens a file handed in from outside (a drop, a second start) as soon as
  // the window is free, after the save question.
  void OpenWhenFree(const std::string& path);
  // Brings the window to the front, restored if it was minimised.
  void Raise();

  cuiTree* Tree() const { return tree_.get(); }
  indSheetPane& Sheets() const { return *sheets_; }
  cuiMenu* Menu() const { return menu_.get(); }
  cuiToolBar* ToolBar() const { return tool_bar_.get(); }
  QSplitter* Splitter() const { return splitter_; }
  QLabel* StatusPanel(int index) const { return status_panels_[index]; }
  const QtImageList& TreeImages() const { return tree_images_; }
  const QtImageList& ToolBarImages() const { return tool_bar_images_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The main window offers no menu of its own for hiding the tool bar: the
  // View menu does that, and keeps the setting.
  QMenu* createPopupMenu() override { return nullptr; }

 private:
  void PlaceFromSettings();
  void BuildPanes();
  int TreeWidth() const;
  void BuildStatusBar();
  void RemoveOtherPages();
  // A dialog, the character editor or a long operation has disabled the window.
  bool IsHeld() const;
  bool MayClose();
  void StoreBounds();
  void ReleaseContents();
  void OpenPending();

  indMain& main_;
  indEnviron& environ_;
  cmcGTex& table_;
  QtImageList tree_images_;
  QtImageList tool_bar_images_;
  QFrame* tree_pane_ = nullptr;
  QFrame* sheet_pane_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QLabel* status_panels_[2] = {nullptr, nullptr};
  indMakerPanel* maker_panel_ = nullptr;  // owned by its status panel
  int tick_id_ = 0;
  std::optional<std::string> pending_file_;
  // While a box or a long operation holds the window.
  std::optional<QtWindowHold> hold_;
  std::unique_ptr<cuiMenu> menu_;
  std::unique_ptr<cuiToolBar> tool_bar_;
  std::unique_ptr<cuiTree> tree_;
  std::unique_ptr<indSheetPane> sheets_;
  std::unique_ptr<indEditWindowing> edits_;
};
