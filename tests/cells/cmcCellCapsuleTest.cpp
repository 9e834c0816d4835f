#include <gtest/gtest.h>

#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "platform/RecordingCanvas.h"
#include "support/StandInHandles.h"

namespace {

struct Filled {
  cmcCellCapsule context;
  cmcCellObj cell;
  RecordingCanvas canvas;
  StandInHandles handles;
  int grid = 0;
  int repaints = 0;
  int edits = 0;

  void Fill(cmcCellCapsule& c) {
    c.Context = &context;
    c.Owner = handles.Widget();
    c.Grid = &grid;
    c.Cell = &cell;
    c.Canvas = &canvas;
    c.Images = handles.Images();
    c.CellRect = {1, 2, 3, 4};
    c.SelStart = 5;
    c.SelLength = 6;
    c.Action = CA_Paste;
    c.PopupPick = 50;
    c.InputText = "in";
    c.DisplayText = "out";
    c.Warning = true;
    c.MarkPlace = MP_AfterText;
    c.InputKind = IK_Picked;
    c.GotoRequest = 1;
    c.GotoCategory = 13;
    c.GotoCellId = 269;
    c.GotoRow = 7;
    c.RepeatAction = 65;
    c.OnRepaint = [this](cmcCellCapsule&, uint8_t) { ++repaints; };
    c.OnEditText = [this](cmcCellCapsule&, int) { ++edits; };
  }
};

TEST(CellCapsuleTest, ClearEmptiesEveryField) {
  Filled f;
  cmcCellCapsule c;
  f.Fill(c);
  c.Clear();
  EXPECT_EQ(c.Context, nullptr);
  EXPECT_EQ(c.Owner, nullptr);
  EXPECT_EQ(c.Grid, nullptr);
  EXPECT_EQ(c.Cell, nullptr);
  EXPECT_EQ(c.Canvas, nullptr);
  EXPECT_EQ(c.Images, nullptr);
  EXPECT_EQ(c.SelStart, 0);
  EXPECT_EQ(c.SelLength, 0);
  EXPECT_EQ(c.Action, 0);
  EXPECT_EQ(c.PopupPick, 0);
  EXPECT_EQ(c.InputText, "");
  EXPECT_EQ(c.DisplayText, "");
  EXPECT_FALSE(c.Warning);
  EXPECT_EQ(c.MarkPlace, MP_Auto);
  EXPECT_EQ(c.InputKind, IK_None);
  EXPECT_EQ(c.GotoRequest, 0);
  EXPECT_EQ(c.GotoCategory, 0u);
  EXPECT_EQ(c.GotoCellId, 0u);
  EXPECT_EQ(c.GotoRow, 0);
  EXPECT_EQ(c.RepeatAction, 0u);
  EXPECT_FALSE(c.OnRepaint);
  EXPECT_FALSE(c.OnEditText);
}

TEST(CellCapsuleTest, CopyFromTakesEveryField) {
  Filled f;
  cmcCellCapsule original;
  f.Fill(original);
  cmcCellCapsule copy;
  copy.CopyFrom(original);
  EXPECT_EQ(copy.Context, &f.context);
  EXPECT_EQ(copy.Owner, f.handles.Widget());
  EXPECT_EQ(copy.Grid, &f.grid);
  EXPECT_EQ(copy.Cell, &f.cell);
  EXPECT_EQ(copy.Canvas, &f.canvas);
  EXPECT_EQ(copy.Images, f.handles.Images());
  EXPECT_EQ(copy.CellRect, (datRect{1, 2, 3, 4}));
  EXPECT_EQ(copy.SelStart, 5);
  EXPECT_EQ(copy.SelLength, 6);
  EXPECT_EQ(copy.Action, CA_Paste);
  EXPECT_EQ(copy.PopupPick, 50);
  EXPECT_EQ(copy.InputText, "in");
  EXPECT_EQ(copy.DisplayText, "out");
  EXPECT_TRUE(copy.Warning);
  EXPECT_EQ(copy.MarkPlace, MP_AfterText);
  EXPECT_EQ(copy.InputKind, IK_Picked);
  EXPECT_EQ(copy.GotoRequest, 1);
  EXPECT_EQ(copy.GotoCategory, 13u);
  EXPECT_EQ(copy.GotoCellId, 269u);
  EXPECT_EQ(copy.GotoRow, 7);
  EXPECT_EQ(copy.RepeatAction, 65u);
  copy.OnRepaint(copy, RF_Cell);
  copy.OnEditText(copy, 0);
  EXPECT_EQ(f.repaints, 1);
  EXPECT_EQ(f.edits, 1);
  original.InputText = "changed";
  EXPECT_EQ(copy.InputText, "in");
}

}  // namespace
