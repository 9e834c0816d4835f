/*
 * Checks a cache that makes a value for each name on first use and keeps it as long as the same
 * overlay is loaded. The fixture records each call of the maker, so the tests see hits as calls
 * that are missing from that record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay/cmcGTex.h"
#include "overlay/cmcLoadCache.h"
#include "support/TestPlatform.h"

namespace {

class LoadCacheTest : public PlatformTest {
 protected:
  LoadCacheTest() { UseOverlay("#Alpha\nfirst\n#End_Of_Ovl\n"); }

  // The value of name, counting the values made.
  const std::string& Get(const std::string& name) {
    // The maker runs only for a name without a value from the present load, so made lists the
    // misses in their order.
    return cache.Get(cmcGTex::Global(), name, [this](cmcGTex& table, const std::string& key) {
      made.push_back(key);
      return table.HasSection(key) ? table.GetText(key, 0) : key + " made";
    });
  }

  cmcLoadCache<std::string> cache;
  std::vector<std::string> made;
};

TEST_F(LoadCacheTest, EachNameIsMadeOnceFromOneLoad) {
  EXPECT_EQ(Get("Alpha"), "first");
  EXPECT_EQ(Get(std::string("Al") + "pha"), "first");  // another string with the same name
  EXPECT_EQ(Get("Beta"), "Beta made");
  EXPECT_EQ(made, (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(LoadCacheTest, AValueStaysWhereItIsWhileOthersAreMade) {
  // Callers may hold on to the reference: a container that moves its values while growing would
  // leave it dangling after the 500 names below.
  const std::string& alpha = Get("Alpha");
  for (int i = 0; i < 500; ++i) Get("Name" + std::to_string(i));
  EXPECT_EQ(&Get("Alpha"), &alpha);
  EXPECT_EQ(alpha, "first");
  // Alpha and the 500 names; the second Get of Alpha made nothing.
  EXPECT_EQ(made.size(), 501u);
}

TEST_F(LoadCacheTest, AnotherLoadMakesItsValuesAgain) {
  EXPECT_EQ(Get("Alpha"), "first");
  // The cache object and the name stay the same, so only the change of the load can make the first
  // value outdated.
  UseOverlay("#Alpha\nsecond\n#End_Of_Ovl\n");
  EXPECT_EQ(Get("Alpha"), "second");
  EXPECT_EQ(made, (std::vector<std::string>{"Alpha", "Alpha"}));
}

}  // namespace
