#include <gtest/gtest.h>

#include "settings/cmcRecent.h"

namespace {

std::vector<std::string> Entries(cmcRecent& r) {
  std::vector<std::string> out;
  for (int32_t i = 0; i < r.Count(); ++i) out.push_back(r.DisplayName(i, ""));
  return out;
}

TEST(RecentTest, EqualPathsUnderCaseInsensitiveComparisonAreOneEntry) {
  cmcRecent r(10);
  r.AddToFront("C:\\A\\clone1");
  r.AddToFront("C:\\B\\other");
  r.AddToFront("c:\\a\\CLONE1");
  EXPECT_EQ(Entries(r), (std::vector<std::string>{"c:\\a\\CLONE1", "C:\\B\\other"}));
  r.Append("C:\\B\\OTHER");
  r.Append("/home/ÄRGER/x");
  r.Append("/home/ärger/x");
  EXPECT_EQ(Entries(r),
            (std::vector<std::string>{"c:\\a\\CLONE1", "C:\\B\\OTHER", "/home/ärger/x"}));
  r.Remove("C:\\A\\Clone1");
  EXPECT_EQ(r.Count(), 2);
  r.Clear();
  EXPECT_EQ(r.Count(), 0);
}

TEST(RecentTest, KeepsAtMostItsCapacity) {
  cmcRecent r(10);
  for (int i = 0; i < 11; ++i) r.AddToFront("/f" + std::to_string(i));
  EXPECT_EQ(r.Count(), 10);
  EXPECT_EQ(r.DisplayName(0, ""), "/f10");
  EXPECT_EQ(r.DisplayName(9, ""), "/f1");
  for (int i = 0; i < 3; ++i) r.Append("/g" + std::to_string(i));  // dropped from the end
  EXPECT_EQ(r.DisplayName(9, ""), "/f1");
}

TEST(RecentTest, DisplayNameShowsFilesOfTheDirectoryByName) {
  cmcRecent r(10);
  for (const char* path :
       {"/", "/clone.zcf", "bare", "/home/u/a.zcf", "C:\\Other\\radio1", "C:\\Data\\radio1"})
    r.AddToFront(path);
  struct Case {
    int32_t index;
    const char* directory;
    const char* shown;
  };
  const Case cases[] = {
      {0, "C:\\Data\\", "radio1"},
      {0, "c:\\data", "radio1"},
      {1, "C:\\Data\\", "C:\\Other\\radio1"},
      {0, "", "C:\\Data\\radio1"},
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
