/*
 * Makes a sheet readable as a table without a window: cells are found by what they stand for, and
 * rows and columns get text labels. The constructor builds the model and a sorted list of
 * positions, which Find then searches. Headings and row labels are read from the label cells when
 * asked for.
 */
#include "ui/cuiSheetTable.h"

#include <algorithm>

#include "cells/CellIds.h"
#include "platform/RecordingCanvas.h"

namespace {
// The rows of a list: every category but the plain settings and the context menu.
bool IsListCategory(uint32_t category) {
  return category != CT_Null && category != CT_PopupMenu && category < CT_None;
}
}  // namespace

cuiSheetTable::cuiSheetTable(cmcGTex& table, std::string name) : name_(std::move(name)) {
  RecordingCanvas measure(RecordingCanvas::Records::kTexts);  // it only measures
  // The parameter has been moved from by now, so the member name_ is used.
  model_.Build(table, name_, measure, {});
  for (int32_t r = 0; r < Rows(); ++r) {
    for (int32_t c = 0; c < Columns(); ++c) {
      const cmcCellObj& cell = Cell(c, r);
      if (Handled(c, r))
        positions_.emplace_back(Key{cell.Category, cell.CellId, cell.Row}, cuiCellPos{c, r});
    }
  }
  // By key, and the cells of one key row by row: the first comes first.
  const auto before = [](const Position& a, const Position& b) {
    return std::tie(a.first, a.second.row, a.second.col) <
           std::tie(b.first, b.second.row, b.second.col);
  };
  const auto same_key = [](const Position& a, const Position& b) { return a.first == b.first; };
  std::sort(positions_.begin(), positions_.end(), before);
  // unique keeps the first of equal keys, the topmost and then leftmost cell: of (3, 2) and (1,
  // 4), given as column and row, (3, 2) stays.
  positions_.erase(std::unique(positions_.begin(), positions_.end(), same_key), positions_.end());
}

// Joins the label captions from top to bottom with line breaks; empty ones add no break.
std::string cuiSheetTable::Heading(int32_t col) const {
  std::string heading;
  for (int32_t r = 0; r < HeadingRows(); ++r) {
    const cmcCellObj& cell = Cell(col, r);
    if (!cell.IsLabel() || cell.GetCaption().empty()) continue;
    if (!heading.empty()) heading += '\n';
    heading += cell.GetCaption();
  }
  return heading;
}

// A line break becomes a blank, but after a hyphen both vanish: "Unit\nprice" gives "Unit price"
// and "Inter-\nest" gives "Interest". Breaks at the start are dropped.
std::string cuiSheetTable::OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c != '\n')
      line += c;
    else if (!line.empty() && line.back() != '-')
      line += ' ';
    else if (!line.empty())
      line.pop_back();
  }
  return line;
}

// Takes the nearest label to the left that has more than blanks in it. Failing that, a list cell
// is named by its Row counted from 1, so Row 0 gives "1", and other cells get an empty text.
std::string cuiSheetTable::RowLabel(int32_t col, int32_t row) const {
  for (int32_t c = col - 1; c >= 0; --c) {
    const cmcCellObj& cell = Cell(c, row);
    if (!cell.IsLabel() || cell.StyleBit(cmcCellObj::kJoinLeft)) continue;
    std::string caption = cell.GetCaption();
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    if (!caption.empty()) return caption;
  }
  const cmcCellObj& cell = Cell(col, row);
  return IsListCategory(cell.Category) ? std::to_string(cell.Row + 1) : std::string();
}

std::optional<cuiCellPos> cuiSheetTable::Find(uint32_t category, int32_t cell_id,
                                              int32_t row) const {
  const Key key{category, cell_id, row};
  const auto found = std::lower_bound(
      positions_.begin(), positions_.end(), key,
      [](const Position& position, const Key& wanted) { return position.first < wanted; });
  // lower_bound stops at the first key not less than the wanted one, which may be a different key.
  if (found == positions_.end() || found->first != key) return std::nullopt;
  return found->second;
}
