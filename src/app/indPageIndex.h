#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/TreePages.h"
#include "ui/cuiCellPos.h"
#include "ui/cuiSheetTable.h"

class cmcGTex;

// The pages of the tree as tables, for one model variant and mode: every cell
// the user can see, in the tree's order, with its page, column heading and
// row label. Built from the overlay; it does not depend on the image, and
// the indexes of one load of the overlay share their page tables.
class indPageIndex {
 public:
  // A page of the tree. Its table is read from the overlay when it is first
  // asked for, so that a command that looks at a few pages reads only those;
  // the overlay table must outlive the page.
  class Page {
   public:
    Page(cmcGTex& overlay, datTreePage tree_node);
    const cuiSheetTable& Table() const;

    datTreePage node;

   private:
    cmcGTex* overlay_;
    mutable std::shared_ptr<const cuiSheetTable> table_;  // made by Table()
  };
  struct Found {
    const Page* page;
    cuiCellPos pos;
  };

  indPageIndex(cmcGTex& table, bool cps, bool maker);

  bool IsFor(bool cps, bool maker) const { return cps_ == cps && maker_ == maker; }
  const std::vector<Page>& Pages() const { return pages_; }
  // The page that shows the cell and where: the page named preferred when it
  // shows it, else the first page in the tree's order; none when none does.
  std::optional<Found> Find(uint32_t category, int32_t cell_id, int32_t row,
                            const std::string& preferred = std::string()) const;
  // Calls visit(page, col, row) with each cell that the cell handler draws,
  // page by page in the tree's order, row by row, until it answers false.
  template <typename Visit>
  void VisitCells(Visit visit) const {
    for (const Page& page : pages_) {
      const cuiSheetTable& table = page.Table();
      for (int32_t r = 0; r < table.Rows(); ++r)
        for (int32_t c = 0; c < table.Columns(); ++c)
          if (table.Handled(c, r) && !visit(page, c, r)) return;
    }
  }

 private:
  bool cps_;
  bool maker_;
  std::vector<Page> pages_;
};
