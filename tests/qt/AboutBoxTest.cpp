// The About box and the maker mode it opens: driven with keys and the mouse.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "app/qt/indAboutBox.h"
#include "qt/QtTestSupport.h"
#include "settings/indEnviron.h"
#include "support/RecordingMainView.h"

namespace {

// The layout test computes its positions from this size of 32 by 32.
QIcon TestIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::darkBlue);
  return QIcon(pixmap);
}

class AboutBoxTest : public QtModelTest {
 protected:
  AboutBoxTest() {
    UseModel(true);
    Main().SetView(&view);
    window.resize(800, 600);
    window.show();
  }
  // The reference is good until the box is closed; after that only box can be asked, which turns
  // null when the box is deleted.
  indAboutBox& Open() {
    box = indAboutBox::Open(Main(), &window, TestIcon());
    return *box;
  }
  // Leaves box null, since closing deletes the About box.
  void Close() {
    QTest::mouseClick(&box->CloseButton(), Qt::LeftButton);
    Settle();
  }
  // Counts all message boxes recorded so far, not just those since the last check.
  int Cautions() const { return static_cast<int>(boxes.Boxes().size()); }

  RecordingMainView view;
  QWidget window;
  QPointer<indAboutBox> box;
};

TEST_F(AboutBoxTest, TheBoxIsLaidOutByItsIconAndDisablesTheMainWindowWhileOpen) {
  indAboutBox& about = Open();
  EXPECT_EQ(about.windowTitle(), "About QX-48DN Programming Software");
  EXPECT_EQ(about.CloseButton().text(), "Close");
  EXPECT_TRUE(about.CloseButton().isDefault());
  // The layout is measured in icon sizes. With 32 by 32 the text starts at x = 16 + 48 = 64, the
  // button is 80 wide and stands 64 to the right of the text, 8 from the top.
  const int w = 32, h = 32;
  EXPECT_EQ(about.Picture().geometry(), QRect(w / 2, h / 2, w, h));
  const QLabel& text = about.Text();
  EXPECT_EQ(text.text(), "QX-48DN Programming Software  Rev. 1.00\nVelk Inc.");
  EXPECT_EQ(text.pos(), QPoint(w / 2 + static_cast<int>(1.5 * w), 0));
  const QPushButton& button = about.CloseButton();
  EXPECT_EQ(button.width(), static_cast<int>(2.5 * w));
  EXPECT_EQ(button.pos(), QPoint(text.x() + text.width() + 2 * w, h / 4));
  EXPECT_EQ(about.size(), QSize(button.x() + button.width() + h / 4, text.height() + h / 2));
  // The main window has been disabled once and not yet enabled again; closing the box adds the
  // second call.
  EXPECT_EQ(view.enabled_calls, std::vector<bool>{false});
  SaveScreenshot(about, "about-box");
  QTest::keyClick(&about, Qt::Key_Escape);
  Settle();
  EXPECT_TRUE(box.isNull());
  EXPECT_EQ(view.enabled_calls, (std::vector<bool>{false, true}));
}

TEST_F(AboutBoxTest, TheWordTypedInCapitalsEntersTheMakerModeAfterTheCaution) {
  // These keys go to the button and the last one to the box itself, so both have to feed the same
  // count. Six letters do not bring the caution yet.
  QTest::keyClicks(&Open().CloseButton(), "ZOVERE");
  EXPECT_EQ(Cautions(), 0);
  QTest::keyClicks(box.data(), "Z");
  ASSERT_EQ(Cautions(), 1);
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Warning);
  EXPECT_NE(boxes.Boxes()[0].text.find("Maker mode gives access"), std::string::npos);
  EXPECT_TRUE(Main().MakerMode);
  EXPECT_EQ(view.trees, 1);
  EXPECT_EQ(view.maker_panels, 1);
  EXPECT_FALSE(box.isNull());  // the box stays open
}

// The progress outlives the box: three letters in the first one and four in the next make up the
// word, here in small letters.
TEST_F(AboutBoxTest, TheKeysTypedCountOnInTheNextAboutBox) {
  QTest::keyClicks(&Open(), "zov");
  Close();
  EXPECT_TRUE(box.isNull());
  QTest::keyClicks(&Open(), "erez");
  EXPECT_EQ(Cautions(), 1);
  EXPECT_TRUE(Main().MakerMode);
}

// The word begins and ends with the same letter, so the one that brought the cancelled caution
// also begins the next try, and six more letters complete it. Once the mode is on, typing the word
// again brings no third caution and no second tree.
TEST_F(AboutBoxTest, EnteringTwiceAsksOnceAndCancelAsksAgainOnTheLastLetter) {
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  QTest::keyClicks(&Open(), "zoverez");
  EXPECT_FALSE(Main().MakerMode);
  QTest::keyClicks(box.data(), "overez");
  EXPECT_TRUE(Main().MakerMode);
  QTest::keyClicks(box.data(), "zoverez");
  EXPECT_EQ(Cautions(), 2);
  EXPECT_EQ(view.trees, 1);
}

TEST_F(AboutBoxTest, AnotherWordInTheSettingsOpensTheModeAndTheDefaultNoLonger) {
  // Keeps the test away from the user's own settings. The path applies only to settings objects
  // created after this call, so it has to come first.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(temp.File("config")));
  // The temporary object writes its value out when it is destroyed at the end of the statement,
  // before the settings below are opened.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velk", "QX-48DN-About")
      .setValue("Setup/MakerAccessWord", "Align");
  indEnviron settings("unused", "Software\\Velk\\QX-48DN-About", QSize(1024, 768),
                      indEnviron::Access::ReadOnly);
  Main().Environ = &settings;
  QTest::keyClicks(&Open(), "zoverez");
  EXPECT_EQ(Cautions(), 0);
  // The word is stored in mixed case and typed in capitals, so case does not count for a word from
  // the settings either.
  QTest::keyClicks(box.data(), "ALIGN");
  EXPECT_EQ(Cautions(), 1);
  EXPECT_TRUE(Main().MakerMode);
  Close();
  // The settings are a local object, so the main object must let go of them before the test
  // returns.
  Main().Environ = nullptr;
}

}  // namespace
