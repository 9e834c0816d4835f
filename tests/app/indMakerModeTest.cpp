/*
 * Checks the ways into maker mode: the access word typed key by key, a command-line switch, and a
 * direct call. They lead to the same caution box, and only accepting it sets MakerMode and makes
 * the view rebuild its tree. The word comes from the settings in main.Environ when a test installs
 * them, and is the default otherwise. The last test draws the status panel on a recording canvas.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSettings>
#include <memory>

#include "app/indMain.h"
#include "app/indMakerMode.h"
#include "platform/RecordingCanvas.h"
#include "settings/indEnviron.h"
#include "support/RecordingMainView.h"
#include "support/TestPlatform.h"

namespace {

const char* kOverlay =
    "#GI_Sys_AppTitle\nQX-48DN\n"
    "#GI_Mess_Maker_Caution\nMaker mode.\nContinue?\n"
    "#GI_StatusPanel_Maker\nMAKER\n"
    "#End_Of_Ovl\n";

class MakerModeTest : public PlatformTest {
 protected:
  MakerModeTest() {
    UseOverlay(kOverlay);
    main.SetView(&view);
  }
  // Sends one character per call, as keys arrive, so the word has to be recognised across calls.
  void Type(const std::string& text) {
    for (char c : text) main.Maker.KeyTyped(std::string(1, c));
  }
  // Counts every box raised; the caution is the only one these tests provoke.
  int Cautions() const { return static_cast<int>(boxes.Boxes().size()); }

  // Settings of the user key "Software\Velk\QX-48DN-Test" in the temporary
  // folder, holding only the access word (none when word is null).
  std::unique_ptr<indEnviron> SettingsWithWord(const char* word) {
    // Qt applies the path only to settings objects created afterwards, so this comes first. sync()
    // then puts the word on disk before indEnviron opens the same key.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(temp.File("config")));
    QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Velk", "QX-48DN-Test");
    if (word) stored.setValue("Setup/MakerAccessWord", word);
    stored.sync();
    return std::make_unique<indEnviron>("unused", "Software\\Velk\\QX-48DN-Test", QSize(1024, 768),
                                        indEnviron::Access::ReadOnly);
  }

  // Declared before main, which keeps its address, so the view is destroyed after it.
  RecordingMainView view;
  indMain main;
};

TEST_F(MakerModeTest, TheWordTypedInCapitalsAsksTheCautionAndShowsTheMakerPages) {
  // The leading x shows that only the last letters typed count, and the capitals that case does
  // not.
  Type("xZOVERE");
  EXPECT_FALSE(main.MakerMode);
  EXPECT_EQ(Cautions(), 0);
  Type("Z");
  EXPECT_TRUE(main.MakerMode);
  ASSERT_EQ(Cautions(), 1);
  EXPECT_EQ(boxes.Boxes()[0].text, "\nMaker mode.\nContinue?");
  EXPECT_EQ(boxes.Boxes()[0].caption, "QX-48DN");
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Warning);
  EXPECT_EQ(boxes.Boxes()[0].buttons, MessageBox::Buttons::OkCancel);
  EXPECT_EQ(view.trees, 1);
  EXPECT_EQ(view.maker_panels, 1);
}

TEST_F(MakerModeTest, CancelKeepsTheModeOffAndTheLastLetterAsksAgain) {
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  Type("zoverez");
  EXPECT_FALSE(main.MakerMode);
  EXPECT_EQ(view.trees, 0);
  // The letters typed so far are kept after a cancel. This z makes the last seven "overezz", which
  // does not match, but it also starts the next attempt: "overez" after it completes "zoverez".
  Type("z");
  EXPECT_EQ(Cautions(), 1);  // "overezz" is not the word
  Type("overez");
  EXPECT_EQ(Cautions(), 2);
  EXPECT_TRUE(main.MakerMode);
}

TEST_F(MakerModeTest, EnteringTwiceAsksOnce) {
  Type("zoverez");
  // Once the mode is on, none of the three ways in may ask again or rebuild the tree.
  main.Maker.ApplyCommandLine({"/opt/qx48dn/qx48dn", "/zoverez"});
  Type("zoverez");
  main.Maker.Enter();
  EXPECT_EQ(Cautions(), 1);
  EXPECT_EQ(view.trees, 1);
}

TEST_F(MakerModeTest, TheSwitchIsASlashAndTheWordInAnyCase) {
  struct Case {
    const char* argument;
    bool is_switch;
  };
  // The whole argument has to match, so a letter missing or added makes it an ordinary argument.
  const Case cases[] = {{"/zoverez", true}, {"/ZoVeReZ", true},   {"zoverez", false},
                        {"/zovere", false}, {"/zoverezz", false}, {"-zoverez", false}};
  for (const Case& c : cases) EXPECT_EQ(main.Maker.IsSwitch(c.argument), c.is_switch) << c.argument;
  main.Maker.ApplyCommandLine({"/opt/qx48dn/qx48dn", "file.zcf"});
  EXPECT_FALSE(main.MakerMode);
  main.Maker.ApplyCommandLine({"/opt/qx48dn/qx48dn", "/ZOVEREZ"});
  EXPECT_TRUE(main.MakerMode);
  EXPECT_EQ(Cautions(), 1);
}

TEST_F(MakerModeTest, TheWordComesFromTheSettingsAndTheDefaultNoLongerOpens) {
  const auto settings = SettingsWithWord("Open Sesame");
  main.Environ = settings.get();
  // The stored word is lowered for comparing, and the blank inside it is kept as part of the word.
  EXPECT_EQ(main.Maker.AccessWord(), "open sesame");
  EXPECT_FALSE(main.Maker.IsSwitch("/zoverez"));
  Type("zoverez");
  EXPECT_FALSE(main.MakerMode);
  EXPECT_EQ(Cautions(), 0);
  Type("OPEN SESAME");
  EXPECT_TRUE(main.MakerMode);
  EXPECT_TRUE(main.Maker.IsSwitch("/Open Sesame"));
}

TEST_F(MakerModeTest, WithoutTheSettingTheWordIsTheDefaultAndAnEmptyOneShutsTheMode) {
  // The null case goes first: it removes nothing, so a word stored earlier in this test would
  // still be found.
  EXPECT_EQ(SettingsWithWord(nullptr)->MakerAccessWord, "zoverez");
  const auto shut = SettingsWithWord("  ");
  main.Environ = shut.get();
  EXPECT_EQ(main.Maker.AccessWord(), "");
  // An empty word would match a lone slash, or an empty key text, if it were compared like any
  // other. It has to shut the mode instead.
  EXPECT_FALSE(main.Maker.IsSwitch("/"));
  Type("zoverez");
  main.Maker.KeyTyped("");
  EXPECT_FALSE(main.MakerMode);
  EXPECT_EQ(Cautions(), 0);
}

TEST_F(MakerModeTest, ThePanelIsMaroonWithTheTextCentredInWhite) {
  RecordingCanvas canvas;
  // The panel is 60 wide and the text 40, leaving 10 on each side, so the text starts at 110. The
  // colour numbers have red in the lowest byte, which makes 00000080 maroon.
  indMakerMode::DrawPanel(canvas, {100, 2, 160, 20});
  // "MAKER" is 40 pixels wide on the recording canvas.
  EXPECT_EQ(canvas.Calls(), (std::vector<std::string>{"Brush 00000080", "Fill 100,2,160,20",
                                                      "FontColor 00FFFFFF", "Text 110,2 MAKER"}));
  EXPECT_EQ(indMakerMode::PanelWidth(51), 61);
}

}  // namespace
