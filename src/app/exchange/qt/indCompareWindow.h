#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "app/exchange/dstImageComparison.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class cmcGTex;

// The differences between the current image and another one, in a window of
// their own beside the main window: a group per page, in the tree's order,
// each differing cell a line with its row, column, this image's text and the
// other's; the bytes no cell shows as address ranges at the end. A double
// click or Enter on a cell's line opens its page at that cell.
class indCompareWindow : public QDialog {
 public:
  using OpenCell = std::function<void(const dstImageComparison::Cell& cell)>;

  indCompareWindow(cmcGTex& table, OpenCell open);

  // Shows the comparison with the image named other (a file name, the radio).
  void Show(const dstImageComparison& comparison, const std::string& other);

  QTreeWidget& List() const { return *list_; }
  // The line of a differing cell, by its place in the comparison.
  QTreeWidgetItem* LineOf(size_t cell) const;

 private:
  void Activated(QTreeWidgetItem* item);

  cmcGTex& table_;
  OpenCell open_;
  QLabel* summary_ = nullptr;
  QTreeWidget* list_ = nullptr;
  dstImageComparison shown_;
};
