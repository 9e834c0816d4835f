/*
 * Answers the tool tip events of a tree's viewport itself, showing a node's whole caption if it is
 * cut and hiding the tip otherwise.
 */
#include "ui/qt/cuiCutCaptionTips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QTreeView>

cuiCutCaptionTips::cuiCutCaptionTips(QTreeView& view) : QObject(&view), view_(view) {
  view_.viewport()->installEventFilter(this);
}

bool cuiCutCaptionTips::IsCut(const QModelIndex& index) const {
  // In viewport coordinates: a node at 150 with a hint 100 wide ends at 250, cut when the viewport
  // is 200 wide.
  const int right = view_.visualRect(index).left() + view_.sizeHintForIndex(index).width();
  return right > view_.viewport()->width();
}

bool cuiCutCaptionTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = view_.indexAt(help->pos());
  if (index.isValid() && IsCut(index))
    QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), view_.viewport(),
                       view_.visualRect(index));
  else
    QToolTip::hideText();
  return true;
}
