#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/indMain.h"
#include "cells/CodecHelpers.h"
#include "cells/cmcCellCapsule.h"
#include "cells/datCh.h"
#include "memmap/CellBindingTable.h"
#include "memmap/CellIds.h"
#include "memmap/indActiveCell.h"
#include "support/TestPlatform.h"
#include "ui/cmcCellObj.h"

// Drives setting cells through the cell handler on an image of the test's
// own main controller: drawn, keyed, typed into or given a popup's pick.
class AreaCellTest : public PlatformTest {
 protected:
  AreaCellTest() { indMain::SetGlobal(&main); }
  ~AreaCellTest() override { indMain::SetGlobal(nullptr); }

  struct Answer {
    uint8_t result = CR_None;
    uint8_t repaint = 0;
    cmcCellCapsule capsule;
  };

  uint8_t* Bytes(int32_t offset) { return main.CurrentImage.Data() + offset; }
  int32_t Word(int32_t offset) { return static_cast<int32_t>(ReadBigEndian(Bytes(offset), 2)); }
  void SetWord(int32_t offset, int32_t value) {
    WriteBigEndian(Bytes(offset), 2, static_cast<uint32_t>(value));
  }

  // A capsule for the cell; the cell object lives as long as the test.
  cmcCellCapsule For(uint32_t category, int32_t cell, int32_t row = 0) {
    cmcCellObj& obj = cells_.emplace_back();
    obj.Category = category;
    obj.CellId = cell;
    obj.Row = row;
    cmcCellCapsule capsule;
    capsule.Cell = &obj;
    return capsule;
  }

  Answer Run(cmcCellCapsule capsule) {
    Answer answer;
    capsule.OnRepaint = [&answer](cmcCellCapsule&, uint8_t flags) { answer.repaint = flags; };
    answer.result = Handle(capsule);
    capsule.OnRepaint = nullptr;
    answer.capsule = capsule;
    return answer;
  }

  Answer Draw(uint32_t category, int32_t cell, int32_t row = 0) {
    return Run(For(category, cell, row));
  }
  Answer Key(uint32_t category, int32_t cell, int32_t row, int32_t action) {
    cmcCellCapsule capsule = For(category, cell, row);
    capsule.Grid = &grid_;
    capsule.Action = action;
    return Run(capsule);
  }
  Answer Type(uint32_t category, int32_t cell, int32_t row, const std::string& text) {
    cmcCellCapsule capsule = For(category, cell, row);
    capsule.Grid = &grid_;
    capsule.InputKind = IK_Typed;
    capsule.InputText = text;
    return Run(capsule);
  }
  // The answer of a choice popup: the item of this value was picked.
  Answer Pick(uint32_t category, int32_t cell, int32_t row, int32_t value) {
    cmcCellCapsule picked = For(CT_Null, Flex0, value);
    cmcCellCapsule capsule = For(category, cell, row);
    capsule.Grid = &grid_;
    capsule.Context = &picked;
    capsule.InputKind = IK_Picked;
    return Run(capsule);
  }
  // Runs the sheet's repetitions: the handler again on the cell the answer
  // goes to, with its repeated action, for as long as one is asked for.
  // Returns the last answer; gives up after the list's length.
  Answer Repeat(Answer answer, int limit = 40) {
    while (answer.capsule.RepeatAction != 0 && limit-- > 0)
      answer = Key(answer.capsule.GotoCategory, static_cast<int32_t>(answer.capsule.GotoCellId),
                   answer.capsule.GotoRow, static_cast<int32_t>(answer.capsule.RepeatAction));
    return answer;
  }

  indMain main;

 private:
  static CellHandler FindIn(const std::vector<CellBinding>& table, int32_t cell) {
    for (const CellBinding& b : table)
      if (b.cell == cell) return b.handle;
    return nullptr;
  }
  uint8_t Handle(cmcCellCapsule& capsule) {
    const cmcCellObj& cell = *capsule.Cell;
    datCh record(main.CurrentImage.Data());
    const uint8_t kind = indActiveCell::ListKindOf(cell.Category);
    if (kind != 0) record.Load(kind, cell.Row);
    capsule.DisplayText.clear();
    capsule.Warning = false;
    capsule.GotoCategory = cell.Category;
    capsule.GotoCellId = static_cast<uint32_t>(cell.CellId);
    capsule.GotoRow = cell.Row;
    CellCall call{capsule, record, kind, cell.Row};
    CellHandler h = FindIn(CellBindingTable::PersonalityCells(), cell.CellId);
    if (!h) h = FindIn(CellBindingTable::MessageCells(), cell.CellId);
    if (h) h(call);
    if (kind != 0) call.repaint |= RF_Record;
    if (capsule.OnRepaint) capsule.OnRepaint(capsule, call.repaint);
    return call.result;
  }
  indActiveCell handler_;
  std::deque<cmcCellObj> cells_;
  int grid_ = 0;
};
