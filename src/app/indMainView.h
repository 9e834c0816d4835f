#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/cuiCellPos.h"

struct dstImageComparison;

// What the main controller asks of the window it drives. Without a window (the
// command-line tool, tests) the controller has no view and shows nothing.
class indMainView {
 public:
  virtual ~indMainView() = default;
  virtual void ShowTitle(const std::string& title) = 0;
  // Delivers an open in-place edit of the sheet before the image is read.
  virtual void CommitSheet() = 0;
  // Closes the page; it is built again with fresh contents on the next tick.
  virtual void CloseSheet() = 0;
  // Gives the keyboard focus to the tree of pages, and leaves it there when
  // the page opens (a file was opened).
  virtual void FocusTree() {}
  // Builds the tree of pages again for the model and the maker mode.
  virtual void BuildTree() = 0;
  // Marks the tree pages named by the warning check (empty: no warning).
  virtual void MarkWarnings(const std::vector<std::string>& sheets) = 0;
  virtual void SetBusyCursor(bool busy) = 0;
  // Disables the main window for a long operation (it then refuses to
  // close) or enables it again and gives the focus back to the control that
  // had it. The windows opened
  // meanwhile (printing dialog, About box, character editor) stay usable.
  virtual void SetWindowEnabled(bool enabled) {}
  // Shows the maker mode's status panel (indMakerMode draws it); a view
  // without a status bar shows nothing.
  virtual void ShowMakerPanel() {}
  // Says in the status bar what has just happened (an overlay text).
  virtual void ShowStatus(const std::string& text) {}

  // The sheet name of the page shown; empty while none is.
  virtual std::string ShownPage() const { return std::string(); }
  // The grid position of the shown page's current cell.
  virtual std::optional<cuiCellPos> CurrentCell() const { return std::nullopt; }
  // Shows the page of that sheet, selected in the tree, with the cell of the
  // three values as its current cell. A page the tree lacks is not shown.
  virtual void ShowPageAt(const std::string& sheet, uint32_t category, int32_t cell, int32_t row) {}
  // Shows what differs between the current image and another one, named other.
  virtual void ShowComparison(const dstImageComparison& comparison, const std::string& other) {}
};
