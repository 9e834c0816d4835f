// The character editor driven with the mouse and its buttons, answering the
// user character's cell in the memory image.
#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/qt/indWindowImages.h"
#include "cells/CellIds.h"
#include "cells/DisplayFont.h"
#include "editors/qt/cuiCEdit.h"
#include "qt/QtTestSupport.h"
#include "ui/qt/cuiToolBar.h"

namespace {

// The glyph is kept in the record's row form: one byte a row from the top, bit 7 the leftmost dot.
// The first row, 0x10, therefore lights column 3 alone.
constexpr int32_t kChar = 3;  // user character 3, code 19
const uint8_t kGlyphA[19] = {0x10, 0x28, 0x28, 0x28, 0x44, 0x44, 0x44, 0x44, 0x44, 0x44,
                             0x7C, 0x82, 0x82, 0x82, 0x82, 0x82, 0x82, 0x00, 0x00};

// Puts a known glyph into the memory image, opens the editor on the dots unpacked from it and,
// once the editor has answered, compares the record's bytes with what the tools should have made
// of them. A test that needs another record has to change it before Open, which takes the dots at
// that moment.
class CEditTest : public QtModelTest {
 protected:
  CEditTest() {
    UseModel(true);
    // This points into the image's own buffer, so whatever the editor stores there is seen through
    // it without fetching the record again.
    record = Main().Radio.CurrentImage.Data() + DisplayFont::kUserPatternOffset +
             kChar * DisplayFont::kRecordSize;
    std::copy(std::begin(kGlyphA), std::end(kGlyphA), record + 1);
    window.resize(600, 400);
    window.show();
    cell.Category = CT_CEdit;
    cell.CellId = CL_Pcg;
    cell.Row = kChar;
  }
  // owner: the widget of the opener's cell, in the window; the window itself
  // when null.
  cuiCEdit& Open(QWidget* owner = nullptr) {
    cmcCellCapsule opener;
    opener.Owner = owner ? owner : &window;
    opener.Grid = opener.Owner;
    opener.Cell = &cell;
    opener.Action = CA_Edit;
    opener.CellRect = {100, 100, 140, 130};
    std::vector<uint8_t> dots;
    // Unpacks bytes 1 to 19 into 152 values of 0 or 1, row by row and left to right. For the first
    // row, 0x10 >> (7 - 3) & 1 gives the lit dot at column 3.
    for (int r = 1; r <= 19; ++r)
      for (int c = 0; c < 8; ++c) dots.push_back((record[r] >> (7 - c)) & 1);
    editor =
        cuiCEdit::Open(opener, Main().ActiveCell(), cmcGTex::Global(), images, 12, 8, 19, dots);
    return *editor;
  }
  // Finds the button by its picture, with Buttons() and Cells() running in parallel. An entry
  // without a button is skipped, and an image that no button carries triggers nothing.
  void Tool(uint32_t image) {
    const auto& cells = editor->ToolBar().Cells();
    for (size_t i = 0; i < cells.size(); ++i)
      if (editor->ToolBar().Buttons()[i] && cells[i].ImageIndex == image)
        editor->ToolBar().Buttons()[i]->trigger();
  }
  // False stands both for a button that is up and for an image no button has.
  bool ToolDown(uint32_t image) const {
    const auto& cells = editor->ToolBar().Cells();
    for (size_t i = 0; i < cells.size(); ++i)
      if (editor->ToolBar().Buttons()[i] && cells[i].ImageIndex == image)
        return editor->ToolBar().Buttons()[i]->isChecked();
    return false;
  }
  // Five pixels inside the dot's top left corner, in the coordinates of the grid box.
  QPoint Dot(int32_t c, int32_t r) const {
    const datRect d = editor->Dots().DotRect(c, r);
    return QPoint(d.left + 5, d.top + 5);
  }
  // A drag in the grid box with one button, through the points given.
  void Drag(Qt::MouseButton button, QPoint from, std::initializer_list<QPoint> through) {
    QWidget& box = editor->GridBox();
    QTest::mousePress(&box, button, Qt::NoModifier, from);
    QPoint at = from;
    for (QPoint p : through) {
      // A move has no button of its own that caused it; the held one is passed in the set of
      // buttons that are down. sendEvent delivers at once, so the points are handled one by one in
      // order.
      QMouseEvent move(QEvent::MouseMove, p, box.mapToGlobal(p), Qt::NoButton, button,
                       Qt::NoModifier);
      QApplication::sendEvent(&box, &move);
      at = p;
    }
    QTest::mouseRelease(&box, button, Qt::NoModifier, at);
  }
  std::vector<uint8_t> Record() const { return {record, record + DisplayFont::kRecordSize}; }
  // Byte 0 and the bytes after the 19 rows stay zero here, so comparing with this also demands
  // zeros around the dots.
  std::vector<uint8_t> RecordOf(const std::function<uint8_t(int row)>& rows) const {
    std::vector<uint8_t> bytes(DisplayFont::kRecordSize, 0);
    for (int r = 0; r < 19; ++r) bytes[1 + r] = rows(r);
    return bytes;
  }
  void Ok() {
    QTest::mouseClick(&editor->OkButton(), Qt::LeftButton);
    Settle();
  }

  uint8_t* record = nullptr;
  cmcCellObj cell;
  QWidget window;
  QtImageList images = indWindowImages::ToolBarImages();
  // Turns null when the editor is deleted, which is how the tests see that it has gone.
  QPointer<cuiCEdit> editor;
};

TEST_F(CEditTest, ShiftingByThreeDotsToTheRightWrapsTheRightmostColumnsAround) {
  Open();
  EXPECT_TRUE(ToolDown(cuiCEdit::kPenImage));
  Tool(cuiCEdit::kShiftImage);
  EXPECT_TRUE(ToolDown(cuiCEdit::kShiftImage));
  EXPECT_FALSE(ToolDown(cuiCEdit::kPenImage));
  Drag(Qt::LeftButton, Dot(2, 5), {Dot(3, 5), Dot(5, 5)});
  SaveScreenshot(*editor, "cedit-shifted");
  Ok();
  EXPECT_TRUE(editor.isNull());
  // Each row is rotated right by three, the distance from column 2 to 5. For 0x82, the shift right
  // gives 0x10, the shift left brings 0x40 into the low byte, and together they are 0x50.
  EXPECT_EQ(Record(), RecordOf([](int r) {
              const uint8_t b = kGlyphA[r];
              return static_cast<uint8_t>(b >> 3 | b << 5);
            }));
}

TEST_F(CEditTest, ARightButtonBoxReleasedOutsideTheGridClearsUpToItsEdge) {
  std::fill(record + 1, record + 20, 0xFF);
  Open();
  Tool(cuiCEdit::kBoxImage);
  const QPoint outside = Dot(7, 18) + QPoint(40, 60);
  Drag(Qt::RightButton, Dot(5, 16), {Dot(6, 17), outside});
  Ok();
  // Columns 5 to 7 are the bits 0x07, so rows 16 to 18 go from 0xFF to 0xF8.
  EXPECT_EQ(Record(), RecordOf([](int r) { return r >= 16 ? 0xF8 : 0xFF; }));
}

TEST_F(CEditTest, ClearThenCancelLeavesTheCharacterAndEnablesTheMainWindow) {
  const std::vector<uint8_t> before = Record();
  Open();
  EXPECT_FALSE(window.isEnabled());
  Tool(cuiCEdit::kClearImage);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "\nClear all dots of this character?");
  EXPECT_EQ(boxes.Boxes()[0].buttons, MessageBox::Buttons::OkCancel);
  for (int r = 0; r < 19; ++r)
    for (int c = 0; c < 8; ++c) ASSERT_EQ(editor->Dots().Shown(c, r), 0);
  SaveScreenshot(*editor, "cedit-cleared");
  QTest::mouseClick(&editor->CancelButton(), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(editor.isNull());
  // The clear was seen in the editor's dots above, yet the record is as it was: the dots reach the
  // image with OK, not with the tool.
  EXPECT_EQ(Record(), before);
  EXPECT_TRUE(window.isEnabled());
}

// The page of the opener's cell may be replaced while the editor is open.
TEST_F(CEditTest, TheOpenersWidgetMayGoBeforeTheEditorAnswers) {
  auto cell_widget = std::make_unique<QWidget>(&window);
  Open(cell_widget.get());
  EXPECT_FALSE(window.isEnabled());
  // The opener's Owner and Grid pointed to this widget, so the answer and the enabling of the
  // window must work without it.
  cell_widget.reset();
  const datRect dot = editor->Dots().DotRect(0, 0);
  QTest::mouseClick(&editor->GridBox(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(dot.left + 3, dot.top + 3));
  Ok();
  EXPECT_TRUE(editor.isNull());
  EXPECT_TRUE(window.isEnabled());
  // The dot at column 0 is dark in 0x10, and the pen lights it: 0x90.
  EXPECT_EQ(record[1], kGlyphA[0] ^ 0x80);
}

TEST_F(CEditTest, ACancelledClearKeepsTheDots) {
  // The answer has to be waiting before Tool, because the box is asked while the button triggers.
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  Open();
  Tool(cuiCEdit::kClearImage);
  EXPECT_EQ(editor->Dots().Shown(3, 0), 1);  // the top of the A
  QTest::keyClick(editor.data(), Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(editor.isNull());
}

TEST_F(CEditTest, OkWithoutAChangeStoresTheDotsAndZerosTheRecordsOtherBytes) {
  // These bytes lie outside the 19 rows. Filled beforehand, they can only read zero afterwards if
  // OK wrote them.
  record[0] = record[20] = record[21] = 0xFF;
  Open();
  EXPECT_EQ(editor->windowTitle(), "User Character Editor");
  SaveScreenshot(*editor, "cedit");
  Ok();
  EXPECT_EQ(Record(), RecordOf([](int r) { return kGlyphA[r]; }));
}

TEST_F(CEditTest, EnterIsOk) {
  Open();
  Tool(cuiCEdit::kPenImage);
  // The glyph's last row is empty, so the two dots drawn give 0x80 | 0x40 = 0xC0.
  Drag(Qt::LeftButton, Dot(0, 18), {Dot(1, 18)});
  QTest::keyClick(editor.data(), Qt::Key_Return);
  Settle();
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(record[19], 0xC0);
}

}  // namespace
