#pragma once
#include <cstdint>

#include "cells/cmcCellCapsule.h"
#include "memmap/CellCall.h"

class indCellHost;
class indEditedRadio;

// The cell handler: every sheet, menu, tool bar, editor and the warning check
// evaluates its cells through it, on the radio it was given and answering to
// that radio's application. It holds nothing else, so any number may exist.
class indActiveCell {
 public:
  indActiveCell(indEditedRadio& radio, indCellHost& host) : radio_(&radio), host_(&host) {}

  // Draws, queries or operates the capsule's cell and returns the handler
  // result; notify asks for the capsule's OnRepaint at the end. A row outside
  // the list that the cell edits reaches neither the list stage nor the
  // cell's binding.
  uint8_t HandleCell(cmcCellCapsule& capsule, bool notify);
  // HandleCell, as a sheet's cell handler.
  uint8_t operator()(cmcCellCapsule& capsule, bool notify) { return HandleCell(capsule, notify); }
  // Whether the cell given by the three numbers carries a warning mark.
  bool CellWarning(uint32_t category, int32_t cell_id, int32_t row);
  // The list-record kind that the category edits (0: none); fatal above 17.
  static uint8_t ListKindOf(uint32_t category);

 private:
  static void Prepare(CellCall& call);
  // What the cell id does: its command or its binding to the memory image.
  static void RunCell(CellCall& call);
  static void Finish(CellCall& call, bool notify);
  // While the host locks the image: drops what may change it.
  static void Refuse(cmcCellCapsule& capsule);
  // The call carries an action, a context-menu pick or an input.
  static bool CarriesAction(const cmcCellCapsule& capsule);

  indEditedRadio* radio_;
  indCellHost* host_;
};
