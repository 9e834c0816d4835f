#include "memmap/CellBindingTable.h"

#include "memmap/GatherBindings.h"

CellHandler CellBindingTable::Find(int32_t cell) {
  static const CellHandlers handlers = GatherBindings({
      &CommandCells(),
      &PersonalityCells(),
      &MessageCells(),
      &NetworkCells(),
      &TimerCells(),
      &SettingCells(),
      &ChannelCells(),
      &CommonCells(),
      &MakerCells(),
  });
  if (cell >= kFirstAddedCell) {
    for (const CellBinding& binding : AddedCommandCells())
      if (binding.cell == cell) return binding.handle;
  }
  if (cell < 0 || cell >= kCellCount) return nullptr;
  return handlers[cell];
}
