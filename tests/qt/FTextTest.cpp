// The text entry popup opened from a message cell of a real page, driven with
// keys and the mouse; its answer goes through the memory map to the image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <string>

#include "app/qt/indWindowImages.h"
#include "cells/CellIds.h"
#include "cells/DisplayFont.h"
#include "editors/qt/cuiEditorPopupService.h"
#include "editors/qt/cuiFText.h"
#include "qt/QtTestSupport.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"

namespace {

// Opens the text popup from a cell of a real sheet, edits in it by keys and mouse, and compares
// the twelve bytes stored in the image. The sheet's keys reach the popup service, and the popup's
// answer comes back through the same cell handler the sheet uses. The fixture wraps that handler
// to count answers, so a test can tell a text stored once from one stored twice or not at all.
// SetSlot has to come before the popup is opened, since the popup takes its text from the image at
// that point.
constexpr int32_t kCallingSlot = 0x11F5;  // CL_SysMes_Calling: 12 bytes, zero-terminated

// A character's dots, row by row from the top, bit 7 the leftmost.
using Glyph = std::array<uint8_t, DisplayFont::kRows>;

// The glyph of code as data/DisplayFont.txt draws it ('#' lit, '.' dark).
Glyph FontGlyph(int code) {
  std::ifstream in(QX_SOURCE_DATA_DIR "/DisplayFont.txt");
  Glyph glyph{};
  bool found = false;
  int row = 0;
  for (std::string line; std::getline(in, line) && row < DisplayFont::kRows;) {
    if (line.rfind("code ", 0) == 0) {
      found = std::stoi(line.substr(5)) == code;
      continue;
    }
    if (!found || line.size() < DisplayFont::kColumns || line[0] == ';') continue;
    for (int col = 0; col < DisplayFont::kColumns; ++col)
      if (line[col] == '#') glyph[row] |= static_cast<uint8_t>(0x80 >> col);
    ++row;
  }
  EXPECT_EQ(row, DisplayFont::kRows) << "no glyph of code " << code;
  return glyph;
}
// A user pattern record: bytes 1 to 19 are its rows.
Glyph UserGlyph(const uint8_t* record) {
  Glyph glyph{};
  std::copy(record + 1, record + 1 + DisplayFont::kRows, glyph.begin());
  return glyph;
}
int LeftmostColumn(const Glyph& glyph) {
  uint8_t columns = 0;
  for (const uint8_t row : glyph) columns |= row;
  for (int col = 0; col < DisplayFont::kColumns; ++col)
    if (columns & (0x80 >> col)) return col;
  return DisplayFont::kColumns;
}

// Black pixels inside the preview's frame (its outer pixel), from column
// `from` on, between the rows top and bottom when given.
struct GlyphBox {
  bool found = false;
  QRect box;
};
GlyphBox InkBox(const QImage& shot, int from, int top = 1, int bottom = -1) {
  if (bottom < 0) bottom = shot.height() - 2;
  GlyphBox ink;
  for (int x = std::max(from, 1); x < shot.width() - 1; ++x) {
    bool column_inked = false;
    for (int y = top; y <= bottom; ++y) {
      if (shot.pixelColor(x, y) != QColor(Qt::black)) continue;
      column_inked = true;
      ink.box = ink.found ? ink.box.united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
      ink.found = true;
    }
    if (ink.found && !column_inked) break;  // the gap after the character
  }
  return ink;
}
// Each dot of the glyph, in a character of the size at origin, at its
// centre: black where the glyph is lit, the paper elsewhere.
void ExpectDots(const QImage& shot, const Glyph& glyph, QPoint origin, QSize size,
                const QColor& paper) {
  for (int row = 0; row < DisplayFont::kRows; ++row) {
    for (int col = 0; col < DisplayFont::kColumns; ++col) {
      const int x = origin.x() + (2 * col + 1) * size.width() / (2 * DisplayFont::kColumns);
      const int y = origin.y() + (2 * row + 1) * size.height() / (2 * DisplayFont::kRows);
      const bool lit = glyph[row] & (0x80 >> col);
      EXPECT_EQ(shot.pixelColor(x, y), lit ? QColor(Qt::black) : paper)
          << "dot row " << row << " column " << col;
    }
  }
}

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
  // The sheet is a child of the window but is owned here. Declared after the window and the image
  // lists, it is destroyed before them and takes itself out of the window's children, so it is not
  // deleted twice.
  std::unique_ptr<cuiSheet> sheet;
  int answers = 0;
};

TEST_F(FTextTest, ATypedCharacterOpensThePopupWithItAndTheCaretAfterIt) {
  cuiFText& popup = OpenWith('X');
  EXPECT_EQ(popup.EditLine().text(), "X");
  // The caret must stand behind the letter with nothing selected; otherwise the next key would go
  // in front of it or replace it.
  EXPECT_EQ(popup.EditLine().cursorPosition(), 1);
  EXPECT_FALSE(popup.EditLine().hasSelectedText());
  EXPECT_TRUE(popup.EditLine().hasFocus());
  SaveScreenshot(popup, "ftext");
}

TEST_F(FTextTest, EnterOpensThePopupWithTheWholeTextSelected) {
  SetSlot({'C', 'a', 'l', 'l', 'i', 'n', 'g'});
  cuiFText& popup = OpenWith(Qt::Key_Return);
  EXPECT_EQ(popup.EditLine().text(), "Calling");
  // With the whole text selected, typing replaces it, while a caret key keeps it for editing.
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
  // The preview shows the dots of the three codes, black on the window's
  // colour: the user character with the image's chequer board, the others
  // with their glyphs of the display font. The picture is of the popup as
  // it opens; the dots are read at two pixels a dot row, where each dot has
  // pixels of its own.
  SaveScreenshot(popup, "ftext-escapes");
  popup.Preview().setFixedHeight(2 * DisplayFont::kRows + 6);
  Settle();
  const QImage shown = popup.Preview().grab().toImage();
  const Glyph chequer = UserGlyph(user3);
  const GlyphBox first = InkBox(shown, 0);
  ASSERT_TRUE(first.found) << "no dots in the preview";
  const int dot_width = first.box.width() / DisplayFont::kColumns;
  const QColor paper = popup.Preview().palette().color(QPalette::Window);
  ExpectDots(shown, chequer, first.box.topLeft(), first.box.size(), paper);
  int right = first.box.right();
  for (const uint8_t code : {uint8_t{0xE9}, uint8_t{'A'}}) {
    SCOPED_TRACE(code);
    const Glyph glyph = FontGlyph(code);
    const GlyphBox ink = InkBox(shown, right + 1, first.box.top(), first.box.bottom());
    ASSERT_TRUE(ink.found);
    // The glyph's leftmost lit column places the character's first column.
    const QPoint origin(ink.box.left() - LeftmostColumn(glyph) * dot_width, first.box.top());
    ExpectDots(shown, glyph, origin, first.box.size(), paper);
    right = origin.x() + first.box.width() - 1;
  }
  QTest::mouseClick(&popup.OkButton(), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Slot(), Padded({19, 0xE9, 'A'}));
  EXPECT_EQ(answers, 1);
}

// Escape must discard the text for good: the later click on the grid may not store it after all,
// so the slot keeps its old bytes and no answer is counted.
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
  // The escape %10 is hexadecimal and becomes the one byte 16, so seven characters typed or opened
  // with make four bytes.
  QTest::keyClicks(&popup.EditLine(), "YZ%10");
  ClickElsewhere(popup);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Slot(), Padded({'X', 'Y', 'Z', 16}));
  // Closing by a click takes the text just as OK does, and it must reach the handler a single
  // time.
  EXPECT_EQ(answers, 1);
}

TEST_F(FTextTest, TheCharacterSheetInsertsWithSpaceAndTypingAndAcceptsWithEnter) {
  cuiFText& popup = OpenWith('A');
  cuiSheet& chars = popup.CharacterSheet();
  // The sheet's cells stand for their codes: find the one of 0xE9.
  const cuiSheetModel& model = chars.Core().Model();
  // Stays at -1 if the sheet has no such cell, which the assertion after the search catches before
  // the grid is sent there.
  cuiCellPos e9{-1, -1};
  for (int32_t r = 0; r < model.Rows(); ++r)
    for (int32_t c = 0; c < model.Columns(); ++c)
      if (model.Cell(c, r).CellId == Flex0 && model.Cell(c, r).Row == 0xE9) e9 = {c, r};
  ASSERT_GE(e9.col, 0);
  chars.Grid().MoveColRow(e9);
  // Given back to the grid before each key, because after an insertion the edit line has the
  // focus.
  chars.Grid().setFocus();
  QTest::keyClick(&chars.Grid(), Qt::Key_Space);
  EXPECT_EQ(popup.EditLine().text(), "A%E9");
  chars.Grid().setFocus();
  QTest::keyClicks(&chars.Grid(), "%");
  // A typed percent sign is doubled, since a single one begins an escape. In the slot it is one
  // byte again.
  EXPECT_EQ(popup.EditLine().text(), "A%E9%%");
  EXPECT_TRUE(popup.EditLine().hasFocus());
  chars.Grid().setFocus();
  QTest::keyClick(&chars.Grid(), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Slot(), Padded({'A', 0xE9, '%'}));
  EXPECT_EQ(answers, 1);
}

// Enter opens the popup with the text selected; the focus goes to the
// character sheet (where the line drops its selection) and a pick there
// replaces what was selected, as typing would; the next pick follows it.
TEST_F(FTextTest, ACharacterPickedOnTheSheetReplacesTheSelectedText) {
  SetSlot({'Q'});
  cuiFText& popup = OpenWith(Qt::Key_Return);
  ASSERT_EQ(popup.EditLine().selectedText(), "Q");
  cuiSheet& chars = popup.CharacterSheet();
  const cuiSheetModel& model = chars.Core().Model();
  cuiCellPos b{-1, -1};
  for (int32_t r = 0; r < model.Rows(); ++r)
    for (int32_t c = 0; c < model.Columns(); ++c)
      if (model.Cell(c, r).CellId == Flex0 && model.Cell(c, r).Row == 'B') b = {c, r};
  ASSERT_GE(b.col, 0);
  const struct {
    const char* way;
    std::function<void()> pick;
    const char* first;
    const char* second;
  } ways[] = {
      {"typed on the sheet", [&] { QTest::keyClicks(&chars.Grid(), "A"); }, "A", "AA"},
      {"Space on the sheet",
       [&] {
         chars.Grid().MoveColRow(b);
         QTest::keyClick(&chars.Grid(), Qt::Key_Space);
       },
       "B", "BB"},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    popup.EditLine().selectAll();
    chars.Grid().setFocus();
    Settle();
    w.pick();
    Settle();
    EXPECT_EQ(popup.EditLine().text(), w.first);
    chars.Grid().setFocus();
    w.pick();
    Settle();
    EXPECT_EQ(popup.EditLine().text(), w.second);
  }
  SaveScreenshot(popup, "ftext-replaced");
}

// Here Escape just leaves the character sheet. The popup stays open with the edit line ready, and
// nothing is answered yet.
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
  // Destroys the sheet with the popup still open. The popup must go too, without answering for a
  // cell that no longer has a page.
  sheet.reset();
  Settle();
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(Slot(), Padded({'C', 'a', 'l', 'l'}));
}

TEST_F(FTextTest, ATextLongerThanTheFieldShowsItsExcessOliveAndOnlyTheFieldIsStored) {
  cuiFText& popup = OpenWith('A');
  // With the opening A this makes 15 characters for a field of 12, so M, N and O are the excess.
  QTest::keyClicks(&popup.EditLine(), "BCDEFGHIJKLMNO");
  const QImage preview = popup.Preview().grab().toImage();
  int olive = 0;
  // One pixel in the olive colour is enough to prove the excess is marked; its exact shape is not
  // tested.
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x)
      if (preview.pixelColor(x, y) == QColor(0x80, 0x80, 0x00)) ++olive;
  EXPECT_GT(olive, 0);
  SaveScreenshot(popup, "ftext-olive");
  QTest::keyClick(&popup.EditLine(), Qt::Key_Return);
  Settle();
  // The full field holds twelve letters and no terminating zero.
  EXPECT_EQ(Slot(),
            (std::vector<uint8_t>{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L'}));
}

}  // namespace
