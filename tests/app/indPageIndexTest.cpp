#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/indPageIndex.h"
#include "overlay/cmcGTex.h"
#include "support/TestPlatform.h"

namespace {
using Tables = std::map<std::string, const cuiSheetTable*>;

Tables TablesOf(const indPageIndex& index) {
  Tables tables;
  for (const indPageIndex::Page& page : index.Pages()) tables[page.node.sheet] = &page.Table();
  return tables;
}

class indPageIndexTest : public PlatformTest {
 protected:
  // A new load of the project's overlay, where the last table was.
  cmcGTex& Load() {
    table.emplace();
    table->SetFileName(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
    cmcGTex::SetGlobal(&*table);
    return *table;
  }
  ~indPageIndexTest() override { cmcGTex::SetGlobal(nullptr); }

  std::optional<cmcGTex> table;
};
}  // namespace

// The indexes of one load share the tables of their pages; another load, even
// of the same file where the last table was, builds its own.
TEST_F(indPageIndexTest, IndexesOfOneLoadShareTheirPageTables) {
  for (bool cps : {false, true}) {
    SCOPED_TRACE(cps ? "Cps" : "Mpt");
    const indPageIndex maker(Load(), cps, true);
    const indPageIndex user(*table, cps, false);
    const Tables of_maker = TablesOf(maker);
    const Tables of_user = TablesOf(user);
    ASSERT_GT(of_user.size(), 10U);
    ASSERT_GT(of_maker.size(), of_user.size());
    for (const auto& [sheet, shared] : of_user) EXPECT_EQ(of_maker.at(sheet), shared) << sheet;

    const indPageIndex reloaded(Load(), cps, false);
    const Tables of_reloaded = TablesOf(reloaded);
    ASSERT_EQ(of_reloaded.size(), of_user.size());
    for (const auto& [sheet, own] : of_reloaded) EXPECT_NE(of_user.at(sheet), own) << sheet;
  }
}
