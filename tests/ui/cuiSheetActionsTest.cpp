/*
 * Runs keys, typed text and popup picks on a small sheet and checks the capsules that reach the
 * handler and the requests that reach the window. SheetTest::Handle stores each capsule before the
 * test's script runs, and the script can ask for a repetition, a move of the cursor, a repaint or
 * an editor. RecordingView logs the window's side in order, so the tests also fix the sequence,
 * such as closing the old editor before opening a new one. The popup tests use the same sheet as a
 * list whose pick is answered to an opener.
 */
#include <gtest/gtest.h>

#include "cells/CellIds.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "support/RecordingCellHost.h"
#include "support/StandInHandles.h"
#include "ui/SheetTestSupport.h"
#include "ui/cuiSheetActions.h"
#include "ui/cuiSheetView.h"

namespace {

std::string At(cuiCellPos cell) {
  return std::to_string(cell.col) + "," + std::to_string(cell.row);
}

// Records what the actions ask of the window; waits are only recorded.
class RecordingView : public cuiSheetView {
 public:
  // A made-up grid of cells 10 wide and 20 high gives each cell its own rectangle: (1, 0) becomes
  // 10, 0, 20, 20.
  datRect CellRect(cuiCellPos c) const override {
    return {c.col * 10, c.row * 20, c.col * 10 + 10, c.row * 20 + 20};
  }
  void CloseEditor() override { log.push_back("close editor"); }
  void ShowCurrent(cuiCellPos cell) override { log.push_back("current " + At(cell)); }
  void OpenEditor(cuiCellPos cell, const std::string& text, int32_t sel_start,
                  int32_t sel_length) override {
    log.push_back("editor " + At(cell) + " " + text + " " + std::to_string(sel_start) + " " +
                  std::to_string(sel_length));
  }
  void Repaint(const cmcCellCapsule&, uint8_t flags) override {
    log.push_back("repaint " + std::to_string(flags));
  }
  void PauseBeforeRepeat(int32_t ms) override { pauses.push_back(ms); }
  void ClosePopup() override { log.push_back("close popup"); }

  std::vector<std::string> log;
  std::vector<int32_t> pauses;
};

class SheetActionsTest : public SheetTest {
 protected:
  // Row 0: two setting cells; rows 1 to 4: a list column of row positions 0 to 3.
  void BuildSheet(const cmcCellCapsule* opener = nullptr, bool popup = false) {
    // The loop lines add no row of their own; @ch0 counts from 0 to 3, so sheet row n of the list
    // holds position n - 1.
    Make("", "",
         {"{S(%CL_Person_OwnPrefix)}a|{S(%CL_Person_OwnNumber_Cps)}b", ":(LoopFrom 4)",
          "{S(%CT_Conv.CL_PersConv_FreqRx[@ch0])(@ch0++)}|x", ":(LoopTo)"},
         0, 0, opener);
    sheet->SetPopupMode(popup);
    sheet->Show(canvas, 100);
    actions = std::make_unique<cuiSheetActions>(sheet->Model(), sheet->Cursor(), sheet->Handler(),
                                                view, Handles(), sheet->Opener());
  }
  // The handler asks for the action again this many times.
  void RepeatTimes(int times) {
    script = [this, times](cmcCellCapsule& c) {
      // Handle has already stored the current call, so with times = 1 the first call (size 1) asks
      // again and the second (size 2) does not: times + 1 calls in all. Earlier calls left in the
      // list would count too.
      if (static_cast<int>(calls.size()) <= times) c.RepeatAction = 65;
      return CR_None;
    };
  }
  const cmcCellObj* CellAt(int32_t col, int32_t row) { return &sheet->Model().Cell(col, row); }

  RecordingView view;
  std::unique_ptr<cuiSheetActions> actions;
  cuiSheetActions::Handles Handles() { return {stand_ins.Widget(), stand_ins.Images()}; }

  StandInHandles stand_ins;
};

TEST_F(SheetActionsTest, ActionCapsuleCarriesTheCellAndTheSheet) {
  cmcCellCapsule opener;
  BuildSheet(&opener);
  ASSERT_EQ(Current(), (cuiCellPos{0, 0}));
  actions->DoAction({1, 0}, CA_Delete, CL_PMenu_Paste);
  ASSERT_EQ(calls.size(), 1u);
  const cmcCellCapsule& c = calls[0];
  EXPECT_TRUE(notifies[0]);
  EXPECT_EQ(c.Owner, stand_ins.Widget());
  EXPECT_EQ(c.Grid, stand_ins.Widget());
  EXPECT_EQ(c.Cell, CellAt(1, 0));
  EXPECT_EQ(c.CellRect, (datRect{10, 0, 20, 20}));
  EXPECT_EQ(c.Images, stand_ins.Images());
  EXPECT_EQ(c.Context, sheet->Opener());
  EXPECT_EQ(c.Canvas, nullptr);
  EXPECT_EQ(c.Action, CA_Delete);
  EXPECT_EQ(c.PopupPick, CL_PMenu_Paste);
  EXPECT_EQ(c.InputKind, IK_None);
  EXPECT_TRUE(view.log.empty()) << "the editor is closed only for the current cell";
}

TEST_F(SheetActionsTest, TypedTextIsInputWithoutAction) {
  BuildSheet();
  actions->DoAction({0, 0}, CA_Edit, 0, std::string("0123"));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].InputKind, IK_Typed);
  EXPECT_EQ(calls[0].InputText, "0123");
  // Typed text takes the place of the action: CA_Edit is passed, but 0 arrives.
  EXPECT_EQ(calls[0].Action, 0);
  EXPECT_EQ(calls[0].Context, nullptr);
  EXPECT_EQ(view.log, (std::vector<std::string>{"close editor"}));
}

TEST_F(SheetActionsTest, RepetitionsWaitFiveTimesThenRunAtOnce) {
  BuildSheet();
  RepeatTimes(8);
  actions->DoAction({0, 0}, CA_Space, 0, std::string("typed"));
  ASSERT_EQ(calls.size(), 9u);
  // The wait starts at 30 ms and shrinks by 6 each time; after the fifth, the last three of the
  // eight repetitions run without a wait.
  EXPECT_EQ(view.pauses, (std::vector<int32_t>{30, 24, 18, 12, 6}));
  for (size_t i = 1; i < calls.size(); ++i) {
    // The typed text goes only with the first call; a repetition carries just the action code.
    EXPECT_EQ(calls[i].Action, 65);
    EXPECT_EQ(calls[i].InputKind, IK_None);
    EXPECT_EQ(calls[i].InputText, "");
  }
}

TEST_F(SheetActionsTest, FourRepetitionsWaitFourTimes) {
  BuildSheet();
  RepeatTimes(4);
  actions->DoAction({0, 0}, CA_Edit, 0);
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_EQ(view.pauses, (std::vector<int32_t>{30, 24, 18, 12}));
}

TEST_F(SheetActionsTest, RepetitionDropsTheContextMenuPick) {
  BuildSheet();
  RepeatTimes(1);
  actions->DoAction({0, 0}, 0, CL_PMenu_Clear);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].PopupPick, CL_PMenu_Clear);
  EXPECT_EQ(calls[1].PopupPick, 0);
}

TEST_F(SheetActionsTest, GoToRequestsCarryTheRepetitionAlong) {
  BuildSheet();
  // Each call on a row position above 1 passes the action one row up.
  script = [](cmcCellCapsule& c) {
    // Starting at sheet row 4, which is position 3, the calls see positions 3, 2 and 1, and the
    // last one asks for nothing more.
    if (c.Cell->Row > 1) {
      c.GotoRequest = 1;
      c.GotoCategory = c.Cell->Category;
      c.GotoCellId = c.Cell->CellId;
      c.GotoRow = c.Cell->Row - 1;
      c.RepeatAction = static_cast<uint32_t>(c.Action);
    }
    return CR_None;
  };
  actions->DoAction({0, 4}, '7', 0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].Cell, CellAt(0, 3));
  EXPECT_EQ(calls[2].Cell, CellAt(0, 2));
  EXPECT_EQ(calls[2].Action, '7');
  EXPECT_EQ(Current(), (cuiCellPos{0, 2}));
  // No "close editor" comes first because (0, 4) is not the current cell; each move makes the next
  // cell current, so its repetition closes the editor.
  EXPECT_EQ(view.log, (std::vector<std::string>{"current 0,3", "close editor", "current 0,2",
                                                "close editor"}));
}

TEST_F(SheetActionsTest, EditorOpensOnTheCellTheHandlerWentTo) {
  BuildSheet();
  script = [](cmcCellCapsule& c) {
    c.GotoRequest = 1;
    // The setting cells are laid out without a category, so CT_None is what finds them.
    c.GotoCategory = CT_None;
    c.GotoCellId = CL_Person_OwnNumber_Cps;
    c.GotoRow = 0;
    c.DisplayText = "1234";
    c.SelStart = 1;
    c.SelLength = 2;
    return CR_EditText;
  };
  actions->DoAction({0, 0}, 'x', 0);
  EXPECT_EQ(view.log,
            (std::vector<std::string>{"close editor", "current 1,0", "editor 1,0 1234 1 2"}));
  EXPECT_EQ(Current(), (cuiCellPos{1, 0}));
}

TEST_F(SheetActionsTest, GoToRequestWithoutMatchStaysOnTheCurrentCell) {
  BuildSheet();
  script = [](cmcCellCapsule& c) {
    c.GotoRequest = 1;
    c.GotoCellId = CL_Pcg;
    return CR_EditText;
  };
  actions->DoAction({1, 0}, 'x', 0);
  // No cell matches, so the cursor stays on (0, 0) and the editor opens there, not on the cell (1,
  // 0) that was acted on. The double space surrounds the empty text.
  EXPECT_EQ(view.log, (std::vector<std::string>{"editor 0,0  0 0"}));
}

TEST_F(SheetActionsTest, RepaintRequestsReachTheView) {
  BuildSheet();
  const cmcCellCapsule* repainted = nullptr;
  script = [&repainted](cmcCellCapsule& c) {
    // Only shows that the script ran; the pointer is compared with null and not followed after the
    // action.
    repainted = &c;
    c.OnRepaint(c, RF_Cell | RF_Record);
    return CR_None;
  };
  actions->DoAction({1, 0}, CA_Edit, 0);
  EXPECT_NE(repainted, nullptr);
  EXPECT_EQ(view.log, (std::vector<std::string>{"repaint 5"}));
}

TEST_F(SheetActionsTest, CodecOpensTheEditorOnlyOnTheCurrentCell) {
  BuildSheet();
  script = [](cmcCellCapsule& c) {
    c.DisplayText = "text";
    c.SelLength = 4;
    c.OnEditText(c, 1);
    c.OnEditText(c, 0);
    return CR_None;
  };
  actions->DoAction({1, 0}, CA_Edit, 0);  // not the current cell
  actions->DoAction({0, 0}, CA_Edit, 0);
  // From (1, 0) neither request reaches the view; from (0, 0) the two requests give one editor.
  EXPECT_EQ(view.log, (std::vector<std::string>{"close editor", "editor 0,0 text 0 4"}));
}

TEST_F(SheetActionsTest, AnActiveCellServesAsTheHandler) {
  UseOverlay(SheetOverlay("", "", {"{S(%CT_Conv.CL_PersConv_FreqRx[2])}"}));
  // radio and host are declared ahead of core, so they are destroyed after the sheet whose handler
  // was made from them.
  indEditedRadio radio;
  RecordingCellHost host;
  cuiSheetCore core(cmcGTex::Global(), indActiveCell(radio, host), "S", nullptr, 0, 0);
  core.Show(canvas, 100);
  cuiSheetActions run(core.Model(), core.Cursor(), core.Handler(), view, Handles(), nullptr);
  run.DoAction({0, 0}, 0, 0);
  // A conventional channel is a list record: the record is repainted too.
  EXPECT_EQ(view.log, (std::vector<std::string>{"close editor", "repaint 5"}));
}

class PopupActionsTest : public SheetActionsTest {
 protected:
  PopupActionsTest() {
    opener.Cell = &opener_cell;
    opener.Action = CA_Edit;
    opener.InputText = "opener";
    // Copies what the test checks while the handler runs, so nothing depends on the context
    // capsule afterwards. An action of -1 marks a call without a context.
    script = [this](cmcCellCapsule& c) {
      picked_cell = c.Context ? c.Context->Cell : nullptr;
      picked_action = c.Context ? c.Context->Action : -1;
      return CR_None;
    };
  }
  cmcCellObj opener_cell;
  cmcCellCapsule opener;
  const cmcCellObj* picked_cell = nullptr;
  int32_t picked_action = -1;
};

TEST_F(PopupActionsTest, PickAnswersTheOpenerAndClosesThePopup) {
  for (int32_t action : {CA_Edit, CA_Click}) {
    // Both lists are cleared for each round, or the second round would still hold the first one's
    // answer.
    calls.clear();
    view.log.clear();
    BuildSheet(&opener, true);
    actions->DoAction({0, 2}, action, 0);
    ASSERT_EQ(calls.size(), 1u) << action;
    const cmcCellCapsule& answer = calls[0];
    // The handler is called for the opener's cell, not the list's: the answer is the opener's
    // capsule marked IK_Picked, with the picked cell reachable through its context.
    EXPECT_EQ(answer.Cell, &opener_cell);
    EXPECT_EQ(answer.InputText, "opener");
    EXPECT_EQ(answer.InputKind, IK_Picked);
    EXPECT_EQ(answer.Action, 0);
    EXPECT_TRUE(notifies[0]);
    EXPECT_EQ(picked_cell, CellAt(0, 2));
    EXPECT_EQ(picked_action, 0);
    EXPECT_EQ(view.log, (std::vector<std::string>{"close popup"}));
  }
}

TEST_F(PopupActionsTest, OtherActionsInAPopupDoNothing) {
  BuildSheet(&opener, true);
  actions->DoAction({1, 0}, 'a', 0);
  actions->DoAction({1, 0}, CA_Delete, 0);
  // Even CA_Edit, which picks when sent alone, does nothing when it comes with text.
  actions->DoAction({1, 0}, CA_Edit, 0, std::string("typed"));
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(view.log.empty());
}

TEST_F(PopupActionsTest, PopupWithoutOpenerClosesWithoutAnswer) {
  BuildSheet(nullptr, true);
  actions->DoAction({1, 0}, CA_Edit, 0);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(view.log, (std::vector<std::string>{"close popup"}));
}

}  // namespace
