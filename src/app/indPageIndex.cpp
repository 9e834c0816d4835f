#include "app/indPageIndex.h"

#include <utility>

#include "overlay/cmcLoadCache.h"

namespace {
// The page tables of one load of the overlay, for the indexes of every model
// and mode: the tool finds a cell among the maker's pages and then saves by
// drawing the user's.
const std::shared_ptr<const cuiSheetTable>& SheetTable(cmcGTex& table, const std::string& sheet) {
  static cmcLoadCache<std::shared_ptr<const cuiSheetTable>> tables;
  return tables.Get(table, sheet, [](cmcGTex& from, const std::string& name) {
    return std::make_shared<const cuiSheetTable>(from, name);
  });
}
}  // namespace

indPageIndex::Page::Page(cmcGTex& overlay, datTreePage tree_node)
    : node(std::move(tree_node)), overlay_(&overlay) {}

const cuiSheetTable& indPageIndex::Page::Table() const {
  if (!table_) table_ = SheetTable(*overlay_, node.sheet);
  return *table_;
}

indPageIndex::indPageIndex(cmcGTex& table, bool cps, bool maker) : cps_(cps), maker_(maker) {
  for (datTreePage& node : TreePages(table, "GI_Tree_Main", cps, maker))
    pages_.emplace_back(table, std::move(node));
}

std::optional<indPageIndex::Found> indPageIndex::Find(uint32_t category, int32_t cell_id,
                                                      int32_t row,
                                                      const std::string& preferred) const {
  std::optional<Found> first;
  for (const Page& page : pages_) {
    const std::optional<cuiCellPos> pos = page.Table().Find(category, cell_id, row);
    if (!pos) continue;
    if (page.node.sheet == preferred) return Found{&page, *pos};
    if (!first) first = Found{&page, *pos};
  }
  return first;
}
