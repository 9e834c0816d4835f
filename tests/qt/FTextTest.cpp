// The text entry popup opened from a message cell of a real page, driven with
// keys and the mouse; its answer goes through the memory map to the image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/qt/indWindowImages.h"
#include "cells/CellIds.h"
#include "cells/DisplayFont.h"
#include "editors/qt/cuiEditorPopupService.h"
#include "editors/qt/cuiFText.h"
#include "platform/qt/QtCanvas.h"
#include "qt/QtTestSupport.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"

namespace {

constexpr int32_t kCallingSlot = 0x11F5;  // CL_SysMes_Calling: 12 bytes, zero-terminated

class FTextTest : public QtModelTest {
 protected:
  FTextTest() {
    UseModel(true);
    window.resize(700, 500);
    window.show();
    const cuiCellHandler counting = [this](cmcCellCapsule& c, bool notify) {
      if (c.InputKind == IK_Picked) ++answers;
      return Main().ActiveCell()(c, notify);
    };
    service =
        std::make_unique<cuiEditorPopupService>(cmcGTex::Global(), counting, nullptr, tool_images);
    sheet = std::make_unique<cuiSheet>(&window, cmcGTex::Global(), counting, "GI_Page_SysMes_Call",
                                       &tree_images);
    sheet->resize(700, 500);
    sheet->Show(100);
    sheet->show();
    const cmcCellObj& calling = CallingCell();
    sheet->GotoCell(calling.Category, CL_SysMes_Calling, 0);
  }
  ~FTextTest() override {
    if (Popup()) Popup()->deleteLater();
    Settle();
  }
  const cmcCellObj& CallingCell() {
    const cuiSheetModel& model = sheet->Core().Model();
    for (int32_t r = 0; r < model.Rows(); ++r)
      for (int32_t c = 0; c < model.Columns(); ++c)
        if (model.Cell(c, r).CellId == CL_SysMes_Calling) return model.Cell(c, r);
    ADD_FAILURE() << "no Calling cell";
    return model.Cell(0, 0);
  }
  static cuiFText* Popup() { return dynamic_cast<cuiFText*>(QApplication::activePopupWidget()); }
  void SetSlot(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> slot = bytes;
    slot.resize(12, 0);
    Main().Radio.CurrentImage.SetBlock(kCallingSlot, slot.data(), 12);
  }
  std::vector<uint8_t> Slot() const {
    std::vector<uint8_t> slot(12);
    const_cast<FTextTest*>(this)->Main().Radio.CurrentImage.GetBlock(kCallingSlot, slot.data(), 12);
    return slot;
  }
  static std::vector<uint8_t> Padded(std::vector<uint8_t> bytes) {
    bytes.resize(12, 0);
    return bytes;
  }
  // Opens the popup with Enter or a typed character on the Calling cell.
  cuiFText& OpenWith(Qt::Key key) {
    QTest::keyClick(&sheet->Grid(), key);
    return Opened();
  }
  cuiFText& OpenWith(char typed) {
    QTest::keyClick(&sheet->Grid(), typed);
    return Opened();
  }
  cuiFText& Opened() {
    cuiFText* popup = Popup();
    EXPECT_NE(popup, nullptr);
    return *popup;
  }
  // A press beyond the popup, where Qt closes a popup the mouse leaves.
  static void ClickElsewhere(cuiFText& popup) {
    QTest::mouseClick(&popup, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));
    Settle();
  }

  QWidget window;
  QtImageList tree_images = indWindowImages::TreeImages();
  QtImageList tool_images = indWindowImages::ToolBarImages();
  std::unique_ptr<cuiEditorPopupService> service;
  std::unique_ptr<cuiSheet> sheet;
  int answers = 0;
};

TEST_F(FTextTest, ATypedCharacterOpensThePopupWithItAndTheCaretAfterIt) {
  cuiFText& popup = OpenWith('X');
  EXPECT_EQ(popup.EditLine().text(), "X");
  EXPECT_EQ(popup.EditLine().cursorPosition(), 1);
  EXPECT_FALSE(popup.EditLine().hasSelectedText());
  EXPECT_TRUE(popup.EditLine().hasFocus());
  SaveScreenshot(popup, "ftext");
}

TEST_F(FTextTest, EnterOpensThePopupWithTheWholeTextSelected) {
  SetSlot({'C', 'a', 'l', 'l', 'i', 'n', 'g'});
  cuiFText& popup = OpenWith(Qt::Key_Return);
  EXPECT_EQ(popup.EditLine().text(), "Calling");
  EXPECT_EQ(popup.EditLine().selectedText(), "Calling");
}

TEST_F(FTextTest, AUserCharacterAndAnExtendedCharacterGoThereAndBackInTheEscapeForm) {
  uint8_t* patterns = Main().Radio.CurrentImage.Data() + DisplayFont::kUserPatternOffset;
  uint8_t* user3 = patterns + 3 * DisplayFont::kRecordSize;
  for (int r = 1; r <= 19; ++r) user3[r] = r % 2 ? 0xAA : 0x55;  // a chequer board
  SetSlot({19, 0xE9, 'A'});
  cuiFText& popup = OpenWith(Qt::Key_Return);
  EXPECT_EQ(popup.EditLine().text(), "%13%E9A");
  EXPECT_EQ(popup.Text(), (std::vector<uint8_t>{19, 0xE9, 'A'}));
  // The preview shows the three codes as DrawPatternText draws them, the
  // user character with the image's pattern, inside a black frame.
  const QImage shown = popup.Preview().grab().toImage().convertToFormat(QImage::Format_RGB32);
  QImage expected(shown.size(), QImage::Format_RGB32);
  expected.fill(popup.Preview().palette().color(QPalette::Window));
  {
    QPainter painter(&expected);
    QtCanvas canvas(painter);
    canvas.SetBrushColor(clRgbBlack);
    canvas.FrameRect({0, 0, expected.width(), expected.height()});
    canvas.SetFontColor(clRgbBlack);
    cmcCellCapsule drawing;
    drawing.Canvas = &canvas;
    drawing.CellRect = {1, 2, expected.width() - 1, expected.height() - 1};
    DisplayFont::DrawPatternText(drawing, {19, 0xE9, 'A'}, 12, false, patterns);
  }
  EXPECT_EQ(shown, expected);
  SaveScreenshot(popup, "ftext-escapes");
  QTest::mouseClick(&popup.OkButton(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Slot(), Padded({19, 0xE9, 'A'}));
  EXPECT_EQ(answers, 1);
}

TEST_F(FTextTest, EscapeThenAClickElsewhereStoresNothing) {
  SetSlot({'C', 'a', 'l', 'l'});
  cuiFText& popup = OpenWith('X');
  QPointer<cuiFText> alive(&popup);
  QTest::keyClicks(&popup.EditLine(), "YZ");
  QTest::keyClick(&popup.EditLine(), Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(alive.isNull());
  QTest::mouseClick(&sheet->Grid(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Slot(), Padded({'C', 'a', 'l', 'l'}));
  EXPECT_EQ(answers, 0);
}

TEST_F(FTextTest, AClickElsewhereStoresTheTextOnce) {
  cuiFText& popup = OpenWith('X');
  QTest::keyClicks(&popup.EditLine(), "YZ%10");
  ClickElsewhere(popup);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Slot(), Padded({'X', 'Y', 'Z', 16}));
  EXPECT_EQ(answers, 1);
}

TEST_F(FTextTest, TheCharacterSheetInsertsWithSpaceAndTypingAndAcceptsWithEnter) {
  cuiFText& popup = OpenWith('A');
  cuiSheet& chars = popup.CharacterSheet();
  // The sheet's cells stand for their codes: find the one of 0xE9.
  const cuiSheetModel& model = chars.Core().Model();
  cuiCellPos e9{-1, -1};
  for (int32_t r = 0; r < model.Rows(); ++r)
    for (int32_t c = 0; c < model.Columns(); ++c)
      if (model.Cell(c, r).CellId == Flex0 && model.Cell(c, r).Row == 0xE9) e9 = {c, r};
  ASSERT_GE(e9.col, 0);
  chars.Grid().MoveColRow(e9);
  chars.Grid().setFocus();
  QTest::keyClick(&chars.Grid(), Qt::Key_Space);
  EXPECT_EQ(popup.EditLine().text(), "A%E9");
  chars.Grid().setFocus();
  QTest::keyClicks(&chars.Grid(), "%");
  EXPECT_EQ(popup.EditLine().text(), "A%E9%%");
  EXPECT_TRUE(popup.EditLine().hasFocus());
  chars.Grid().setFocus();
  QTest::keyClick(&chars.Grid(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Slot(), Padded({'A', 0xE9, '%'}));
  EXPECT_EQ(answers, 1);
}

TEST_F(FTextTest, EscapeOnTheCharacterSheetGoesBackToTheEditLine) {
  cuiFText& popup = OpenWith('A');
  QPointer<cuiFText> alive(&popup);
  popup.CharacterSheet().Grid().setFocus();
  QTest::keyClick(&popup.CharacterSheet().Grid(), Qt::Key_Escape);
  Settle();
  ASSERT_FALSE(alive.isNull());
  EXPECT_TRUE(popup.isVisible());
  EXPECT_TRUE(popup.EditLine().hasFocus());
  EXPECT_EQ(answers, 0);
}

TEST_F(FTextTest, APageThatGoesAwayTakesThePopupWithoutAnAnswer) {
  SetSlot({'C', 'a', 'l', 'l'});
  cuiFText& popup = OpenWith('X');
  QPointer<cuiFText> alive(&popup);
  sheet.reset();
  Settle();
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(Slot(), Padded({'C', 'a', 'l', 'l'}));
}

TEST_F(FTextTest, ATextLongerThanTheFieldShowsItsExcessOliveAndOnlyTheFieldIsStored) {
  cuiFText& popup = OpenWith('A');
  QTest::keyClicks(&popup.EditLine(), "BCDEFGHIJKLMNO");
  const QImage preview = popup.Preview().grab().toImage();
  int olive = 0;
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x)
      if (preview.pixelColor(x, y) == QColor(0x80, 0x80, 0x00)) ++olive;
  EXPECT_GT(olive, 0);
  SaveScreenshot(popup, "ftext-olive");
  QTest::keyClick(&popup.EditLine(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Slot(),
            (std::vector<uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'}));
}

}  // namespace
