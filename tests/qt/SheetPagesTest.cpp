// Every page of both models opens on the real sheet widget, and a few leave
// their picture in the build folder.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "cells/cmcCellCapsule.h"
#include "image/cmcEeprom.h"
#include "overlay/TextExtent.h"
#include "platform/qt/QtCanvas.h"
#include "qt/PagePictureChecks.h"
#include "qt/SheetTestSupport.h"

namespace {

class SheetPagesTest : public SheetWidgetTest, public ::testing::WithParamInterface<bool> {
 protected:
  // What the cell can show: its caption, or each value that Space steps
  // through from the one shown; the image is as it was afterwards.
  std::vector<std::string> TextsOf(cuiCellPos at) {
    std::vector<std::string> texts{TextAt(at)};
    cmcCellObj& cell = sheet->Core().Model().Cell(at.col, at.row);
    if (cell.IsLabel() || !cell.Selectable()) return texts;
    cmcEeprom before;
    before.Assign(Main().Radio.CurrentImage);
    for (int step = 0; step < 100; ++step) {
      Act(cell, CA_Space);
      const std::string text = TextAt(at);
      if (text == texts.front()) break;
      texts.push_back(text);
    }
    Main().Radio.CurrentImage.Assign(before);
    return texts;
  }
  void Act(cmcCellObj& cell, int32_t action, const std::string& typed = "") {
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Grid = &Grid();
    capsule.Action = action;
    capsule.InputKind = typed.empty() ? IK_None : IK_Typed;
    capsule.InputText = typed;
    Main().ActiveCell().HandleCell(capsule, false);
  }
  // The width of the cell and of the cells joined to it on the right.
  int32_t JoinedWidth(cuiCellPos at) const {
    const cuiSheetModel& model = sheet->Core().Model();
    int32_t width = model.ColumnWidths()[at.col];
    for (int32_t c = at.col + 1;
         c < model.Columns() && model.Cell(c, at.row).StyleBit(cmcCellObj::kJoinLeft); ++c)
      width += model.ColumnWidths()[c];
    return width;
  }
};

TEST_P(SheetPagesTest, EveryPageOpensAndDrawsWithTheCursorOnASelectableCell) {
  UseModel(GetParam());
  const std::vector<std::string> pages = TreePages(GetParam());
  ASSERT_GE(pages.size(), 30u);
  for (const std::string& name : pages) {
    cuiSheet& page = Open(name);
    const cuiCellPos at = page.Current();
    EXPECT_TRUE(page.Core().Model().Selectable(at.col, at.row)) << name;
    EXPECT_EQ(Grid().Current(), at) << name;
    EXPECT_FALSE(Grid().grab().isNull()) << name;
  }
  EXPECT_TRUE(Main().Radio.CurrentImage.Equals(Main().Radio.ReferenceImage));
}

// A column is as wide as its width template: each text that may show in it
// fits, with the margin the cells are drawn with.
TEST_P(SheetPagesTest, EveryTextAPageCanShowFitsItsCell) {
  UseModel(GetParam());
  for (const std::string& name : TreePages(GetParam())) {
    cuiSheet& page = Open(name);
    cuiSheetModel& model = page.Core().Model();
    if (name == "GI_Page_Conv")
      Act(model.Cell(1, 1), CA_Edit, "451.5");  // a channel, with its values
    QtCanvas canvas(*Grid().viewport());
    for (int32_t row = 0; row < model.Rows(); ++row) {
      for (int32_t col = 0; col < model.Columns(); ++col) {
        const cmcCellObj& cell = model.Cell(col, row);
        if (cell.StyleBit(cmcCellObj::kJoinLeft)) continue;
        canvas.SetFont(model.FontOf(cell));
        const int32_t margin = cell.HAlign() == cmcCellObj::AlignCentre ? 0 : 4;
        for (const std::string& text : TextsOf({col, row})) {
          const cmcCanvas::Extent extent = TextExtent(canvas, text);
          EXPECT_LE(extent.width + margin, JoinedWidth({col, row})) << name << ": " << text;
          EXPECT_LE(extent.height, model.RowHeights()[row]) << name << ": " << text;
        }
      }
    }
  }
}

// The pictures a reviewer looks at, each read back: the page's title, the
// highlight on the current cell, the headings in their columns and, last,
// the editor open on a channel's frequency.
TEST_P(SheetPagesTest, PicturesOfThePagesShowTheirTitleHighlightAndHeadings) {
  UseModel(GetParam());
  const std::string model = GetParam() ? "cps" : "mpt";
  const struct {
    const char* page;
    const char* picture;
    bool headings;  // the page has a fixed row of headings
  } pages[] = {{"GI_Page_Conv", "channels", true},
               {GetParam() ? "GI_Page_Person_Cps" : "GI_Page_Person_Mpt", "identity", false},
               {"GI_Page_UserSet", "usersettings", true},
               // The pages whose choices are the widest.
               {"GI_Page_NetId", "NetId", false},
               {"GI_Page_Timers", "Timers", false},
               {"GI_Page_Keys", "Keys", true},
               {"GI_Page_Scrm", "Scrm", false}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    cuiSheet& page = Open(p.page);
    const QImage shot(QString::fromStdString(
        SaveScreenshot(window, "sheet-" + std::string(p.picture) + "-" + model)));
    ASSERT_FALSE(shot.isNull());
    page_picture::ExpectTitle(shot, page, window);
    page_picture::ExpectHighlightAtTheCursor(shot, page, window);
    if (p.headings) page_picture::ExpectHeadingsInTheirColumns(shot, page, window);
  }
  Open("GI_Page_Conv");
  QTest::keyClicks(&Grid(), "4");
  QTest::keyClicks(QApplication::focusWidget(), "51.25");
  Settle();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "the cell's editor has the focus";
  EXPECT_EQ(editor->text(), "451.25");
  const QImage shot(QString::fromStdString(SaveScreenshot(window, "sheet-editor-" + model)));
  const QRect cell = page_picture::CellInPicture(*sheet, window, sheet->Current());
  const QRect shown_editor(editor->mapTo(&window, QPoint(0, 0)), editor->size());
  EXPECT_TRUE(cell.adjusted(-2, -2, 2, 2).contains(shown_editor)) << "the editor lies on its cell";
  EXPECT_TRUE(page_picture::InkWithin(shot, shown_editor).has_value()) << "the typed text shows";
}

INSTANTIATE_TEST_SUITE_P(Models, SheetPagesTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Cps" : "Mpt";
                         });

}  // namespace
