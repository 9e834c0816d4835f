#pragma once
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "editors/cuiCEditDots.h"
#include "platform/qt/QtWindowHold.h"
#include "ui/cuiCellHandler.h"

class QPushButton;
class QtImageList;
class cmcGTex;
class cuiToolBar;

// The character editor: one of the radio's user-defined display characters
// drawn dot by dot with the pen, box and shift tools, beside a preview at 4
// pixels a dot. OK hands the dots back to the opener's cell handler as a
// picked answer; Cancel and closing give no answer. The editor is a window of
// the main window's (it stays above it), and the main window is disabled
// while it is open.
class cuiCEdit : public QMainWindow {
 public:
  // Opens the editor beside the opener's cell on columns x rows dots (0 or
  // 1, row by row); it deletes itself when it closes. tool_images: the list
  // of the tool bar's pictures.
  static cuiCEdit* Open(const cmcCellCapsule& opener, cuiCellHandler handler, cmcGTex& table,
                        const QtImageList& tool_images, int32_t dot_size, int32_t columns,
                        int32_t rows, const std::vector<uint8_t>& dots);
  ~cuiCEdit() override;

  cuiCEditDots& Dots() { return dots_; }
  QWidget& GridBox() const { return *grid_box_; }
  QWidget& PreviewBox() const { return *preview_box_; }
  QPushButton& OkButton() const { return *ok_; }
  QPushButton& CancelButton() const { return *cancel_; }
  cuiToolBar& ToolBar() const { return *tool_bar_; }

  // The tool bar's pictures that stand for its buttons.
  static constexpr uint32_t kClearImage = 0;
  static constexpr uint32_t kPenImage = 10;
  static constexpr uint32_t kBoxImage = 11;
  static constexpr uint32_t kShiftImage = 12;

 protected:
  // Enter is OK and Escape is Cancel, as in a dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  cuiCEdit(const cmcCellCapsule& opener, cuiCellHandler handler, cmcGTex& table,
           const QtImageList& tool_images, int32_t dot_size, int32_t columns, int32_t rows,
           const std::vector<uint8_t>& dots);
  QWidget* BuildRightPanel(cmcGTex& table);
  void ToolClicked(const cmcCellObj& cell);
  void UpdateToolButtons();
  void Accept();

  cmcCellObj cell_;         // a copy of the opener's cell
  cmcCellCapsule capsule_;  // the opener's capsule, on that copy
  cuiCellHandler handler_;
  // The opener's window, disabled while the editor is open; the page the
  // opener's cell is on may go before the editor does.
  QPointer<QWidget> main_window_;
  std::optional<QtWindowHold> hold_;
  cuiCEditDots dots_;
  QWidget* grid_box_ = nullptr;
  QWidget* preview_box_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::unique_ptr<cuiToolBar> tool_bar_;
};
