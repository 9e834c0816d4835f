/*
 * Checks how the recent file list identifies, limits and shows its entries. Each test fills a
 * cmcRecent of its own through AddToFront or Append and reads it back by index, where index 0 is
 * the front. No file has to exist, since the paths are handled as plain text.
 */
#include <gtest/gtest.h>

#include "settings/cmcRecent.h"

namespace {

// Passes an empty directory so that each stored path comes back whole and the comparison covers
// both order and full text.
std::vector<std::string> Entries(cmcRecent& r) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < r.Count(); ++i) out.push_back(r.DisplayName(i, ""));
  return out;
}

TEST(RecentTest, PathsAreOneEntryOnlyWhenTheirBytesAreEqual) {
  cmcRecent r(10);
  r.AddToFront("/a/clone1");
  r.AddToFront("/b/other");
  r.AddToFront("/a/CLONE1");
  // A path that is already listed moves to the front, so four calls leave three entries.
  r.AddToFront("/a/clone1");
  EXPECT_EQ(Entries(r), (std::vector<std::string>{"/a/clone1", "/a/CLONE1", "/b/other"}));
  r.Append("/home/ÄRGER/x");
  r.Append("/home/ärger/x");
  r.Append("/home/ärger/x");
  EXPECT_EQ(Entries(r), (std::vector<std::string>{"/a/clone1", "/a/CLONE1", "/b/other",
                                                  "/home/ÄRGER/x", "/home/ärger/x"}));
  // Matches no entry because of the capital C alone, so the count stays at 5.
  r.Remove("/a/Clone1");
  EXPECT_EQ(r.Count(), 5);
  r.Remove("/a/CLONE1");
  EXPECT_EQ(r.Count(), 4);
  r.Clear();
  EXPECT_EQ(r.Count(), 0);
}

TEST(RecentTest, KeepsAtMostItsCapacity) {
  cmcRecent r(10);
  for (int i = 0; i < 11; ++i) r.AddToFront("/f" + std::to_string(i));
  EXPECT_EQ(r.Count(), 10);
  EXPECT_EQ(r.DisplayName(0, ""), "/f10");
  // The eleventh path pushed /f0 off the end, which leaves /f10 down to /f1.
  EXPECT_EQ(r.DisplayName(9, ""), "/f1");
  for (int i = 0; i < 3; ++i) r.Append("/g" + std::to_string(i));  // dropped from the end
  EXPECT_EQ(r.DisplayName(9, ""), "/f1");
}

TEST(RecentTest, DisplayNameShowsFilesOfTheDirectoryByName) {
  cmcRecent r(10);
  // Each path goes to the front, so the indexes below run backwards: 0 is the last path given and
  // 5 is "/".
  for (const char* path :
       {"/", "/clone.zcf", "bare", "/home/u/a.zcf", "/home/U/radio1", "/data/back\\slash.zcf"})
    r.AddToFront(path);
  struct Case {
    int32_t index;
    const char* directory;
    const char* shown;
  };
  const Case cases[] = {
      {0, "/data/", "back\\slash.zcf"},  // only '/' separates folders
      {0, "/data/back", "/data/back\\slash.zcf"},
      {1, "/home/U", "radio1"},
      {1, "/home/u", "/home/U/radio1"},  // another folder by its case
      {0, "", "/data/back\\slash.zcf"},
      {2, "/home/u/", "a.zcf"},
      {2, "/home/u", "a.zcf"},
      {2, "/home/", "/home/u/a.zcf"},
      {3, "", "bare"},
      {3, "/home/u/", "bare"},
      {4, "", "/clone.zcf"},  // a file in the root keeps its folder
      {4, "/", "clone.zcf"},
      {5, "/", ""},
      {6, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(r.DisplayName(c.index, c.directory), c.shown);
  }
}

TEST(RecentTest, DisplayNameBeyondTheCountIsEmpty) {
  cmcRecent r(10);
  r.AddToFront("/a");
  r.AddToFront("/b");
  EXPECT_EQ(r.DisplayName(3, ""), "");
  EXPECT_EQ(r.DisplayName(2, ""), "");
}

}  // namespace
