#pragma once
#include <QObject>

class QModelIndex;
class QTreeView;

// Tool tips for a tree's cut captions: a node whose caption runs past the
// visible width shows its whole caption when the pointer rests on it; a
// caption shown whole gets no tip.
class cuiCutCaptionTips : public QObject {
 public:
  explicit cuiCutCaptionTips(QTreeView& view);

  // The caption of the node at index does not fit into the view's width.
  bool IsCut(const QModelIndex& index) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QTreeView& view_;
};
