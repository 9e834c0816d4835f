#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/indMain.h"
#include "app/shown/indTextCanvas.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "overlay/cmcGTex.h"
#include "support/StandInHandles.h"
#include "ui/cuiSheetActions.h"
#include "ui/cuiSheetCore.h"
#include "ui/cuiSheetView.h"

// A page of the project's overlay driven as a user drives it in the window:
// the sheet's own actions on the main controller's cell handler, with the
// popups answered by the test.
class PageUser : public cuiSheetView {
 public:
  PageUser(indMain& main, const std::string& sheet)
      : main_(main), sheet_(cmcGTex::Global(), main.ActiveCell(), sheet, nullptr, 0, 0) {
    sheet_.Show(canvas_, 100);
  }

  // The grid position of the cell; fails the test when the page lacks it.
  cuiCellPos At(uint32_t category, int32_t cell, int32_t row) {
    for (int32_t r = 0; r < sheet_.Model().Rows(); ++r)
      for (int32_t c = 0; c < sheet_.Model().Columns(); ++c) {
        const cmcCellObj& o = sheet_.Model().Cell(c, r);
        if (!o.IsLabel() && o.Category == category && o.CellId == cell && o.Row == row)
          return {c, r};
      }
    ADD_FAILURE() << "no cell " << cell << "[" << row << "] on " << sheet_.Name();
    return {};
  }

  void Type(cuiCellPos at, const std::string& text) { Actions().DoAction(at, 0, 0, text); }
  void Press(cuiCellPos at, int32_t action) { Actions().DoAction(at, action, 0); }
  void Pick(cuiCellPos at, int32_t pick) { Actions().DoAction(at, 0, pick); }
  // The answer of a popup list opened on the cell: the item of that value.
  void Choose(cuiCellPos at, int32_t value) { Answer(at, Flex0, value, ""); }
  // The answer of a text popup or the character editor opened on the cell.
  void Enter(cuiCellPos at, const std::string& text) { Answer(at, Flex0, 0, text); }

  std::string Shown(cuiCellPos at) {
    cmcCellObj cell = sheet_.Model().Cell(at.col, at.row);
    indTextCanvas canvas;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Canvas = &canvas;
    main_.ActiveCell().HandleCell(capsule, false);
    return canvas.TakeText(capsule.DisplayText);
  }

  cuiSheetCore& Sheet() { return sheet_; }

  datRect CellRect(cuiCellPos) const override { return {}; }
  void CloseEditor() override {}
  void ShowCurrent(cuiCellPos) override {}
  void OpenEditor(cuiCellPos, const std::string&, int32_t, int32_t) override {}
  void Repaint(const cmcCellCapsule&, uint8_t) override {}
  void PauseBeforeRepeat(int32_t) override {}
  void ClosePopup() override {}

 private:
  cuiSheetActions Actions() {
    return cuiSheetActions(sheet_.Model(), sheet_.Cursor(), sheet_.Handler(), *this,
                           {stand_ins_.Widget(), nullptr}, nullptr);
  }
  void Answer(cuiCellPos at, int32_t picked_cell, int32_t value, const std::string& text) {
    cmcCellObj item;
    item.CellId = picked_cell;
    item.Row = value;
    cmcCellCapsule picked;
    picked.Cell = &item;
    cmcCellCapsule answer;
    answer.Grid = &grid_;
    answer.Cell = &sheet_.Model().Cell(at.col, at.row);
    answer.Context = &picked;
    answer.InputKind = IK_Picked;
    answer.InputText = text;
    sheet_.Handler()(answer, true);
  }

  indMain& main_;
  indTextCanvas canvas_;
  cuiSheetCore sheet_;
  const int grid_ = 0;
  StandInHandles stand_ins_;
};
