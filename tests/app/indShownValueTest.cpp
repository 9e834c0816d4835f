// Values from outside as messages show them.
#include <gtest/gtest.h>

#include <string>

#include "app/shown/indShownValue.h"
#include "support/TestPlatform.h"

namespace {

class indShownValueTest : public PlatformTest {
 protected:
  indShownValueTest() { UseProjectOverlay(); }
};

TEST_F(indShownValueTest, ControlCharactersAreEscapedAndEveryOtherCharacterStays) {
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"two\nlines\r\tand\x7F", "two\\nlines\\r\\tand\\x7F"},
      {"\xC2\x9B"
       "31m",
       "\\u009B31m"},  // CSI as a UTF-8 character
      {"\x9B"
       "31m",
       "\\x9B31m"},  // CSI as a byte of its own
      {"Gr\xC3\xB6\xC3\x9F"
       "e \xE2\x82\xAC",
       "Gr\xC3\xB6\xC3\x9F"
       "e \xE2\x82\xAC"},      // UTF-8 stays
      {"caf\xE9", "caf\xE9"},  // a Latin-1 text of the program's stays
      {"plain \"text\" \\ 1", "plain \"text\" \\ 1"},
  };
  for (const auto& c : cases) EXPECT_EQ(indShownValue::Escaped(c.text), c.shown) << c.shown;
}

TEST_F(indShownValueTest, AValueNoCellTakesIsShownAsItsStartAndItsLength) {
  const std::string ten_mb(10 * 1024 * 1024, 'A');
  EXPECT_EQ(indShownValue::Excerpt(ten_mb), std::string(40, 'A') + "... (10485760 bytes)");
  const std::string longest(indShownValue::kMostBytes, 'B');
  EXPECT_EQ(indShownValue::Excerpt(longest), longest);
  // The excerpt never splits a character.
  const std::string utf8 = std::string(39, 'C') + "\xC3\xB6" + std::string(60, 'D');
  EXPECT_EQ(indShownValue::Excerpt(utf8), std::string(39, 'C') + "... (101 bytes)");
}

}  // namespace
