/*
 * Finds a value's item by matching its row number against the cells of a parsed list, and turns
 * actions on a cell into a new value. EditChoice does the work; the byte and enable-bit forms copy
 * their storage into an int32_t, pass it through EditChoiceInt and write back only when that
 * returns true. False means that there is nothing to store, also when the popup has just been
 * opened and the choice is still to come.
 */
#include "cells/ChoiceCodecs.h"

#include <vector>

#include "cells/CellIds.h"
#include "cells/ChoiceLists.h"
#include "cells/CodecHelpers.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcPopupService.h"

namespace {
// The values of the list's items of cellId, column by column.
std::vector<int32_t> ItemsInColumnOrder(const char* key, int32_t cellId) {
  const ChoiceLists::Lines& lines = ChoiceLists::Of(key);
  std::vector<int32_t> values;
  // Lines may differ in length, so the scan ends at the first column that no line reaches. Lines A
  // B, C and D E give A, C, D, B, E.
  for (size_t column = 0;; ++column) {
    bool any = false;
    for (const std::vector<cmcCellObj>& cells : lines) {
      if (column >= cells.size()) continue;
      any = true;
      if (cells[column].CellId == cellId) values.push_back(cells[column].Row);
    }
    if (!any) return values;
  }
}
}  // namespace

std::string ChoiceCodecs::ChoiceText(const char* key, int32_t cellId, int32_t value) {
  for (const auto& [item, text] : ChoiceItems(key, cellId))
    if (item == value) return text;
  return std::string();
}

std::vector<std::pair<int32_t, std::string>> ChoiceCodecs::ChoiceItems(const char* key,
                                                                       int32_t cellId) {
  std::vector<std::pair<int32_t, std::string>> items;
  for (const std::vector<cmcCellObj>& cells : ChoiceLists::Of(key))
    for (const cmcCellObj& cell : cells)
      if (cell.CellId == cellId)
        items.emplace_back(cell.Row, cell.Param.empty() ? cell.GetCaption() : cell.Param);
  return items;
}

std::optional<int32_t> ChoiceCodecs::ChoiceStep(const char* key, int32_t cellId, int32_t value,
                                                bool forward) {
  const std::vector<int32_t> items = ItemsInColumnOrder(key, cellId);
  if (items.empty()) return std::nullopt;
  const int32_t count = static_cast<int32_t>(items.size());
  int32_t at = -1;
  for (int32_t i = 0; i < count && at < 0; ++i)
    if (items[i] == value) at = i;
  // Here at is still -1 for a value that no item has. With items 3, 5, 9, forward goes from 9 to 3
  // and from 4 to 3; backward goes from 3 to 9 and from 4 to 9.
  if (forward) return items[at < 0 || at == count - 1 ? 0 : at + 1];
  return items[at <= 0 ? count - 1 : at - 1];
}

bool ChoiceCodecs::EditChoice(cmcCellCapsule& c, int32_t& value, const char* key, int32_t initial,
                              uint8_t& result) {
  // With a Context, only a picked Flex0 cell is taken, its row being the new value; the display
  // text is left alone.
  if (c.Context) {
    const cmcCellObj* picked = c.Context->Cell;
    if (!picked || picked->CellId != Flex0 || c.InputKind != IK_Picked) return false;
    value = picked->Row;
    return true;
  }
  // Comes before the Grid test, so that a call without a grid still gets the text.
  ShowText(c, ChoiceText(key, Flex0, value));
  if (!c.Grid) return false;
  if (c.Action == CA_Space || c.Action == CA_Backspace) {
    const std::optional<int32_t> next = ChoiceStep(key, Flex0, value, c.Action == CA_Space);
    if (!next) return false;
    value = *next;
    return true;
  }
  cmcPopupService* popups = cmcPopupService::Global();
  if (c.Action == CA_Edit && popups && popups->OpenChoiceList(c, key, Flex0, initial))
    result = CR_Popup;
  return false;
}

bool ChoiceCodecs::EditChoiceInt(cmcCellCapsule& c, int32_t& value, const char* key,
                                 uint8_t& result) {
  return EditChoice(c, value, key, value, result);
}

bool ChoiceCodecs::EditChoiceByte(cmcCellCapsule& c, uint8_t* value, const char* key,
                                  uint8_t& result) {
  int32_t v = *value;
  if (!EditChoiceInt(c, v, key, result)) return false;
  *value = static_cast<uint8_t>(v);
  return true;
}

bool ChoiceCodecs::EditEnableBit(cmcCellCapsule& c, uint8_t* image, int32_t n, uint8_t& result) {
  uint8_t& byte = image[kEnableBitsOffset + n / 8];
  // Bit 10 lies in byte 223 under mask 0x20.
  const uint8_t mask = static_cast<uint8_t>(0x80 >> (n % 8));
  int32_t v = (byte & mask) != 0;
  if (!EditChoiceInt(c, v, "GI_Sheet_Sel_Misc_Enable", result)) return false;
  byte = static_cast<uint8_t>(v != 0 ? byte | mask : byte & ~mask);
  return true;
}
