#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "cells/CellIds.h"
#include "cells/CodecHelpers.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "memmap/CellBindingTable.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "support/CodecTestSupport.h"
#include "support/RecordingCellHost.h"
#include "support/TestPlatform.h"

// Cells of the memory map's areas, driven through the cell handler on a radio
// of the test's own.
class AreaCellTest : public PlatformTest {
 protected:
  // Hands the capsule to the handler for the cell; returns the handler result.
  // Without an OnRepaint of the test's own, the repaints are recorded.
  uint8_t Run(cmcCellCapsule& capsule, int32_t cell, int32_t row = 0, uint32_t category = CT_Null) {
    object_.Category = category;
    object_.CellId = cell;
    object_.Row = row;
    capsule.Cell = &object_;
    if (!capsule.OnRepaint)
      capsule.OnRepaint = [this](cmcCellCapsule&, uint8_t flags) { repaints.push_back(flags); };
    return Dispatch(capsule);
  }
  // The text the cell shows when drawn.
  std::string Shown(int32_t cell, int32_t row = 0, uint32_t category = CT_Null) {
    cmcCellCapsule capsule;
    Run(capsule, cell, row, category);
    return capsule.DisplayText;
  }
  bool Warns(int32_t cell, int32_t row = 0, uint32_t category = CT_Null) {
    cmcCellCapsule capsule;
    Run(capsule, cell, row, category);
    return capsule.Warning;
  }

  uint8_t* At(int32_t offset) { return radio.CurrentImage.Data() + offset; }
  uint32_t Read(int32_t offset, int count) { return ReadBigEndian(At(offset), count); }
  void Write(int32_t offset, int count, uint32_t value) {
    WriteBigEndian(At(offset), count, value);
  }

  // What one handler call left: its result, its repaint flags and the capsule.
  struct Answer {
    uint8_t result = CR_None;
    uint8_t repaint = 0;
    cmcCellCapsule capsule;
  };

  // A capsule for the cell; its cell object lives as long as the test.
  cmcCellCapsule CapsuleOf(uint32_t category, int32_t cell, int32_t row = 0) {
    cmcCellObj& obj = objects_.emplace_back();
    obj.Category = category;
    obj.CellId = cell;
    obj.Row = row;
    cmcCellCapsule capsule;
    capsule.Cell = &obj;
    return capsule;
  }
  Answer Handle(cmcCellCapsule capsule) {
    Answer answer;
    capsule.OnRepaint = [&answer](cmcCellCapsule&, uint8_t flags) { answer.repaint = flags; };
    answer.result = Dispatch(capsule);
    capsule.OnRepaint = nullptr;
    answer.capsule = capsule;
    return answer;
  }
  Answer DrawCell(uint32_t category, int32_t cell, int32_t row = 0) {
    return Handle(CapsuleOf(category, cell, row));
  }
  // A key pressed on the cell in a sheet.
  Answer KeyOn(uint32_t category, int32_t cell, int32_t row, int32_t action) {
    cmcCellCapsule capsule = CapsuleOf(category, cell, row);
    capsule.Grid = TestGrid();
    capsule.Action = action;
    return Handle(capsule);
  }
  // A text typed into the cell's in-place editor.
  Answer TypeInto(uint32_t category, int32_t cell, int32_t row, const std::string& text) {
    cmcCellCapsule capsule = CapsuleOf(category, cell, row);
    capsule.Grid = TestGrid();
    capsule.InputKind = IK_Typed;
    capsule.InputText = text;
    return Handle(capsule);
  }
  // The answer of a choice popup: the item of this value was picked.
  Answer PickIn(uint32_t category, int32_t cell, int32_t row, int32_t value) {
    cmcCellCapsule picked = CapsuleOf(CT_Null, Flex0, value);
    cmcCellCapsule capsule = CapsuleOf(category, cell, row);
    capsule.Grid = TestGrid();
    capsule.Context = &picked;
    capsule.InputKind = IK_Picked;
    return Handle(capsule);
  }
  // The sheet's repetitions: the handler again on the cell the answer goes
  // to, with the repeated action, for as long as one is asked for (at most
  // limit times). Returns the last answer.
  Answer Repeat(Answer answer, int limit = 40) {
    while (answer.capsule.RepeatAction != 0 && limit-- > 0)
      answer = KeyOn(answer.capsule.GotoCategory, static_cast<int32_t>(answer.capsule.GotoCellId),
                     answer.capsule.GotoRow, static_cast<int32_t>(answer.capsule.RepeatAction));
    return answer;
  }

  indEditedRadio radio;
  RecordingCellHost host;
  std::vector<uint8_t> repaints;  // the flags of every OnRepaint call of Run

 private:
  uint8_t Dispatch(cmcCellCapsule& capsule) { return handler_.HandleCell(capsule, true); }
  indActiveCell handler_{radio, host};
  cmcCellObj object_;
  std::deque<cmcCellObj> objects_;
};

// A one-line overlay choice list "key_Cells" with the items value:text.
inline std::string ChoiceList(const std::string& key,
                              const std::vector<std::pair<int32_t, std::string>>& items) {
  std::string text = "#" + key + "_Cells\n";
  for (const auto& [value, item] : items)
    text += "{(%Flex0[" + std::to_string(value) + "])}" + item + "\n";
  return text;
}
