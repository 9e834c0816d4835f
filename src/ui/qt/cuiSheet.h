#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/cuiSheetActions.h"
#include "ui/cuiSheetCore.h"
#include "ui/cuiSheetView.h"
#include "ui/qt/cuiGridEvents.h"

class QFrame;
class QLabel;
class QMenu;
class QtImageList;
class cmcGTex;
class cuiCellEditor;
class cuiGrid;
class cuiMenu;

// One page of settings on screen: the window of a cuiSheetCore, which builds
// the page from the overlay, keeps the current cell and draws every cell; the
// user's keys and mouse actions run through cuiSheetActions. It fills its
// parent with the title panel (when the page has a title) above the grid
// panel, and is the sheet of the main window's page pane, of the popup
// selector and of whatever else shows an overlay sheet.
//
// Use by the main window:
//   auto* sheet = new cuiSheet(pane, cmcGTex::Global(), main.ActiveCell(), name, &tree_images);
//   sheet->SetSavedView(remembered);        // when the page was open before
//   sheet->Show(font_size_percentage);      // builds the page, places the cursor
//   ... sheet->CommitEdit() before a command reads the image,
//   ... sheet->RepaintAll() after the image changed under the page,
//   remembered = sheet->Close(); delete sheet;   // when the page is left
// A sheet is shown once: to rebuild a page, make a new sheet.
class cuiSheet : public QWidget, public cuiSheetView, private cuiGridEvents {
 public:
  // handler: what evaluates the cells (the cell handler on the edited radio).
  // images: the tree's image list (warning marks; popups get it too), may be
  // null. opener: the capsule of the cell that opened this sheet (copied);
  // initial_cell_id and initial_row name the cell the cursor starts on
  // (0: none) when there is no saved view.
  cuiSheet(QWidget* parent, cmcGTex& table, cuiCellHandler handler, const std::string& name,
           const QtImageList* images, const cmcCellCapsule* opener = nullptr,
           int32_t initial_cell_id = 0, int32_t initial_row = 0);
  ~cuiSheet() override;

  // Before Show.
  void SetPopupMode(bool on);
  void SetSavedView(const cuiSheetCore::SavedView& view) { core_.SetSavedView(view); }

  // Builds the page with the user's font-size percentage and places the cursor.
  void Show(int32_t font_percent);

  const std::string& Name() const { return core_.Name(); }
  // The current cell, left column and top row, as the page is to reopen.
  cuiSheetCore::SavedView View() const;
  // Delivers an open in-place edit as typed input and closes the editor.
  void CommitEdit() { CloseEditor(true); }
  // The page is left: delivers an open edit and answers the view to remember.
  // The owner destroys the sheet afterwards.
  cuiSheetCore::SavedView Close();
  // Every cell is drawn again (the image changed under the page).
  void RepaintAll();

  // The popup selector's needs: the grid's scroll bars (a list without them
  // wraps around), the top-left corner in view, the size that shows every
  // column and row.
  void SetScrollBarsShown(bool shown);
  void ResetView();
  int PreferredWidth() const;
  int PreferredHeight() const;

  // Interaction, as the keys and the mouse drive it.
  void Move(int32_t dx, int32_t dy);
  void DoAction(cuiCellPos cell, int32_t action, int32_t pick = 0,
                std::optional<std::string> text = std::nullopt);
  void GotoCell(uint32_t category, int32_t cell_id, int32_t row);
  cuiCellPos Current() const { return core_.Cursor().Current(); }
  bool EditorVisible() const;

  cuiGrid& Grid() { return *grid_; }
  cuiSheetCore& Core() { return core_; }
  cuiCellEditor* Editor() { return editor_.get(); }  // null before its first use
  QLabel* Title() { return title_label_; }
  // The context menu of the last right click or menu key; null before.
  QMenu* ContextMenu() { return context_menu_.get(); }

  // cuiSheetView: what the actions ask of this window.
  datRect CellRect(cuiCellPos cell) const override;
  void CloseEditor() override { CloseEditor(true); }
  void ShowCurrent(cuiCellPos cell) override { SelectBusy(cell); }
  void OpenEditor(cuiCellPos cell, const std::string& text, int32_t sel_start,
                  int32_t sel_length) override;
  void Repaint(const cmcCellCapsule& capsule, uint8_t flags) override;
  void PauseBeforeRepeat(int32_t ms) override;
  void ClosePopup() override;
  // Called when a typed value left its cell as it was (texts of the overlay's
  // characters).
  void OnInputNotTaken(std::function<void(const std::string&, const std::string&)> told) {
    on_not_taken_ = std::move(told);
  }

 private:
  // cuiGridEvents: the grid's events.
  void DrawCell(cuiCellPos cell, const datRect& rect, QtCanvas& canvas) override;
  Reading ReadCell(cuiCellPos cell) override;
  bool SelectCell(cuiCellPos cell) override;
  void CurrentChanged(cuiCellPos cell) override;
  void TopLeftChanged() override;
  void Resized() override;
  bool KeyDown(int key, Qt::KeyboardModifiers modifiers) override;
  void KeyPress(int code) override;
  void MouseDown(Qt::MouseButton button, QPoint at) override;
  void MouseUp(Qt::MouseButton button, QPoint at) override;
  void MouseMove(QPoint at) override;
  void DoubleClick(QPoint at) override;
  void ContextMenuKey() override;
  void TimedScroll(uint8_t directions) override;

  void BuildTitle();
  void BuildGridPanel();
  // The sheet's own cursor move: the selection veto is skipped.
  void SelectBusy(cuiCellPos cell);
  void ApplyScroll(const cuiSheetCursor::Scroll& scroll);
  // The view the page opens with: the saved scroll and the current cell in view.
  void PlaceView();
  void CloseEditor(bool deliver);
  void OnEditorKey(int key);
  // The cell a click stands for: the cell under the mouse, or the selectable
  // cell its Tail cells belong to; none: (-1, -1).
  cuiCellPos CellUnderMouse(QPoint at) const;
  // The Tail cells of the row, whose highlight follows the current row.
  void InvalidateTails(int32_t row);
  void OpenContextMenu(QPoint at_global);

  cmcGTex& table_;
  cuiSheetCore core_;
  bool busy_ = false;  // the sheet moves the cursor itself
  bool closing_editor_ = false;
  bool destroying_ = false;
  cuiCellPos shown_current_;                              // the current cell as last drawn
  std::optional<cuiSheetCursor::Scroll> pending_scroll_;  // until the user takes over
  QPoint last_mouse_{-1, -1};
  cuiCellPos edited_;
  // Widgets, parented to this sheet; destroyed before core_.
  std::unique_ptr<QFrame> title_panel_;
  QLabel* title_label_ = nullptr;  // child of the title panel
  std::unique_ptr<QFrame> grid_panel_;
  std::unique_ptr<cuiGrid> grid_;
  std::unique_ptr<cuiCellEditor> editor_;
  std::unique_ptr<QMenu> context_menu_;
  std::unique_ptr<cuiMenu> context_items_;  // of the last opening
  cmcCellCapsule context_cell_;             // the current cell, for the items' states
  std::unique_ptr<cuiSheetActions> actions_;
  std::function<void(const std::string& typed, const std::string& shown)> on_not_taken_;
};
