/*
 * Stores each request to the view as data that a test can compare. Calls without arguments only
 * raise a counter, while the others append their arguments to lists, so repeated calls stay
 * visible. Order is kept within one list, not between different ones. The two queries, ShownPage
 * and CurrentCell, return fields the test sets.
 */
#pragma once
#include <string>
#include <vector>

#include "app/exchange/dstImageComparison.h"
#include "app/indMainView.h"

// A main-controller view that records what it was asked to do.
class RecordingMainView : public indMainView {
 public:
  void ShowTitle(const std::string& title) override { titles.push_back(title); }
  void CommitSheet() override { ++commits; }
  void CloseSheet() override { ++closes; }
  void BuildTree() override { ++trees; }
  void MarkWarnings(const std::vector<std::string>& sheets) override { marks.push_back(sheets); }
  void SetBusyCursor(bool busy) override { busy_calls.push_back(busy); }
  void ShowMakerPanel() override { ++maker_panels; }
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void SetWindowEnabled(bool enabled) override { enabled_calls.push_back(enabled); }
  std::string ShownPage() const override { return shown_page; }
  std::optional<cuiCellPos> CurrentCell() const override { return current_cell; }
  void ShowPageAt(const std::string& sheet, uint32_t category, int32_t cell, int32_t row) override {
    pages_shown.push_back({sheet, category, cell, row});
  }
  // Both lists grow together, so entry i of compared_with belongs to entry i of comparisons.
  void ShowComparison(const dstImageComparison& comparison, const std::string& other) override {
    comparisons.push_back(comparison);
    compared_with.push_back(other);
  }

  struct PageAt {
    std::string sheet;
    uint32_t category;
    int32_t cell;
    int32_t row;
    // Lets a test compare whole entries of pages_shown; all four fields must match.
    bool operator==(const PageAt& o) const {
      return sheet == o.sheet && category == o.category && cell == o.cell && row == o.row;
    }
  };

  std::vector<std::string> titles;
  std::vector<std::string> statuses;
  int commits = 0;
  int closes = 0;
  int trees = 0;
  std::vector<std::vector<std::string>> marks;
  std::vector<bool> busy_calls;
  int maker_panels = 0;
  std::vector<bool> enabled_calls;
  std::string shown_page;  // what ShownPage answers
  std::optional<cuiCellPos> current_cell;
  std::vector<PageAt> pages_shown;
  std::vector<dstImageComparison> comparisons;
  std::vector<std::string> compared_with;
};
