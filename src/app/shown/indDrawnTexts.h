#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class cuiSheetTable;

// The texts that drawing the cells of pages gave, by page table and position,
// for one who would draw the same cells again on the same image. Kept only
// while no cell that was drawn changed the image: a text drawn after a change
// is not what drawing on the image as it was gives.
class indDrawnTexts {
 public:
  void Keep(const cuiSheetTable& table, int32_t col, int32_t row, std::string text);
  void Forget() { tables_.clear(); }
  // The text kept for the table's cell; null when none is.
  const std::string* Find(const cuiSheetTable& table, int32_t col, int32_t row) const;

 private:
  // Each table's texts row by row.
  std::map<const cuiSheetTable*, std::vector<std::optional<std::string>>> tables_;
};
