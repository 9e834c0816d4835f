/*
 * Checks the stepping over UTF-8 characters and the conversion between UTF-8 and Latin-1 in both
 * directions, with malformed bytes among the inputs.
 */
#include <gtest/gtest.h>

#include <utility>

#include "overlay/Utf8Text.h"

namespace {

TEST(Utf8TextTest, NextCharKeepsUtf8SequencesWhole) {
  struct Case {
    const char* text;
    size_t next;
  };
  // A broken sequence ends before the first byte that does not continue it: "\xE8\xA1|" steps by
  // 2, so the '|' is still seen as a character of its own.
  const Case cases[] = {
      {"a", 1},     {"\xC3\xA9x", 2}, {"表x", 3},   {"\xF0\x9F\x98\x80x", 4},
      {"\xE8|", 1}, {"\xE8\xA1|", 2}, {"\x80x", 1}, {"\xFF\x80", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(NextChar(c.text, 0), c.next) << c.text;
}

TEST(Utf8TextTest, Latin1ToUtf8EncodesTheUpperHalf) {
  EXPECT_EQ(Latin1ToUtf8("Ch 1"), "Ch 1");
  // The literals are split because a hex escape takes in every hex digit after it: "\xB0C" would
  // be a single escape.
  EXPECT_EQ(Latin1ToUtf8("\xB0"
                         "C \xE9t\xE9"),
            "\xC2\xB0"
            "C \xC3\xA9t\xC3\xA9");
}

// A text that is not UTF-8 as a whole comes back unchanged. In valid UTF-8 one '?' stands for a
// character, not for each of its bytes.
TEST(Utf8TextTest, Utf8ToLatin1KeepsWhatLatin1HoldsAndMarksTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ch 1.zcf", "Ch 1.zcf"},
      {"Z\xC3\xBCrich Funk.zcf", "Z\xFCrich Funk.zcf"},  // ü
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "?\xF3"
       "d?"},                                 // Łódź: Ł and ź are beyond Latin-1
      {"\xF0\x9F\x93\xBB radio", "? radio"},  // a four-byte character
      {"\xFC"
       "ber",
       "\xFC"
       "ber"},                   // no UTF-8: the byte stays
      {"\xC0\xAF", "\xC0\xAF"},  // an overlong '/' is no UTF-8
      {"end \xC3", "end \xC3"},  // cut off
  };
  for (const auto& [utf8, latin1] : cases) EXPECT_EQ(Utf8ToLatin1(utf8), latin1) << utf8;
  EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8("\xB0"
                                      "C \xE9t\xE9")),
            "\xB0"
            "C \xE9t\xE9");
}

}  // namespace
