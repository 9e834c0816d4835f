#pragma once
#include <QIcon>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cells/cmcCellObj.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class cmcGTex;
class QtImageList;
class cuiCutCaptionTips;

// The tree of pages from an overlay outline (NAME_BasicCell, NAME_Body): one
// node per line with its cell object, the node's image from the cell's
// ImageIndex, and the warning mark drawn over the image of the nodes whose
// pages hold warnings.
class cuiTree {
 public:
  // The image the tree draws over a node's own image to mark it.
  static constexpr uint32_t kWarningOverlay = 5;

  cuiTree(QWidget* parent, cmcGTex& table, std::string name, const QtImageList& images);
  ~cuiTree();
  cuiTree(const cuiTree&) = delete;
  cuiTree& operator=(const cuiTree&) = delete;

  void Build();
  QTreeWidget* View() const { return view_.get(); }

  // The cell of the selected node, or none.
  const cmcCellObj* GetSelectedCell() const;
  const cmcCellObj* CellOf(const QTreeWidgetItem* node) const;
  // Removes the nodes whose cell answers true, each with the nodes below it.
  void RemoveNodes(const std::function<bool(const cmcCellObj&)>& unwanted);
  // Marks node and the nodes below it for the sheets in names (compared
  // without regard to case); the number of nodes below and at node whose page
  // is in names. A collapsed node is marked for the pages below it too.
  int MarkWarnings(QTreeWidgetItem* node, const std::vector<std::string>& names);
  // MarkWarnings on every top-level node, from the last to the first.
  void MarkAllWarnings(const std::vector<std::string>& names);
  bool IsMarked(const QTreeWidgetItem* node) const;
  // The view's width that shows the captions of the nodes now shown (their
  // parents expanded) whole, frame included.
  int ShownCaptionsWidth() const;
  const cuiCutCaptionTips& CaptionTips() const { return *tips_; }

  // The selection change is reported this many milliseconds after the last one.
  void SetChangeDelay(int ms) { change_timer_.setInterval(ms); }
  // handler answers false while the change has to wait; it is reported again
  // after the delay, until it is taken.
  void OnSelectionChange(std::function<bool()> handler) { on_change_ = std::move(handler); }
  void OnExpandCollapse(std::function<void()> handler) { on_expand_ = std::move(handler); }

 private:
  void SetMarked(QTreeWidgetItem* node, bool marked);
  void ShowImage(QTreeWidgetItem* node, bool marked);

  cmcGTex& table_;
  const std::string name_;
  const QtImageList& images_;
  std::unique_ptr<QTreeWidget> view_;
  cuiCutCaptionTips* tips_;  // owned by the view
  cmcCellObj basic_;
  std::vector<cmcCellObj> cells_;
  std::map<uint32_t, QIcon> marked_icons_;
  QTimer change_timer_;
  std::function<bool()> on_change_;
  std::function<void()> on_expand_;
};
