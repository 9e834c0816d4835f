/*
 * Keeps drawn texts in one grid per table, made at the first Keep with an empty slot for every
 * cell. The table's address is the key, so a table must keep its place and its size while its
 * texts are kept.
 */
#include "app/shown/indDrawnTexts.h"

#include <utility>

#include "ui/cuiSheetTable.h"

namespace {
size_t IndexOf(const cuiSheetTable& table, int32_t col, int32_t row) {
  return static_cast<size_t>(row) * static_cast<size_t>(table.Columns()) + static_cast<size_t>(col);
}
}  // namespace

void indDrawnTexts::Keep(const cuiSheetTable& table, int32_t col, int32_t row, std::string text) {
  std::vector<std::optional<std::string>>& texts = tables_[&table];
  if (texts.empty())
    texts.resize(static_cast<size_t>(table.Rows()) * static_cast<size_t>(table.Columns()));
  texts[IndexOf(table, col, row)] = std::move(text);
}

const std::string* indDrawnTexts::Find(const cuiSheetTable& table, int32_t col, int32_t row) const {
  const auto found = tables_.find(&table);
  if (found == tables_.end()) return nullptr;
  const std::optional<std::string>& text = found->second[IndexOf(table, col, row)];
  // An empty text that was kept gives a pointer, unlike a slot that was not filled.
  return text ? &*text : nullptr;
}
