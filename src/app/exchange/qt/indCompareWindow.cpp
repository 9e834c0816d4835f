/*
 * Builds a two-level tree from a finished comparison and turns an activated cell line back into a
 * call of the callback given at construction. Show keeps a copy of the comparison and stores in
 * each cell line that cell's index plus one; LineOf and Activated read this number back, so the
 * tree and the copy must come from the same Show.
 */
#include "app/exchange/qt/indCompareWindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/exchange/indImageCompare.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtText.h"

namespace {
// Column 1 of a cell line holds the number, column 0 of a page line its sheet name. An item
// without data reads as 0, so the +1 keeps the first cell apart from page and byte lines.
constexpr int kCellRole = Qt::UserRole;  // the cell's place in the comparison, +1

// A shown text on one line.
QString Line(const std::string& text) {
  // The list has uniform row heights, so a text with line breaks would not fit its row.
  QString line = QtText(text);
  line.replace('\n', ' ');
  return line;
}
}  // namespace

// An ordinary window of the application, not a dialog of the main window:
// the main window comes in front of it to show the cell a line opens.
indCompareWindow::indCompareWindow(cmcGTex& table, OpenCell open)
    : QDialog(nullptr, Qt::Window), table_(table), open_(std::move(open)) {
  setModal(false);
  setSizeGripEnabled(true);
  auto* layout = new QVBoxLayout(this);
  summary_ = new QLabel(this);
  layout->addWidget(summary_);
  list_ = new QTreeWidget(this);
  list_->setColumnCount(5);
  list_->setRootIsDecorated(true);
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  layout->addWidget(list_);
  QObject::connect(list_, &QTreeWidget::itemActivated, this,
                   [this](QTreeWidgetItem* item, int) { Activated(item); });
  resize(760, 420);
}

void indCompareWindow::Show(const dstImageComparison& comparison, const std::string& other) {
  shown_ = comparison;
  setWindowTitle(QtText(FillPlaces(table_.GetText("GI_AppInd_Compare_Caption", 0), {other})));
  QStringList headings;
  for (int n = 0; n < 5; ++n)
    headings << QtText(FillPlaces(table_.GetText("GI_AppInd_Compare_Headings", n), {other}));
  list_->clear();
  list_->setHeaderLabels(headings);
  QTreeWidgetItem* page = nullptr;
  for (size_t i = 0; i < comparison.cells.size(); ++i) {
    const dstImageComparison::Cell& cell = comparison.cells[i];
    // A new group starts where the sheet differs from the previous cell's, which relies on the
    // cells of a page standing together. Comparing sheets, not captions, keeps neighbouring pages
    // with equal captions apart.
    if (!page || page->data(0, kCellRole).toString() != QString::fromStdString(cell.sheet)) {
      page = new QTreeWidgetItem(list_, {QtText(cell.page)});
      page->setData(0, kCellRole, QString::fromStdString(cell.sheet));
      page->setFirstColumnSpanned(false);
      page->setExpanded(true);
    }
    auto* line = new QTreeWidgetItem(page, {QString(), QtText(cell.row), QtText(cell.heading),
                                            Line(cell.text_a), Line(cell.text_b)});
    line->setData(1, kCellRole, static_cast<qulonglong>(i + 1));
  }
  if (!comparison.unshown.empty()) {
    auto* bytes =
        new QTreeWidgetItem(list_, {QtText(table_.GetText("GI_AppInd_Compare_Bytes", 0))});
    bytes->setExpanded(true);
    for (const dstImageComparison::Bytes& run : comparison.unshown) {
      const indImageCompare::RunTexts texts = indImageCompare::DescribeRun(run, table_);
      new QTreeWidgetItem(bytes, {QString(), QtText(texts.address), QtText(texts.count),
                                  QtText(texts.bytes_a), QtText(texts.bytes_b)});
    }
  }
  // The window can be filled again, so text and visibility are set both ways each time.
  summary_->setText(comparison.Same() ? QtText(table_.GetText("GI_AppInd_Compare_Same", 0))
                                      : QString());
  summary_->setVisible(comparison.Same());
  for (int c = 0; c < 5; ++c) list_->resizeColumnToContents(c);
  // With no differing cell, LineOf(0) is null and no line is made current.
  if (QTreeWidgetItem* first = LineOf(0)) list_->setCurrentItem(first);
  show();
  raise();
  activateWindow();
}

QTreeWidgetItem* indCompareWindow::LineOf(size_t cell) const {
  for (int p = 0; p < list_->topLevelItemCount(); ++p) {
    QTreeWidgetItem* page = list_->topLevelItem(p);
    for (int l = 0; l < page->childCount(); ++l)
      if (page->child(l)->data(1, kCellRole).toULongLong() == cell + 1) return page->child(l);
  }
  return nullptr;
}

void indCompareWindow::Activated(QTreeWidgetItem* item) {
  const qulonglong n = item ? item->data(1, kCellRole).toULongLong() : 0;
  // A page or byte line gives 0 and opens nothing; number 3 opens cells[2].
  if (n == 0 || n > shown_.cells.size()) return;
  open_(shown_.cells[n - 1]);
}
