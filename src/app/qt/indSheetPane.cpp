/*
 * Builds a new sheet widget for each page and destroys it on leaving, so only the saved view in
 * the memory outlives it.
 */
#include "app/qt/indSheetPane.h"

#include <QLayout>
#include <QWidget>

#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"

indSheetPane::indSheetPane(QWidget& pane, QWidget& window, cmcGTex& table, cuiCellHandler handler,
                           const QtImageList& images, const int32_t& font_percent)
    : pane_(pane),
      window_(window),
      table_(table),
      handler_(std::move(handler)),
      images_(images),
      font_percent_(font_percent) {}

// Defined where cuiSheet is complete, as the unique_ptr's deleter needs.
indSheetPane::~indSheetPane() = default;

void indSheetPane::Open(const std::string& name, QWidget* tree) {
  Close(tree);
  sheet_ = std::make_unique<cuiSheet>(&pane_, table_, handler_, name, &images_);
  if (const auto view = memory_.Find(name)) sheet_->SetSavedView(*view);
  sheet_->OnInputNotTaken(on_not_taken_);
  pane_.layout()->addWidget(sheet_.get());
  sheet_->Show(font_percent_);
  sheet_->show();
  if (focus_in_sheet_) {
    // A disabled grid gets no focus, but the wish for it stays for the next page.
    if (sheet_->Grid().isEnabled()) sheet_->Grid().setFocus();
  } else if (tree) {
    tree->setFocus();
  }
}

void indSheetPane::Close(QWidget* tree) {
  // A hidden sheet stays in sheet_; Open then replaces it without remembering its place.
  if (!sheet_ || !sheet_->Grid().isVisible()) return;
  memory_.Remember(sheet_->Name(), sheet_->Close());
  // Without a tree, or with no focus widget at all, the sheet counts as focused.
  focus_in_sheet_ = !tree || window_.focusWidget() != tree;
  if (window_.isEnabled()) window_.setFocus();
  sheet_.reset();
}

void indSheetPane::FocusTree(QWidget& tree) {
  focus_in_sheet_ = false;
  tree.setFocus();
}

void indSheetPane::Commit() {
  if (sheet_) sheet_->CommitEdit();
}

void indSheetPane::Destroy() { sheet_.reset(); }

bool indSheetPane::CanPrint() const { return sheet_ && !sheet_->Core().Model().Style().NoPrint; }
