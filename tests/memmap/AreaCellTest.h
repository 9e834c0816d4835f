#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/indMain.h"
#include "cells/CodecHelpers.h"
#include "cells/cmcCellCapsule.h"
#include "cells/datCh.h"
#include "memmap/indActiveCell.h"
#include "memmap/CellBindingTable.h"
#include "memmap/CellIds.h"
#include "support/CodecTestSupport.h"
#include "support/TestPlatform.h"
#include "ui/cmcCellObj.h"

// Cells of the memory map's areas, driven through the cell handler on an image
// of the test's own.
class AreaCellTest : public PlatformTest {
 protected:
  AreaCellTest() { indMain::SetGlobal(&main); }
  ~AreaCellTest() override { indMain::SetGlobal(nullptr); }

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

  uint8_t* At(int32_t offset) { return main.CurrentImage.Data() + offset; }
  uint32_t Read(int32_t offset, int count) { return ReadBigEndian(At(offset), count); }
  void Write(int32_t offset, int count, uint32_t value) { WriteBigEndian(At(offset), count, value); }

  indMain main;
  std::vector<uint8_t> repaints;  // the flags of every OnRepaint call

 private:
  uint8_t Dispatch(cmcCellCapsule& capsule) {
    for (const auto* table : {&CellBindingTable::TimerCells(), &CellBindingTable::NetworkCells()})
      for (const CellBinding& b : *table)
        if (b.cell == capsule.Cell->CellId) {
          datCh record(main.CurrentImage.Data());
          const uint8_t kind = indActiveCell::ListKindOf(capsule.Cell->Category);
          if (kind) record.Load(kind, capsule.Cell->Row);
          CellCall call{capsule, record, kind, capsule.Cell->Row};
          b.handle(call);
          if (capsule.OnRepaint) capsule.OnRepaint(capsule, call.repaint);
          return call.result;
        }
    return CR_None;
  }
  cmcCellObj object_;
};

// A one-line overlay choice list "key_Cells" with the items value:text.
inline std::string ChoiceList(const std::string& key,
                              const std::vector<std::pair<int32_t, std::string>>& items) {
  std::string text = "#" + key + "_Cells\n";
  for (const auto& [value, item] : items)
    text += "{(%Flex0[" + std::to_string(value) + "])}" + item + "\n";
  return text;
}
