#include <gtest/gtest.h>

#include "app/indMain.h"
#include "app/print/indPrintCommand.h"
#include "doubles/ScriptedPrinterSetup.h"
#include "doubles/ScriptedPrintingDialog.h"
#include "support/RecordingMainView.h"
#include "support/TestPlatform.h"

namespace {

// A tree of a folder and five pages: one only for Mpt, one only in maker mode.
std::string Overlay() {
  std::string text =
      "#GI_Sys_AppTitle\nQX-48DN\n"
      "#GI_Sys_Printer_NoPrinter\nNo printer.\nInstall one.\n"
      "#GI_Sys_Printer_PrintingDialog\nPrinting\nPrinting the pages...\nCancel\n"
      "#GI_Sys_Printer_Margins\n10,10,10,10\n#GI_Sys_Printer_FontPoints\n9\n"
      "#GI_Sys_Printer_FrameFont\n8\n#GI_Sys_AppTitleRev\nRev\n#GI_Sys_Maker\nVelk\n"
      "#GI_Sys_Printer_Footer\n%s, printed %s\n"
      "#GI_Tree_Main_BasicCell\n{}\n#GI_Tree_Main_Body\n"
      "+{(%:Folder)}QX\n"
      " +{(%CallSheet:P1)}\n"
      " +{(%CallSheet:P2)}\n"
      " +{(%CallSheet:Mpt)(Flag2=1)}\n"
      " +{(%CallSheet:Maker)(Flag0=1)}\n"
      " +{(%CallSheet:P3)}\n"
      " +{(%CallSheet:P4)}\n"
      " +{(%CallSheet:P5)}\n";
  // Each sheet gets its own style, basic cell and one row of text. Folder alone is marked NoPrint,
  // so it is a node of the tree that yields no page.
  for (const char* name : {"Folder", "P1", "P2", "Mpt", "Maker", "P3", "P4", "P5"}) {
    const std::string n = name;
    text += "#" + n + "_Style\n";
    text += n == "Folder" ? "(NoPrint)" : "(TitleString=" + n + ")";
    text += "\n#" + n + "_BasicCell\n{WH}\n";
    text += "#" + n + "_Cells\n";
    text += "row of " + n + "\n";
  }
  return text + "#End_Of_Ovl\n";
}

class PrintCommandTest : public PlatformTest {
 protected:
  PrintCommandTest() {
    UseOverlay(Overlay());
    main.SetView(&view);
    main.Radio.ModelIsCps = 1;
  }
  // Counts the pages of the real print only; the preview has a printer of its own.
  int32_t Pages() const { return setup.printer.Pages(); }

  RecordingMainView view;
  indMain main;
  ScriptedPrinterSetup setup;
  ScriptedPrintingDialog dialog;
  // Declared last, so main, setup and dialog exist before the command is built from them and are
  // destroyed after it.
  indPrintCommand command{main, setup, dialog};
};

TEST_F(PrintCommandTest, PrintAllPrintsTheTreesPagesOnePerTickWithTheWindowDisabled) {
  command.PrintSheets(true, "P1");
  EXPECT_EQ(view.commits, 1);
  EXPECT_EQ(setup.chosen, 1);
  EXPECT_EQ(setup.preview_printer.Pages(), 5);  // the preview showed them all at once
  EXPECT_EQ(view.enabled_calls, std::vector<bool>{false});
  ASSERT_EQ(dialog.opened.size(), 1u);
  EXPECT_EQ(dialog.opened[0].caption, "Printing");
  EXPECT_EQ(dialog.opened[0].label, "Printing the pages...");
  EXPECT_EQ(dialog.opened[0].button, "Cancel");
  EXPECT_TRUE(command.Running());
  EXPECT_EQ(Pages(), 0);
  // The nodes: Folder (not printed), P1, P2, P3, P4, P5 under Cps without
  // maker mode. The first tick begins the document on its first page, which
  // P1 takes; each later page starts a new one.
  for (int32_t tick = 1; tick <= 6; ++tick) {
    pacer.RunFor(indPrintCommand::kTickMs);
    // Tick 1 passes Folder and tick 2 prints P1, both with one page begun; tick 3 brings the
    // second page and tick 6 the fifth, 6 - 1.
    EXPECT_EQ(Pages(), std::max(1, tick - 1)) << tick;
  }
  EXPECT_NE(setup.printer.PageCalls(0).size(), 0u);
  EXPECT_FALSE(command.Running());
  EXPECT_EQ(setup.printer.Events().back(), "End");
  EXPECT_FALSE(dialog.open);
  EXPECT_EQ(view.enabled_calls, (std::vector<bool>{false, true}));
  EXPECT_EQ(pacer.ActiveTimers(), 0);
}

TEST_F(PrintCommandTest, MakerModeAndTheModelChooseThePages) {
  main.Radio.ModelIsCps = 0;
  main.MakerMode = true;
  command.PrintSheets(true, "P1");
  pacer.RunFor(20 * indPrintCommand::kTickMs);
  // The five pages common to both models, plus the Mpt page and the maker page.
  EXPECT_EQ(Pages(), 7);
}

TEST_F(PrintCommandTest, TheDialogsButtonEndsTheDocumentWithThePagesPrinted) {
  command.PrintSheets(true, "P1");
  while (Pages() < 4) pacer.RunFor(indPrintCommand::kTickMs);
  // Pressed with one page still to come. The ticks afterwards must not add it, but the document
  // must still be ended.
  dialog.Press();
  pacer.RunFor(20 * indPrintCommand::kTickMs);
  EXPECT_FALSE(command.Running());
  EXPECT_EQ(Pages(), 4);
  EXPECT_EQ(setup.printer.Events().back(), "End");
}

TEST_F(PrintCommandTest, PrintCurrentPrintsThePageOnScreenAtOnce) {
  command.PrintSheets(false, "P2");
  EXPECT_FALSE(command.Running());
  // No tick has run, so the whole document was printed within the call.
  EXPECT_EQ(setup.printer.Events(), (std::vector<std::string>{"Begin", "End"}));
  EXPECT_EQ(setup.preview_printer.Pages(), 1);
  EXPECT_EQ(dialog.opened.size(), 1u);
  EXPECT_FALSE(dialog.open);
  EXPECT_EQ(view.enabled_calls, (std::vector<bool>{false, true}));
}

TEST_F(PrintCommandTest, ANoPrintPageOnScreenShowsTheDialogsAndPrintsNothing) {
  command.PrintSheets(false, "Folder");
  EXPECT_EQ(setup.chosen, 1);
  EXPECT_EQ(dialog.opened.size(), 1u);
  // Not even an empty document is begun, although the user went through the dialogs.
  EXPECT_TRUE(setup.printer.Events().empty());
  EXPECT_EQ(view.enabled_calls, (std::vector<bool>{false, true}));
}

// Three calls that each stop one step later: before the printer choice, at it, and at the preview.
// The counters add up over the calls.
TEST_F(PrintCommandTest, NothingPrintsWithoutAPageACancelledDialogOrARefusedPreview) {
  command.PrintSheets(true, "");
  EXPECT_EQ(setup.chosen, 0);
  setup.choose_answers = {false};
  command.PrintSheets(true, "P1");
  EXPECT_EQ(setup.previews, 0);
  // The single scripted refusal of the choice is used up by now, so this call gets as far as the
  // preview.
  setup.preview_answers = {false};
  command.PrintSheets(true, "P1");
  EXPECT_EQ(setup.previews, 1);
  // Gives a job started by mistake the time to show itself.
  pacer.RunFor(20 * indPrintCommand::kTickMs);
  EXPECT_TRUE(dialog.opened.empty());
  EXPECT_TRUE(view.enabled_calls.empty());
  EXPECT_EQ(Pages(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PrintCommandTest, WithNothingToPrintOnTheMessageSaysSo) {
  setup.can_print = false;
  command.PrintSheets(false, "P1");
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // The section's lines joined, after a leading line break; the caption is the overlay's
  // application title.
  EXPECT_EQ(boxes.Boxes()[0].text, "\nNo printer.\nInstall one.");
  EXPECT_EQ(boxes.Boxes()[0].caption, "QX-48DN");
  EXPECT_EQ(boxes.Boxes()[0].icon, MessageBox::Icon::Error);
  EXPECT_EQ(setup.chosen, 0);
}

}  // namespace
