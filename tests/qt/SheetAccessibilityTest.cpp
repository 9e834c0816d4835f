// The page's grid as assistive technology reads it through QAccessible: a
// table of the page's rows and columns under its headings, each cell's text
// as drawn, a warning mark in words, and the focus following the cursor.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleTableCellInterface>
#include <QAccessibleTableInterface>

#include "platform/qt/QtCanvas.h"
#include "qt/MainWindowTestSupport.h"

namespace {

// Compares what QAccessible reports for the sheet's grid with what the sheet would draw and with
// the evaluated cell values. The helpers fetch the grid's interface and its table, and run the
// sheet's own cell drawing on a measuring canvas to get the expected text and warning state. Tests
// move the cursor or edit a setting through the main window and then ask the interface again.
// Cells are addressed as column and row in cuiCellPos but as row and column in the table
// interface, so the two orders must not be mixed.
class SheetAccessibilityTest : public MainWindowTest {
 protected:
  static QAccessibleInterface* GridInterface(cuiSheet& sheet) {
    return QAccessible::queryAccessibleInterface(&sheet.Grid());
  }
  // Null when the grid has no accessible interface, so callers assert on the result before using
  // it.
  static QAccessibleTableInterface* Table(cuiSheet& sheet) {
    QAccessibleInterface* grid = GridInterface(sheet);
    return grid ? grid->tableInterface() : nullptr;
  }
  // The cell as the grid's paint draws it.
  static cuiCellPainter::Drawn Drawn(cuiSheet& sheet, cuiCellPos cell) {
    QtCanvas measure(*sheet.Grid().viewport());
    // The rectangle has the cell's real size but sits at the origin, since callers use only the
    // text and the warning, not a position.
    const datRect rect{0, 0, sheet.Grid().ColWidth(cell.col), sheet.Grid().RowHeight(cell.row)};
    return sheet.Core().DrawCell(cell.col, cell.row, rect, measure, {sheet.Grid().hasFocus()});
  }
  // Scrambler slot 2 set to 0 while the user settings select it: the
  // selection on the user settings is the conflicting setting.
  cuiSheet& OpenConflictingUserSettings() {
    // The order matters: the slot is selected while it still holds a code, and only then is the
    // code set to 0, which turns a valid selection into a conflict.
    SelectScramblerSlot2();
    EXPECT_EQ(Evaluate(CT_Null, CL_Set_Scrambler).DisplayText, "Code 2");
    cuiSheet& scrm = OpenPage("GI_Page_Scrm");
    scrm.GotoCell(CT_Scrm, CL_Scrm_Code, 1);
    scrm.Grid().setFocus();
    Type("0");
    // Return commits the typed value; the check after it proves the slot is off before the user
    // settings are opened.
    Key(Qt::Key_Return);
    EXPECT_EQ(Evaluate(CT_Scrm, CL_Scrm_Code, 1).DisplayText, "0 (off)");
    cuiSheet& user_settings = OpenPage("GI_Page_UserSet");
    user_settings.GotoCell(CT_Null, CL_Set_Scrambler, 0);
    return user_settings;
  }
};

TEST_F(SheetAccessibilityTest, GridIsATableOfThePageUnderItsHeadings) {
  Start();
  cuiSheet& sheet = OpenPage("GI_Page_Conv");
  cuiGrid& grid = sheet.Grid();
  QAccessibleInterface* iface = GridInterface(sheet);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Table);
  QAccessibleTableInterface* table = iface->tableInterface();
  ASSERT_NE(table, nullptr);
  // The heading rows count as table rows, so row 0 of the table is a heading and the body starts
  // at FixedRows.
  EXPECT_EQ(table->rowCount(), sheet.Core().Model().Rows());
  EXPECT_EQ(table->columnCount(), sheet.Core().Model().Columns());
  EXPECT_EQ(iface->childCount(), grid.Rows() * grid.Columns());
  ASSERT_GT(grid.FixedRows(), 0);
  ASSERT_GT(grid.Rows(), grid.FixedRows());

  for (int col = 0; col < table->columnCount(); ++col) {
    QAccessibleInterface* heading = table->cellAt(0, col);
    ASSERT_NE(heading, nullptr) << col;
    EXPECT_EQ(heading->role(), QAccessible::ColumnHeader) << col;
    QAccessibleInterface* body = table->cellAt(grid.FixedRows(), col);
    ASSERT_NE(body, nullptr) << col;
    const QList<QAccessibleInterface*> headers = body->tableCellInterface()->columnHeaderCells();
    // A body cell has one header per fixed row, the topmost first.
    ASSERT_EQ(headers.size(), grid.FixedRows()) << col;
    EXPECT_EQ(headers[0], heading) << col;
    // Children are numbered row by row: with 1 fixed row and 10 columns, the body cell in column 3
    // would be child 1 * 10 + 3 = 13.
    EXPECT_EQ(iface->indexOfChild(body), grid.FixedRows() * grid.Columns() + col);
  }
  // Rows run from 0 to Rows() - 1, so this is the first one past the end.
  EXPECT_EQ(table->cellAt(grid.Rows(), 0), nullptr);
}

TEST_F(SheetAccessibilityTest, EveryCellReadsAsThePageDrawsIt) {
  Start();
  cuiSheet& sheet = OpenPage("GI_Page_Scrm");
  QAccessibleTableInterface* table = Table(sheet);
  ASSERT_NE(table, nullptr);
  int with_text = 0;
  for (int row = 0; row < table->rowCount(); ++row)
    for (int col = 0; col < table->columnCount(); ++col) {
      const std::string drawn = Drawn(sheet, {col, row}).text;
      const QString read = table->cellAt(row, col)->text(QAccessible::Name);
      EXPECT_EQ(read.toStdString(), drawn) << col << " " << row;
      if (!read.isEmpty()) ++with_text;
    }
  // Guards the loop against passing on blank cells: more cells than one row can hold must have
  // text.
  EXPECT_GT(with_text, table->columnCount());

  sheet.GotoCell(CT_Scrm, CL_Scrm_Code, 1);
  // The cursor's cell is the focus child even though this test never gives the grid the focus
  // itself.
  QAccessibleInterface* code = GridInterface(sheet)->focusChild();
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->text(QAccessible::Name).toStdString(),
            Evaluate(CT_Scrm, CL_Scrm_Code, 1).DisplayText);
  // A cell without a warning has an empty description, so nothing extra is read out.
  EXPECT_EQ(code->text(QAccessible::Description).toStdString(), "");
}

TEST_F(SheetAccessibilityTest, AWarnedCellSaysSoInItsDescription) {
  Start();
  cuiSheet& sheet = OpenConflictingUserSettings();
  const cuiCellPos current = sheet.Current();
  // Confirms that the conflict really draws a warning; otherwise the description check would test
  // nothing.
  ASSERT_TRUE(Drawn(sheet, current).warning);
  QAccessibleInterface* cell = Table(sheet)->cellAt(current.row, current.col);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Description).toStdString(),
            cmcGTex::Global().GetText("GI_AppInd_SheetWarning", 0));
  // The literal pins the wording as well, since the check above would also hold if the lookup gave
  // a wrong text to both sides.
  EXPECT_EQ(cell->text(QAccessible::Description).toStdString(), "conflicting setting");
  EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), "Code 2");

  // The heading of the same column serves as the counterexample without a warning.
  QAccessibleInterface* unwarned = Table(sheet)->cellAt(0, current.col);
  ASSERT_FALSE(Drawn(sheet, {current.col, 0}).warning);
  EXPECT_EQ(unwarned->text(QAccessible::Description).toStdString(), "");
}

TEST_F(SheetAccessibilityTest, FocusedChildFollowsTheCursor) {
  Start();
  cuiSheet& sheet = OpenPage("GI_Page_Scrm");
  sheet.GotoCell(CT_Scrm, CL_Scrm_Code, 1);
  sheet.Grid().setFocus();
  Settle();
  QAccessibleInterface* iface = GridInterface(sheet);
  const cuiCellPos before = sheet.Current();
  QAccessibleInterface* focused = iface->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->tableCellInterface()->rowIndex(), before.row);
  EXPECT_TRUE(focused->state().focused);
  EXPECT_TRUE(focused->state().selected);

  Key(Qt::Key_Down);
  const cuiCellPos after = sheet.Current();
  // If the key had not moved the cursor, the checks below would pass on the old cell.
  ASSERT_NE(after, before);
  // The interface is asked again, because the earlier pointer stands for the cell the cursor has
  // left.
  focused = iface->focusChild();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->tableCellInterface()->rowIndex(), after.row);
  EXPECT_EQ(focused->tableCellInterface()->columnIndex(), after.col);
  EXPECT_TRUE(focused->state().focused);
  EXPECT_FALSE(iface->tableInterface()->cellAt(before.row, before.col)->state().focused);
  // Exactly one cell is selected. Comparing pointers relies on the table returning the same
  // interface object for a cell each time.
  EXPECT_EQ(iface->tableInterface()->selectedCells(), QList<QAccessibleInterface*>{focused});
}

// The tree is Qt's own: its items read as the captions of their pages.
TEST_F(SheetAccessibilityTest, TreeItemsReadAsTheirCaptions) {
  Start();
  QTreeWidgetItem* node = NodeOf("GI_Page_Scrm");
  ASSERT_NE(node, nullptr);
  TreeView().setFocus();
  TreeView().setCurrentItem(node);
  QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&TreeView());
  ASSERT_NE(tree, nullptr);
  QAccessibleInterface* item = tree->focusChild();
  ASSERT_NE(item, nullptr);
  const cmcCellObj* cell = window->Tree()->CellOf(node);
  ASSERT_NE(cell, nullptr);
  // An empty caption would let the comparison succeed on two empty strings.
  ASSERT_FALSE(cell->Caption.empty());
  EXPECT_EQ(item->text(QAccessible::Name).toStdString(), cell->Caption);
}

}  // namespace
