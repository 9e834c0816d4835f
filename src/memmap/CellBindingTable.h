#pragma once
#include <vector>

#include "memmap/CellCall.h"

// The binding of every cell id, gathered from the tables of the memory map's
// areas. Each area file lists its cells once, by name, next to their rules.
class CellBindingTable {
 public:
  // The handler of a cell id, or null for a cell without a binding.
  static CellHandler Find(int32_t cell);

  // The area tables; each returns the bindings of its cells.
  static const std::vector<CellBinding>& CommandCells();      // 1 to 53
  static const std::vector<CellBinding>& PersonalityCells();  // 54 to 73, 122 to 169
  static const std::vector<CellBinding>& MessageCells();      // 74 to 121, 316
  static const std::vector<CellBinding>& NetworkCells();      // 170 to 196, 232 to 242
  static const std::vector<CellBinding>& TimerCells();        // 197 to 231
  static const std::vector<CellBinding>& SettingCells();      // 243 to 268
  static const std::vector<CellBinding>& ChannelCells();      // 269 to 277, 303 to 315
  static const std::vector<CellBinding>& CommonCells();       // 278 to 302
  static const std::vector<CellBinding>& MakerCells();        // 317 to 336
  // The cells added after the fixed table, from kFirstAddedCell on: commands
  // and consistency checks.
  static const std::vector<CellBinding>& AddedCommandCells();
};
