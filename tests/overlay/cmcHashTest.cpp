/*
 * Pins the bucket function to fixed values, then checks lookups in a crowded table and the fatal
 * end on a duplicate key.
 */
#include <gtest/gtest.h>

#include "overlay/cmcHash.h"
#include "support/TestPlatform.h"

namespace {

TEST(HashTest, BucketsFollowTheHashFunction) {
  EXPECT_EQ(cmcHash::BucketOf("A", 1031), 580u);
  EXPECT_EQ(cmcHash::BucketOf("AB", 1031), 710u);
  EXPECT_EQ(cmcHash::BucketOf("", 1031), 0u);
}

TEST(HashTest, FindsWhatWasAdded) {
  // 50 keys in 7 buckets put at least 8 into one of them, so Find has to tell colliding keys
  // apart.
  cmcHash h(7);
  for (int i = 0; i < 50; ++i) h.Add("key" + std::to_string(i), i * 3);
  for (int i = 0; i < 50; ++i) {
    const cmcHash::Node* n = h.Find("key" + std::to_string(i));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->value, i * 3);
  }
  // Keys differ by case.
  EXPECT_EQ(h.Find("Key1"), nullptr);
  EXPECT_EQ(h.Find("never"), nullptr);
}

class HashDeathTest : public PlatformTest {};

TEST_F(HashDeathTest, AddingTwiceIsFatal) {
  cmcHash h;
  h.Add("CL_Null", 0);
  // The key alone decides; another value does not make it a new entry.
  EXPECT_EXIT(h.Add("CL_Null", 5), ::testing::ExitedWithCode(3), "^Overlapped Hash table.\n$");
}

}  // namespace
