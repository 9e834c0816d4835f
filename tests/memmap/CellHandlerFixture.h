#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "support/RecordingCellHost.h"
#include "support/TestPlatform.h"

// A radio of its own with a template image of 0xEE bytes, and one cell
// handled through a fresh capsule per call.
class CellHandlerTest : public PlatformTest {
 protected:
  CellHandlerTest() {
    radio.ReferenceImage.Fill(0xEE);
    radio.SavedImage.Assign(radio.CurrentImage);
  }

  // A fresh cell and capsule for one call.
  void Prepare(uint32_t category, int32_t cell_id, int32_t row, int32_t action, int32_t pick) {
    cell = cmcCellObj();
    cell.Category = category;
    cell.CellId = cell_id;
    cell.Row = row;
    capsule = cmcCellCapsule();
    capsule.Cell = &cell;
    capsule.Action = action;
    capsule.PopupPick = pick;
  }

  // Runs the handler with notify set and keeps the repaint flags it reports.
  uint8_t Run(uint32_t category, int32_t cell_id, int32_t row, int32_t action = 0,
              int32_t pick = 0) {
    Prepare(category, cell_id, row, action, pick);
    repaint = 0;
    capsule.OnRepaint = [this](cmcCellCapsule&, uint8_t flags) { repaint = flags; };
    return indActiveCell(radio, host).HandleCell(capsule, true);
  }

  uint8_t Byte(int32_t address) const { return radio.CurrentImage.GetByte(address); }
  void SetBytes(int32_t address, const std::vector<uint8_t>& bytes) {
    radio.CurrentImage.SetBlock(address, bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  std::vector<uint8_t> Bytes(int32_t address, int32_t count) const {
    std::vector<uint8_t> bytes(count);
    radio.CurrentImage.GetBlock(address, bytes.data(), count);
    return bytes;
  }
  std::vector<uint8_t> TemplateBytes(int32_t address, int32_t count) const {
    std::vector<uint8_t> bytes(count);
    radio.ReferenceImage.GetBlock(address, bytes.data(), count);
    return bytes;
  }
  // Fills each entry of a list with its row number plus one, so that moves show.
  void NumberRows(int32_t start, int32_t rows, int32_t size) {
    for (int32_t r = 0; r < rows; ++r)
      SetBytes(start + size * r, std::vector<uint8_t>(size, static_cast<uint8_t>(r + 1)));
  }

  indEditedRadio radio;
  RecordingCellHost host;
  cmcCellObj cell;
  cmcCellCapsule capsule;
  uint8_t repaint = 0;
};
