// The editors opened from the pages of the main window, as the window's popup
// service opens them: Enter on a user character, a key on a display text.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "cells/DisplayFont.h"
#include "editors/qt/cuiCEdit.h"
#include "editors/qt/cuiEditorPopupService.h"
#include "editors/qt/cuiFText.h"
#include "qt/MainWindowTestSupport.h"

namespace {

// Joins the main window to a real popup service, so that a key on a page's cell opens the editor
// and its answer goes back through the window's model to the image.
class CEditWindowTest : public MainWindowTest {
 protected:
  void StartWithEditors() {
    Start();
    // The service is given the window's tool bar images, so it is made after Start. The font size
    // goes in by address, not as a number.
    popups = std::make_unique<cuiEditorPopupService>(cmcGTex::Global(), Main().ActiveCell(),
                                                     &Settings().FontSizePercentage,
                                                     window->ToolBarImages());
  }
  // The editor is a top-level widget of its own and is looked up among those of the application. A
  // hidden one does not count, and null means that none is open.
  static cuiCEdit* OpenEditor() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* editor = dynamic_cast<cuiCEdit*>(w); editor && editor->isVisible()) return editor;
    return nullptr;
  }
  std::unique_ptr<cuiEditorPopupService> popups;
};

TEST_F(CEditWindowTest, EnterOnAUserCharacterOpensTheEditorAndOkRedrawsThePage) {
  StartWithEditors();
  cuiSheet& page = OpenPage("GI_Page_Pcg");
  page.GotoCell(CT_CEdit, CL_Pcg, 2);
  page.Grid().setFocus();
  {
    const QtMessagesSeen seen;
    Key(Qt::Key_Return);  // its release comes to the grid of a window the editor disabled
    EXPECT_FALSE(seen.Messages().contains("Keyboard event not accepted by receiving widget"));
  }
  QPointer<cuiCEdit> editor(OpenEditor());
  ASSERT_FALSE(editor.isNull());
  EXPECT_FALSE(window->isEnabled());
  EXPECT_EQ(editor->Dots().Columns(), 8);
  EXPECT_EQ(editor->Dots().Rows(), 19);
  const datRect dot = editor->Dots().DotRect(0, 0);
  EXPECT_EQ(dot.Width(), 12);  // 12 pixels at the font size of 100 %
  QTest::mouseClick(&editor->GridBox(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(dot.left + 3, dot.top + 3));
  QTest::mouseClick(&editor->OkButton(), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(editor.isNull());
  EXPECT_TRUE(window->isEnabled());
  const uint8_t* record = Main().Radio.CurrentImage.Data() + DisplayFont::kUserPatternOffset +
                          2 * DisplayFont::kRecordSize;
  // The click lights the top left dot, bit 7 of the first row. The other bits belong to whatever
  // pattern the image held, so they are masked out.
  EXPECT_EQ(record[1] & 0x80, 0x80);
  EXPECT_TRUE(Main().Modified);
}

TEST_F(CEditWindowTest, ATypedLetterOnAMessageOpensTheTextPopupBesideTheCell) {
  StartWithEditors();
  cuiSheet& page = OpenPage("GI_Page_SysMes_Call");
  page.GotoCell(CT_Null, CL_SysMes_Ringing, 0);
  page.Grid().setFocus();
  QTest::keyClicks(&page.Grid(), "R");
  auto* popup = dynamic_cast<cuiFText*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->EditLine().text(), "R");
  // With the R that opened the popup the line reads Ring%1F. The escape %1F stands for the single
  // byte 31, so five bytes are stored and zeros fill the other seven of the slot.
  QTest::keyClicks(&popup->EditLine(), "ing%1F");
  SaveScreenshot(*window, "ftext-in-window");
  QTest::keyClick(&popup->EditLine(), Qt::Key_Return);
  Settle();
  std::vector<uint8_t> slot(12);
  Main().Radio.CurrentImage.GetBlock(0x1225, slot.data(), 12);  // slot 20, Ringing
  EXPECT_EQ(slot, (std::vector<uint8_t>{'R', 'i', 'n', 'g', 31, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
