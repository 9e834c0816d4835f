// The tree of pages on real tree widgets: nodes from the outline, their
// images and the warning mark over them, removal, and the change delay.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTreeWidget>

#include "platform/qt/QtImageList.h"
#include "qt/QtTestSupport.h"
#include "ui/qt/cuiTree.h"

namespace {

// Builds a cuiTree from the small outline below and checks its nodes, images, warning marks and
// change reports. The fixture loads the outline, creates the tree and builds it before each test;
// the tests then find nodes by caption. Depth follows from relative indentation: "Inner folder"
// has three spaces against one for "Folder" and is still its direct child. Marks are read both
// from IsMarked and from the pixels of a node's icon.
const char kTree[] =
    "#T_BasicCell\n"
    "{(Color=clWindow)}\n"
    "#T_Body\n"
    "+{(%:Root)(ImageIndex=0)}Root\n"
    " +{(%:Folder)(ImageIndex=1)}Folder\n"
    "   +{(%:Inner)(ImageIndex=1)}Inner folder\n"
    "    +{(%CallSheet:Deep)(ImageIndex=2)}Deep page\n"
    " +{(%CallSheet:Page)(ImageIndex=3)(Flag1=1)}Page\n"
    " +{(ImageIndex=2)}No page\n"
    "#End\n";

// None of the solid images is red, so a red pixel can only come from the mark.
const QColor kMarkColour(255, 0, 0);

// Pictures of one colour each; picture 5, the mark, only fills its right-bottom quarter.
QtImageList SolidImages() {
  QtImageList list(16, 16);
  // These take the indexes 0 to 4 in the order they are added, which the ImageIndex values of the
  // outline refer to; the mark then becomes 5.
  const QColor colours[] = {Qt::blue, Qt::green, Qt::yellow, Qt::cyan, Qt::magenta};
  for (const QColor& c : colours) {
    QPixmap p(16, 16);
    p.fill(c);
    list.Add(QIcon(p));
  }
  QPixmap mark(16, 16);
  mark.fill(Qt::transparent);
  // The temporary painter ends with this statement, so the drawing is finished before the pixmap
  // goes into the icon. Pixel (12, 12) lies in the mark and (2, 2) outside it.
  QPainter(&mark).fillRect(8, 8, 8, 8, kMarkColour);
  list.Add(QIcon(mark));
  return list;
}

class TreeTest : public QtTest {
 protected:
  TreeTest() {
    // The overlay has to be loaded first, since the tree is built from the global one; "T" picks
    // the sections whose names begin with T_.
    UseOverlay(kTree);
    tree = std::make_unique<cuiTree>(&parent, cmcGTex::Global(), "T", images);
    tree->Build();
  }

  // Finds the first node with this exact caption at any depth, or null, which the removal test
  // relies on. ImageColour needs a node that exists.
  QTreeWidgetItem* Node(const char* caption) const {
    const auto found = tree->View()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  // The colour the node's image shows at (x, y).
  QColor ImageColour(const char* caption, int x, int y) const {
    return Node(caption)->icon(0).pixmap(16, 16).toImage().pixelColor(x, y);
  }

  // The tree is given both the parent and the images; being declared last, it is destroyed before
  // them.
  QWidget parent;
  QtImageList images = SolidImages();
  std::unique_ptr<cuiTree> tree;
};

TEST_F(TreeTest, NodesFollowTheOutlineWithTheirCaptionsImagesAndCells) {
  QTreeWidget* view = tree->View();
  ASSERT_EQ(view->topLevelItemCount(), 1);
  QTreeWidgetItem* root = view->topLevelItem(0);
  EXPECT_TRUE(root->isExpanded());
  // Folder, Page and No page; the inner folder and its page are deeper and do not count.
  ASSERT_EQ(root->childCount(), 3);
  EXPECT_EQ(root->child(0)->text(0), "Folder");
  EXPECT_EQ(Node("Inner folder")->parent(), Node("Folder"));
  EXPECT_EQ(Node("Deep page")->parent(), Node("Inner folder"));
  EXPECT_EQ(Node("Page")->parent(), root);
  EXPECT_EQ(ImageColour("Root", 2, 2), QColor(Qt::blue));
  EXPECT_EQ(ImageColour("Page", 2, 2), QColor(Qt::cyan));
  EXPECT_EQ(tree->CellOf(Node("Deep page"))->Param, "Deep");
  EXPECT_EQ(tree->GetSelectedCell(), nullptr);
  view->setCurrentItem(Node("Page"));
  ASSERT_NE(tree->GetSelectedCell(), nullptr);
  EXPECT_EQ(tree->GetSelectedCell()->Param, "Page");
}

TEST_F(TreeTest, RemovedNodesTakeTheirChildrenWithThem) {
  // Page goes by its flag and Folder by its name. Deep page matches neither condition and
  // disappears with its ancestors.
  tree->RemoveNodes([](const cmcCellObj& cell) {
    return cell.Flag(TreeFlag::CpsOnly) || cell.Param == "Folder";
  });
  EXPECT_EQ(Node("Page"), nullptr);
  EXPECT_EQ(Node("Folder"), nullptr);
  EXPECT_EQ(Node("Deep page"), nullptr);
  ASSERT_NE(Node("No page"), nullptr);
  EXPECT_EQ(tree->View()->topLevelItem(0)->childCount(), 1);
}

TEST_F(TreeTest, CollapsedFoldersShowTheMarkOfThePagesBelowThem) {
  const std::vector<std::string> warned = {"deep"};  // names compare without regard to case
  tree->MarkAllWarnings(warned);
  EXPECT_TRUE(tree->IsMarked(Node("Deep page")));
  EXPECT_TRUE(tree->IsMarked(Node("Inner folder")));
  EXPECT_TRUE(tree->IsMarked(Node("Folder")));
  EXPECT_FALSE(tree->IsMarked(Node("Root")));  // expanded: its children show the marks
  EXPECT_FALSE(tree->IsMarked(Node("No page")));
  EXPECT_EQ(ImageColour("Folder", 12, 12), kMarkColour);
  EXPECT_EQ(ImageColour("Folder", 2, 2), QColor(Qt::green));

  // Expanding alone is not what the test relies on: it marks again after each change, and the mark
  // moves down to the nearest node that still hides the page.
  Node("Folder")->setExpanded(true);
  tree->MarkAllWarnings(warned);
  EXPECT_FALSE(tree->IsMarked(Node("Folder")));
  EXPECT_TRUE(tree->IsMarked(Node("Inner folder")));
  EXPECT_EQ(ImageColour("Folder", 12, 12), QColor(Qt::green));

  Node("Inner folder")->setExpanded(true);
  tree->MarkAllWarnings(warned);
  EXPECT_FALSE(tree->IsMarked(Node("Inner folder")));
  EXPECT_TRUE(tree->IsMarked(Node("Deep page")));

  // An empty list takes away the marks set before, and the node's own image shows again.
  tree->MarkAllWarnings({});
  EXPECT_FALSE(tree->IsMarked(Node("Deep page")));
  EXPECT_EQ(ImageColour("Deep page", 12, 12), QColor(Qt::yellow));
}

TEST_F(TreeTest, NodeWithoutParamIsNeverMarkedItself) {
  // The list holds this node's caption, but the node has no Param, so the caption must not count
  // as a match.
  EXPECT_EQ(tree->MarkWarnings(Node("No page"), {"", "No page"}), 0);
  EXPECT_FALSE(tree->IsMarked(Node("No page")));
}

TEST_F(TreeTest, SelectionChangeIsReportedOnceAfterTheDelay) {
  int reported = 0;
  std::string selected;
  tree->SetChangeDelay(100);
  tree->OnSelectionChange([&] {
    ++reported;
    selected = tree->GetSelectedCell()->Param;
    // True tells the tree that the change has been taken, so it is not reported again.
    return true;
  });
  QElapsedTimer since;
  since.start();
  // Two changes within one delay must give a single report, for the last node.
  tree->View()->setCurrentItem(Node("Page"));
  tree->View()->setCurrentItem(Node("Folder"));
  Settle();
  EXPECT_EQ(reported, 0);
  ASSERT_TRUE(WaitFor([&] { return reported > 0; }));
  EXPECT_GE(since.elapsed(), 100);
  // Longer than the delay of 100 ms, so a second report would have arrived by now.
  QTest::qWait(150);
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(selected, "Folder");
}

TEST_F(TreeTest, AChangeThatHasToWaitIsReportedAgainAfterTheDelay) {
  int reported = 0;
  bool free = false;
  tree->SetChangeDelay(50);
  tree->OnSelectionChange([&] {
    ++reported;
    // False means the change cannot be taken yet, and the tree asks again after another delay.
    return free;
  });
  tree->View()->setCurrentItem(Node("Page"));
  ASSERT_TRUE(WaitFor([&] { return reported >= 2; }));
  // The callback holds this variable by reference, so its next call returns true and ends the
  // repeats.
  free = true;
  ASSERT_TRUE(WaitFor([&] { return reported >= 3; }));
  const int taken = reported;
  // Three times the delay of 50 ms, enough for a further report to show up.
  QTest::qWait(150);
  EXPECT_EQ(reported, taken);
}

TEST_F(TreeTest, ExpandingAndCollapsingAreReported) {
  int reported = 0;
  tree->OnExpandCollapse([&] { ++reported; });
  Node("Folder")->setExpanded(true);
  Node("Folder")->setExpanded(false);
  EXPECT_EQ(reported, 2);
}

}  // namespace
