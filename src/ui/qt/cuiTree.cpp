/*
 * Shows an overlay outline as a tree of pages, reports the selection after a delay and marks the
 * nodes whose pages have warnings. Build parses one cell per outline line and stores the cell's
 * index in its node; the lookups, the removal and the marking all go from node to cell through
 * that index. Selection changes start a timer, whose handler may refuse the report and get it
 * again later. Marks depend on which nodes are expanded, so they have to be worked out again after
 * a node opens or closes.
 */
#include "ui/qt/cuiTree.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "overlay/cmcGTex.h"
#include "platform/qt/QtColors.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtImageList.h"
#include "platform/qt/QtText.h"
#include "ui/OverlayOutline.h"
#include "ui/qt/OverlayImages.h"
#include "ui/qt/cuiCutCaptionTips.h"

namespace {
// Holds the node's index in cells_. The index stays valid when nodes are removed, because cells_
// keeps its size.
constexpr int kCellRole = Qt::UserRole;
constexpr int kMarkedRole = Qt::UserRole + 1;

// Every node above node is expanded.
bool Shown(const QTreeWidgetItem* node) {
  // The walk starts at the parent: whether node itself is expanded does not matter, and a
  // top-level node always counts as shown.
  for (const QTreeWidgetItem* p = node->parent(); p; p = p->parent())
    if (!p->isExpanded()) return false;
  return true;
}

bool ContainsIgnoringCase(const std::vector<std::string>& names, const std::string& name) {
  const QString wanted = QtText(name);
  for (const std::string& n : names)
    if (QString::compare(QtText(n), wanted, Qt::CaseInsensitive) == 0) return true;
  return false;
}
}  // namespace

cuiTree::cuiTree(QWidget* parent, cmcGTex& table, std::string name, const QtImageList& images)
    : table_(table),
      name_(std::move(name)),
      images_(images),
      view_(std::make_unique<QTreeWidget>(parent)),
      tips_(new cuiCutCaptionTips(*view_)) {
  view_->setHeaderHidden(true);
  view_->setColumnCount(1);
  // Long captions scroll sideways rather than lose their ends.
  view_->setTextElideMode(Qt::ElideNone);
  view_->header()->setStretchLastSection(false);
  view_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setUniformRowHeights(true);
  view_->setIconSize(QSize(images.Width(), images.Height()));
  // Starting a running timer begins its interval again, so a burst of changes gives one report.
  // With a delay of 300 ms and changes at 0, 100 and 200 ms, the handler is called at about 500
  // ms.
  change_timer_.setSingleShot(true);
  change_timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&change_timer_, &QTimer::timeout, view_.get(), [this] {
    // A handler that answers false is asked again after another full delay. Without a handler the
    // timer simply stays stopped.
    if (on_change_ && !on_change_()) change_timer_.start();
  });
  QObject::connect(view_.get(), &QTreeWidget::currentItemChanged, view_.get(),
                   [this] { change_timer_.start(); });
  QObject::connect(view_.get(), &QTreeWidget::itemExpanded, view_.get(), [this] {
    if (on_expand_) on_expand_();
  });
  QObject::connect(view_.get(), &QTreeWidget::itemCollapsed, view_.get(), [this] {
    if (on_expand_) on_expand_();
  });
}

cuiTree::~cuiTree() {
  // A selection change that is still waiting is dropped, not reported.
  change_timer_.stop();
  view_->hide();
}

int cuiTree::ShownCaptionsWidth() const {
  int widest = 0;
  for (QTreeWidgetItemIterator it(view_.get()); *it; ++it) {
    if (!Shown(*it)) continue;
    const QModelIndex index = view_->indexFromItem(*it);
    // visualRect counts from the scrolled position; the indentation does not.
    const int left = view_->visualRect(index).left() + view_->horizontalScrollBar()->value();
    // With the view scrolled by 30, a node drawn at -10 starts at 20; if its size hint is 100
    // wide, it needs 120, and the frame is added on both sides at the end.
    widest = std::max(widest, left + view_->sizeHintForIndex(index).width());
  }
  return widest + 2 * view_->frameWidth();
}

void cuiTree::Build() {
  const std::vector<OutlineLine> outline = ReadOutline(OverlayBodyLines(table_, name_));
  basic_.Parse(table_.GetText(name_ + "_BasicCell", 0), nullptr, nullptr);
  if (basic_.Font) view_->setFont(QtFontOf(*basic_.Font));
  QPalette palette = view_->palette();
  palette.setColor(QPalette::Base, QtColorOf(basic_.Color, palette));
  view_->setPalette(palette);
  // Has its full size before the first node is made, since ShowImage already looks up the cell
  // through the node.
  cells_.resize(outline.size());
  std::vector<QTreeWidgetItem*> last_at_depth;
  for (size_t i = 0; i < outline.size(); ++i) {
    cmcCellObj& cell = cells_[i];
    cell.Parse(outline[i].definition, nullptr, &basic_);
    const size_t depth = static_cast<size_t>(outline[i].depth);
    // The parent is the latest node one level up. For the depths 0, 1, 2, 1 the fourth line goes
    // below the first, and the resize below then drops the node of depth 2. A line may be at most
    // one level deeper than the line before it, or there is no entry for its parent.
    auto* node = depth == 0 ? new QTreeWidgetItem(view_.get())
                            : new QTreeWidgetItem(last_at_depth[depth - 1]);
    node->setText(0, QtText(cell.Caption));
    node->setData(0, kCellRole, static_cast<int>(i));
    ShowImage(node, false);
    last_at_depth.resize(depth + 1);
    last_at_depth[depth] = node;
  }
  if (view_->topLevelItemCount() > 0) view_->topLevelItem(0)->setExpanded(true);
}

const cmcCellObj* cuiTree::CellOf(const QTreeWidgetItem* node) const {
  if (!node) return nullptr;
  bool ok = false;
  // A node without a stored index leaves ok false and so has no cell.
  const int index = node->data(0, kCellRole).toInt(&ok);
  return ok && index >= 0 && index < static_cast<int>(cells_.size())
             ? &cells_[static_cast<size_t>(index)]
             : nullptr;
}

const cmcCellObj* cuiTree::GetSelectedCell() const { return CellOf(view_->currentItem()); }

void cuiTree::RemoveNodes(const std::function<bool(const cmcCellObj&)>& unwanted) {
  // Each new scan follows a removal, so the loop ends. A node that stays can be asked about
  // several times, so unwanted has to give the same answer for the same cell.
  for (QTreeWidgetItemIterator it(view_.get()); *it;) {
    const cmcCellObj* cell = CellOf(*it);
    if (cell && unwanted(*cell)) {
      delete *it;  // with the nodes below it; the scan starts again
      it = QTreeWidgetItemIterator(view_.get());
    } else {
      ++it;
    }
  }
}

int cuiTree::MarkWarnings(QTreeWidgetItem* node, const std::vector<std::string>& names) {
  const cmcCellObj* cell = CellOf(node);
  // Param is compared as the sheet name; a node with an empty one is never flagged itself.
  const bool flagged = cell && !cell->Param.empty() && ContainsIgnoringCase(names, cell->Param);
  int count = flagged ? 1 : 0;
  for (int i = node->childCount() - 1; i >= 0; --i) count += MarkWarnings(node->child(i), names);
  // The children are counted first, because a collapsed node stands in for them. With two flagged
  // children and no warning of its own, a node is marked while collapsed and unmarked while
  // expanded, but returns 2 either way.
  SetMarked(node, flagged || (count > 0 && !node->isExpanded()));
  return count;
}

void cuiTree::MarkAllWarnings(const std::vector<std::string>& names) {
  for (int i = view_->topLevelItemCount() - 1; i >= 0; --i)
    MarkWarnings(view_->topLevelItem(i), names);
}

bool cuiTree::IsMarked(const QTreeWidgetItem* node) const {
  return node && node->data(0, kMarkedRole).toBool();
}

void cuiTree::SetMarked(QTreeWidgetItem* node, bool marked) {
  // Saves drawing the same icon again. Build calls ShowImage directly because a new node already
  // counts as unmarked and would get no icon through here.
  if (IsMarked(node) == marked) return;
  ShowImage(node, marked);
}

void cuiTree::ShowImage(QTreeWidgetItem* node, bool marked) {
  node->setData(0, kMarkedRole, marked);
  const cmcCellObj* cell = CellOf(node);
  const uint32_t image = cell ? cell->ImageIndex : 0;
  if (!marked) {
    node->setIcon(0, OverlayImage(images_, image));
    return;
  }
  // Marked icons are composed once per image index and then shared by the nodes with that image.
  auto found = marked_icons_.find(image);
  if (found == marked_icons_.end())
    found = marked_icons_.emplace(image, OverlayImageMarked(images_, image, kWarningOverlay)).first;
  node->setIcon(0, found->second);
}
