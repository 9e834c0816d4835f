/*
 * Builds one sheet table for each page of the tree and searches them in tree order for the page
 * that shows a given cell.
 */
#include "app/indPageIndex.h"

indPageIndex::indPageIndex(cmcGTex& table, bool cps, bool maker) : cps_(cps), maker_(maker) {
  for (datTreePage& node : TreePages(table, "GI_Tree_Main", cps, maker)) {
    // The table is made first because the next line moves node away, and its sheet name with it.
    auto sheet = std::make_unique<cuiSheetTable>(table, node.sheet);
    pages_.push_back({std::move(node), std::move(sheet)});
  }
}

std::optional<indPageIndex::Found> indPageIndex::Find(uint32_t category, int32_t cell_id,
                                                      int32_t row,
                                                      const std::string& preferred) const {
  std::optional<Found> first;
  for (const Page& page : pages_) {
    const std::optional<cuiCellPos> pos = page.table->Find(category, cell_id, row);
    if (!pos) continue;
    if (page.node.sheet == preferred) return Found{&page, *pos};
    // Remembered while the search goes on, as the preferred page may come later. The pointer is
    // valid only as long as this index lives.
    if (!first) first = Found{&page, *pos};
  }
  return first;
}
