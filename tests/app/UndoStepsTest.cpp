// The user's changes as steps of the undo history, made the way the window's
// sheet makes them: through the sheet's actions on the main controller's cell
// handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "cells/CellIds.h"
#include "support/CloneFiles.h"
#include "support/PageUser.h"
#include "support/RecordingMainView.h"
#include "support/RecordingPopupService.h"
#include "support/TestPlatform.h"

namespace {

// Starts from the Cps initial image, marked as saved, with an empty undo history. The members'
// order matters: page is destroyed before main, and main before the view it was given.
class UndoStepsTest : public PlatformTest {
 protected:
  UndoStepsTest() {
    UseProjectOverlay();
    main.DataDir = QX_BIN_DIR;
    main.Radio.ModelIsCps = 1;
    main.Radio.PrefixOffset = 1;
    main.LoadInitialFile();
    // The reference image must be loaded before it is copied. MarkSaved comes after the copy, so
    // that this image is the one that counts as unmodified.
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    main.MarkSaved();
    main.SetView(&view);
  }

  // A page of the project's overlay, shown as the page the user works on.
  PageUser& Page(const std::string& sheet) {
    view.shown_page = sheet;
    // Replaces the earlier PageUser, so a reference from an earlier call to Page is no longer
    // valid.
    page = std::make_unique<PageUser>(main, sheet);
    return *page;
  }
  // A copy that later steps do not touch, to compare the image with afterwards.
  cmcEeprom Image() const {
    cmcEeprom image;
    image.Assign(main.Radio.CurrentImage);
    return image;
  }
  // With nothing to undo it gives "(none)", so a failed comparison prints text instead of
  // dereferencing a null step.
  std::string UndoName() const {
    return main.History.UndoStep() ? main.History.UndoStep()->name : "(none)";
  }

  RecordingPopupService popups;
  RecordingMainView view;
  indMain main;
  std::unique_ptr<PageUser> page;
};

// One kind of user step: the sheet it happens on, the action, and what the history must say of it.
// The field name is the expected step name, and shown is the page and cell that undo must open.
struct StepCase {
  const char* what;
  const char* sheet;
  std::function<void(PageUser&)> before;  // sets the page up; not a step of the test
  std::function<void(PageUser&)> step;
  const char* name;
  RecordingMainView::PageAt shown;
};

const auto kNothing = [](PageUser&) {};
// Channels 1 and 2 in use.
const auto kTwoChannels = [](PageUser& p) {
  // Typing a frequency is itself a recorded step, so this set-up adds two steps to the history.
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 0), "146.5125");
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 1), "147.0000");
};

// The RX cell of row 0, where the steps that act on the whole of channel 1 are made.
const RecordingMainView::PageAt kChannel1Rx{"GI_Page_Conv", CT_Conv, CL_PersConv_FreqRx, 0};

// Rows count from 0, but the names follow each page's own numbering: row 2 is channel 3 and row 1
// is block 2, while row 5 of the status page is status 5 and row 2 of the character page is %12.
std::vector<StepCase> StepCases() {
  return {
      {"typed value",
       "GI_Page_Conv",
       kNothing,
       [](PageUser& p) { p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 2), "146.5125"); },
       "RX frequency, channel 3",
       {"GI_Page_Conv", CT_Conv, CL_PersConv_FreqRx, 2}},
      {"key on a choice",
       "GI_Page_Conv",
       kTwoChannels,
       [](PageUser& p) { p.Press(p.At(CT_Conv, CL_PersConv_Nar, 1), CA_Space); },
       "Bandwidth, channel 2",
       {"GI_Page_Conv", CT_Conv, CL_PersConv_Nar, 1}},
      {"pick in a popup list",
       "GI_Page_Conv",
       kTwoChannels,
       [](PageUser& p) { p.Choose(p.At(CT_Conv, CL_PersConv_RfPower, 0), 2); },
       "RF power, channel 1",
       {"GI_Page_Conv", CT_Conv, CL_PersConv_RfPower, 0}},
      {"carry down", "GI_Page_Conv", kTwoChannels,
       [](PageUser& p) { p.Press(p.At(CT_Conv, CL_PersConv_FreqRx, 0), CA_CarryDown); },
       "Carry down, channel 1", kChannel1Rx},
      {"insert", "GI_Page_Conv", kTwoChannels,
       [](PageUser& p) { p.Press(p.At(CT_Conv, CL_PersConv_FreqRx, 0), CA_Insert); },
       "Insert, channel 1", kChannel1Rx},
      {"delete", "GI_Page_Conv", kTwoChannels,
       [](PageUser& p) { p.Press(p.At(CT_Conv, CL_PersConv_FreqRx, 0), CA_Delete); },
       "Delete, channel 1", kChannel1Rx},
      {"clear", "GI_Page_Conv", kTwoChannels,
       [](PageUser& p) { p.Pick(p.At(CT_Conv, CL_PersConv_FreqRx, 0), CL_PMenu_Clear); },
       "Clear, channel 1", kChannel1Rx},
      {"paste",
       "GI_Page_Conv",
       kTwoChannels,
       [](PageUser& p) {
         // Copying changes no data, so the pair must give a single step, named after the target:
         // row 5 is channel 6.
         p.Press(p.At(CT_Conv, CL_PersConv_FreqRx, 1), CA_Copy);
         p.Press(p.At(CT_Conv, CL_PersConv_FreqRx, 5), CA_Paste);
       },
       "Paste, channel 6",
       {"GI_Page_Conv", CT_Conv, CL_PersConv_FreqRx, 5}},
      {"TX inhibit",
       "GI_Page_Conv",
       kTwoChannels,
       [](PageUser& p) { p.Pick(p.At(CT_Conv, CL_PersConv_FreqTx, 0), CL_PMenu_TxInh); },
       "TX inhibit, channel 1",
       {"GI_Page_Conv", CT_Conv, CL_PersConv_FreqTx, 0}},
      {"text popup answer",
       "GI_Page_StCall",
       kNothing,
       [](PageUser& p) { p.Enter(p.At(CT_StCall, CL_CallSC_Text, 5), "ON SITE"); },
       "Text, status 5",
       {"GI_Page_StCall", CT_StCall, CL_CallSC_Text, 5}},
      {"character editor answer",
       "GI_Page_Pcg",
       kNothing,
       [](PageUser& p) { p.Enter(p.At(CT_CEdit, CL_Pcg, 2), std::string(40, '1')); },
       "Pattern, user character %12",
       {"GI_Page_Pcg", CT_CEdit, CL_Pcg, 2}},
      {"a list that sorts itself",
       "GI_Page_BlockFreq",
       [](PageUser& p) { p.Type(p.At(CT_BlockFreq, CL_NetBlock_FreqCH, 1), "200"); },
       [](PageUser& p) { p.Type(p.At(CT_BlockFreq, CL_NetBlock_FreqCH, 1), "400"); },
       "First channel, block 2",
       {"GI_Page_BlockFreq", CT_BlockFreq, CL_NetBlock_FreqCH, 1}},
  };
}

// Each kind of step is one step: undo brings back the image from before it and
// opens its page at its cell; redo brings back the image after it.
TEST_F(UndoStepsTest, EachKindOfStepIsUndoneAndRedoneWhole) {
  for (const StepCase& c : StepCases()) {
    SCOPED_TRACE(c.what);
    // The row before has left its changes in the image. It is put back before the fresh history
    // starts, so that the history and the image agree.
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    main.StartFreshHistory();
    PageUser& p = Page(c.sheet);
    c.before(p);
    // The set-up may have recorded steps of its own. With two channels typed the count goes from 2
    // to 3, with no set-up from 0 to 1.
    const size_t steps_before = main.History.UndoCount();
    const cmcEeprom before = Image();
    c.step(p);
    const cmcEeprom after = Image();
    // Without a real change, the comparisons after undo and redo would hold without proving
    // anything.
    ASSERT_TRUE(after.Differs(before));
    EXPECT_EQ(main.History.UndoCount(), steps_before + 1);
    EXPECT_EQ(UndoName(), c.name);

    // Forgets the pages shown so far, so that what is counted below comes from the undo alone.
    view.pages_shown.clear();
    ASSERT_TRUE(main.Undo());
    EXPECT_TRUE(main.Radio.CurrentImage.Equals(before));
    ASSERT_EQ(view.pages_shown.size(), 1u);
    EXPECT_EQ(view.pages_shown[0], c.shown);
    ASSERT_TRUE(main.Redo());
    EXPECT_TRUE(main.Radio.CurrentImage.Equals(after));
  }
}

TEST_F(UndoStepsTest, WithoutRecordingNoKindOfStepIsRecorded) {
  // Recording is off for the set-up as well, which is why the count below is 0 and not the number
  // of set-up steps.
  main.Steps.SetRecording(false);
  for (const StepCase& c : StepCases()) {
    SCOPED_TRACE(c.what);
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    main.StartFreshHistory();
    PageUser& p = Page(c.sheet);
    c.before(p);
    const cmcEeprom before = Image();
    c.step(p);
    // The step must still change the image; only its recording is left out.
    ASSERT_TRUE(Image().Differs(before));
    EXPECT_EQ(main.History.UndoCount(), 0u);
    EXPECT_EQ(main.History.UndoStep(), nullptr);
  }
}

TEST_F(UndoStepsTest, ActionsThatChangeNothingAreNoSteps) {
  PageUser& p = Page("GI_Page_Conv");
  kTwoChannels(p);
  const size_t steps = main.History.UndoCount();
  const cuiCellPos rx = p.At(CT_Conv, CL_PersConv_FreqRx, 0);
  p.Press(rx, CA_Edit);  // opens the editor only
  p.Press(rx, CA_Copy);
  // Another spelling of 146.5125: a difference in the typed text alone must not make a step.
  p.Type(rx, "146.51250");  // what it holds already
  EXPECT_EQ(main.History.UndoCount(), steps);
}

TEST_F(UndoStepsTest, AHeldKeysRepetitionsAreOneStep) {
  PageUser& p = Page("GI_Page_Conv");
  kTwoChannels(p);
  const cmcEeprom before = Image();
  const cuiCellPos power = p.At(CT_Conv, CL_PersConv_RfPower, 0);
  p.Press(power, CA_Space);
  // Asked for between the two presses, this merges the second into the step of the first, so that
  // a single undo takes back both.
  main.Steps.JoinNextStep();
  p.Press(power, CA_Space);
  EXPECT_EQ(UndoName(), "RF power, channel 1");
  main.Undo();
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(before));
  // Without the join, each press is a step of its own.
  p.Press(power, CA_Space);
  p.Press(power, CA_Space);
  main.Undo();
  // The undo took back the second press only, so the first one's change is still in the image.
  EXPECT_TRUE(main.Radio.CurrentImage.Differs(before));
}

TEST_F(UndoStepsTest, ANewChangeClearsWhatCouldBeRedone) {
  PageUser& p = Page("GI_Page_Conv");
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 0), "146.5125");
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 1), "147.0000");
  // Takes back channel 2's frequency and leaves it as the step to redo.
  main.Undo();
  ASSERT_NE(main.History.RedoStep(), nullptr);
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 2), "148.0000");
  EXPECT_EQ(main.History.RedoStep(), nullptr);
  EXPECT_FALSE(main.Redo());
  // Channel 2 stays empty, because the new step on channel 3 discarded the one that held its
  // frequency.
  EXPECT_EQ(p.Shown(p.At(CT_Conv, CL_PersConv_FreqRx, 1)), "");
}

TEST_F(UndoStepsTest, BackAtTheSavedImageTheImageIsUnmodified) {
  PageUser& p = Page("GI_Page_Conv");
  p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 0), "146.5125");
  EXPECT_TRUE(main.Modified);
  main.Undo();
  // Modified follows the comparison with the saved image, here the one the fixture marked, and not
  // whether steps were made.
  EXPECT_FALSE(main.Modified);
  EXPECT_NE(view.titles.back().find("Untitled"), std::string::npos);
  main.Redo();
  EXPECT_TRUE(main.Modified);

  // After a save, the saved image is the one to come back to.
  const std::string path = temp.File("saved.zcf");
  // Saving keeps the history but moves the saved point. The same undo that cleared Modified above
  // now leaves the saved image and sets it, and redo clears it again.
  ASSERT_EQ(main.Files().SaveFile(path), 0);
  EXPECT_FALSE(main.Modified);
  main.Undo();
  EXPECT_TRUE(main.Modified);
  main.Redo();
  EXPECT_FALSE(main.Modified);
}

TEST_F(UndoStepsTest, NewOpenAndAModelChangeStartAFreshHistory) {
  const std::string path = temp.File("other.zcf");
  WriteCloneFile(path, main.Radio.ReferenceImage);
  // The three ways to begin with other data. The model change switches to whichever model is not
  // the current one.
  const std::vector<std::pair<const char*, std::function<void()>>> starts = {
      {"New", [&] { main.Files().FileNew(); }},
      {"Open", [&] { main.Files().OpenFile(path); }},
      {"model change", [&] { main.ChangeModel(main.Radio.ModelIsCps == 0, true); }},
  };
  for (const auto& [what, start] : starts) {
    SCOPED_TRACE(what);
    // The starts before this one may have replaced the image or model, so the page is made anew
    // for each.
    PageUser& p = Page("GI_Page_StCall");
    p.Enter(p.At(CT_StCall, CL_CallSC_Text, 3), "CHANGED");
    // There must be a step to lose, or the null check after the start would prove nothing.
    ASSERT_NE(main.History.UndoStep(), nullptr);
    main.Files().SaveFile(temp.File("keep.zcf"));  // nothing asks to save
    start();
    EXPECT_EQ(main.History.UndoStep(), nullptr);
    EXPECT_FALSE(main.Undo());
  }
}

TEST_F(UndoStepsTest, AThousandStepsAreUndoneBackToTheStart) {
  PageUser& p = Page("GI_Page_StCall");
  const cmcEeprom start = Image();
  const cuiCellPos text = p.At(CT_StCall, CL_CallSC_Text, 7);
  // The texts all differ, so each entry is a change. Steps on the same cell with the same name
  // must not be merged unless a join was asked for.
  for (int n = 1; n <= 1000; ++n) p.Enter(text, "STEP " + std::to_string(n));
  EXPECT_EQ(main.History.UndoCount(), 1000u);
  EXPECT_EQ(UndoName(), "Text, status 7");
  for (int n = 0; n < 1000; ++n) ASSERT_TRUE(main.Undo()) << n;
  // The 1001st undo finds nothing left and must report that by returning false.
  EXPECT_FALSE(main.Undo());
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(start));
  for (int n = 0; n < 1000; ++n) ASSERT_TRUE(main.Redo()) << n;
  EXPECT_EQ(p.Shown(text), "STEP 1000");
}

TEST_F(UndoStepsTest, ACloneReadIsOneStepBackToTheImageBeforeIt) {
  // Only the effect matters here: the view has a page that the user is on.
  Page("GI_Page_Conv");
  const cmcEeprom before = Image();
  // From here the calls stand in for a clone read, without a radio. The whole step is opened
  // before the image changes, so that the step holds the old image and model, and it is recorded
  // last, when both are in place.
  main.Steps.BeginWholeStep();
  indEditedRadio radio;
  radio.ModelIsCps = 0;
  LoadInitialImages(radio);  // the radio holds an image of the other model
  main.Radio.CurrentImage.Assign(radio.CurrentImage);
  // The assignment replaced only the image. This brings the model in line with it, from Cps to
  // Mpt, before the step is recorded.
  main.AdoptImageModel();
  main.MarkModified();
  main.RecordCloneRead();
  EXPECT_EQ(UndoName(), "Clone read");
  EXPECT_EQ(main.Radio.ModelIsCps, 0);
  ASSERT_TRUE(main.Undo());
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(before));
  EXPECT_EQ(main.Radio.ModelIsCps, 1);  // the model came back with the image
  // The undo is back at the image that the fixture marked as saved.
  EXPECT_FALSE(main.Modified);
}

}  // namespace
