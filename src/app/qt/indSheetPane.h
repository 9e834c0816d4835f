#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/qt/indSheetMemory.h"
#include "ui/cuiCellHandler.h"

class QWidget;
class QtImageList;
class cmcGTex;
class cuiSheet;

// The page shown in the main window's sheet pane: opens a page where it was
// left, remembers each page's place when it is closed, and keeps the keyboard
// focus with the sheet or the tree as the user left it.
class indSheetPane {
 public:
  // font_percent: the setting the pages are built with, read at each opening.
  indSheetPane(QWidget& pane, QWidget& window, cmcGTex& table, cuiCellHandler handler,
               const QtImageList& images, const int32_t& font_percent);
  ~indSheetPane();
  indSheetPane(const indSheetPane&) = delete;
  indSheetPane& operator=(const indSheetPane&) = delete;

  // Closes the page shown and opens the page of that name; the focus goes to
  // it when it was in the sheet before, otherwise to the tree (if any).
  void Open(const std::string& name, QWidget* tree);
  // Leaves the page, remembering its place. A page that is not on screen
  // stays.
  void Close(QWidget* tree);
  // Gives the focus to the tree, where the page opened next leaves it.
  void FocusTree(QWidget& tree);
  // Delivers an open in-place edit.
  void Commit();
  // Destroys the page without remembering it (the window closes).
  void Destroy();

  // Each page opened tells this when a typed value left its cell as it was.
  void OnInputNotTaken(std::function<void(const std::string&, const std::string&)> told) {
    on_not_taken_ = std::move(told);
  }
  bool HasSheet() const { return sheet_ != nullptr; }
  cuiSheet* Sheet() const { return sheet_.get(); }
  // A page is shown and its style allows printing it.
  bool CanPrint() const;
  std::optional<std::string> NewestName() const { return memory_.Newest(); }
  const indSheetMemory& Memory() const { return memory_; }

 private:
  QWidget& pane_;
  QWidget& window_;
  cmcGTex& table_;
  cuiCellHandler handler_;
  const QtImageList& images_;
  const int32_t& font_percent_;
  std::function<void(const std::string&, const std::string&)> on_not_taken_;
  bool focus_in_sheet_ = false;
  indSheetMemory memory_;
  std::unique_ptr<cuiSheet> sheet_;
};
