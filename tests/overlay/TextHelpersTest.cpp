/*
 * Runs the free text, byte and placement helpers on small inputs and compares the results exactly.
 * Where a test has a case table, one loop walks it and streams the input after the check, so a
 * failure names its row. Text is treated as UTF-8 bytes, and broken sequences, empty strings and
 * out-of-range numbers stand beside the ordinary rows because the helpers must give a defined
 * result for them too. TrimBlanks, RemoveBlanks and SetNibble change their argument in place, so
 * their tests work on local data.
 */
#include "overlay/TextHelpers.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/RecordingCanvas.h"

namespace {

TEST(TextHelpersTest, NextCharKeepsUtf8SequencesWhole) {
  struct Case {
    const char* text;
    // Byte offset of the following character. A lead byte takes along just the continuation bytes
    // really present: E8 followed by '|' gives 1, E8 A1 followed by '|' gives 2, so the '|' is
    // never swallowed. A stray 80 or an FF counts as one byte, which keeps a scan moving forward.
    size_t next;
  };
  const Case cases[] = {
      {"a", 1},        {"\xC3\xA9x", 2},      {"表x", 3},  {"\xF0\x9F\x98\x80x", 4},
      {"\xE8|", 1},    {"\xE8\xA1|", 2},      {"\x80x", 1}, {"\xFF\x80", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(NextChar(c.text, 0), c.next) << c.text;
}

TEST(TextHelpersTest, Blanks) {
  // Leading blanks and tabs go, trailing ones stay: the result still ends in a blank.
  EXPECT_EQ(SkipBlanks(" \t x y "), "x y ");
  EXPECT_EQ(SkipBlanks(""), "");
  EXPECT_EQ(SkipBlanks(" \t"), "");

  const struct {
    const char* text;
    const char* trimmed;
    const char* removed;
  } cases[] = {
      {" \t a b \t", "a b", "ab"},
      {"", "", ""},
      {"\t\t", "", ""},
      {"x", "x", "x"},
      {" \xE3\x80\x80表 ", "\xE3\x80\x80表", "\xE3\x80\x80表"},  // the ideographic blank stays
  };
  for (const auto& c : cases) {
    // Each helper gets its own fresh copy, since the second would otherwise see text already
    // trimmed by the first.
    std::string t = c.text;
    TrimBlanks(t);
    EXPECT_EQ(t, c.trimmed) << c.text;
    std::string r = c.text;
    RemoveBlanks(r);
    EXPECT_EQ(r, c.removed) << c.text;
  }
}

TEST(TextHelpersTest, FieldOf) {
  const struct {
    const char* text;
    int n;
    // An empty optional means there is no such field, which differs from a field that is empty:
    // "a," has an empty field 1, while "a,b" has no field 2. Even "" holds one empty field 0.
    std::optional<std::string> field;
  } cases[] = {
      {"a,b", 0, "a"},   {"a,b", 1, "b"},     {"a,b", 2, std::nullopt},
      {"", 0, ""},       {"", 1, std::nullopt}, {"abc", 0, "abc"},
      {"a,,c", 1, ""},   {"a,,c", 2, "c"},    {"a,", 1, ""},
      {"表,示", 1, "示"},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldOf(c.text, ',', c.n), c.field) << c.text << " " << c.n;
}

TEST(TextHelpersTest, PrefixBeforeAndCopyText) {
  // The second argument is a set of stop characters, not a string to find. Whichever comes first
  // ends the prefix, so swapping '[' and ':' in the text gives the same result, and without a stop
  // the whole text returns.
  EXPECT_EQ(PrefixBefore("CL_X[3]:p", "[:"), "CL_X");
  EXPECT_EQ(PrefixBefore("CL_X:p[3]", "[:"), "CL_X");
  EXPECT_EQ(PrefixBefore("CL_X", "[:"), "CL_X");
  EXPECT_EQ(PrefixBefore("表示:x", ":"), "表示");
  EXPECT_EQ(PrefixBefore("", ":"), "");
  // A null pointer is accepted and reads as empty text.
  EXPECT_EQ(CopyText(nullptr), "");
  EXPECT_EQ(CopyText("abc"), "abc");
}

TEST(TextHelpersTest, DecimalOf) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const struct {
    const char* text;
    // Digits are read up to the first other character, so "12x" gives 12. Text that does not start
    // with a number gives 0, and a leading blank is not skipped. Values beyond 32 bits stop at the
    // nearest limit instead of wrapping.
    int32_t value;
  } cases[] = {
      {"12x", 12},          {"-5", -5},          {"+7", 7},    {"", 0},
      {"x1", 0},            {" 3", 0},           {"-", 0},     {"2147483647", kMax},
      {"99999999999", kMax}, {"-2147483648", kMin}, {"-99999999999", kMin},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalOf(c.text), c.value) << c.text;
}

TEST(TextHelpersTest, TextExtentTakesTheWidestLineAndSumsTheHeights) {
  RecordingCanvas canvas;  // 8 pixels a byte, 16 a line
  const struct {
    const char* text;
    int32_t width;
    int32_t height;
  } cases[] = {
      {"ab\nabcd\nc", 32, 48},
      {"", 0, 16},
      {"abc\n", 24, 32},
  };
  for (const auto& c : cases) {
    // "ab\nabcd\nc" has a widest line of 4 bytes, 4 * 8 = 32, and 3 lines, 3 * 16 = 48. Empty text
    // still has the height of one line, and a final line break adds another empty line.
    const cmcCanvas::Extent e = TextExtent(canvas, c.text);
    EXPECT_EQ(e.width, c.width) << c.text;
    EXPECT_EQ(e.height, c.height) << c.text;
  }
}

TEST(TextHelpersTest, HexToBytes) {
  // Characters other than hex digits are skipped and the digits pair up across them: 0A, 1b, then
  // a lone 2, which becomes the high half of 0x20.
  EXPECT_EQ(HexToBytes("0A:1b 2"), (std::vector<uint8_t>{0x0A, 0x1B, 0x20}));
  EXPECT_EQ(HexToBytes("fF00"), (std::vector<uint8_t>{0xFF, 0x00}));
  EXPECT_EQ(HexToBytes("xyz-"), std::vector<uint8_t>{});
  EXPECT_EQ(HexToBytes(""), std::vector<uint8_t>{});
}

TEST(TextHelpersTest, IsPrintable) {
  EXPECT_FALSE(IsPrintable(31));
  EXPECT_TRUE(IsPrintable(32));
  EXPECT_TRUE(IsPrintable(126));
  EXPECT_FALSE(IsPrintable(127));
  EXPECT_FALSE(IsPrintable(-1));
}

TEST(TextHelpersTest, Nibbles) {
  uint8_t bytes[] = {0x12, 0x34};
  // Nibble 0 is the high half of byte 0, nibble 1 its low half, and so on. The reads come before
  // the writes below, which change the same array.
  EXPECT_EQ(GetNibble(bytes, 0), 1);
  EXPECT_EQ(GetNibble(bytes, 1), 2);
  EXPECT_EQ(GetNibble(bytes, 2), 3);
  EXPECT_EQ(GetNibble(bytes, 3), 4);
  // Only the low four bits of the value are stored: 0xF7 puts 7 into the high half of 0x12, and
  // the neighbouring 2 survives.
  SetNibble(bytes, 0, 0xF7);
  EXPECT_EQ(bytes[0], 0x72);
  SetNibble(bytes, 3, 0x1A);
  EXPECT_EQ(bytes[1], 0x3A);
}

TEST(TextHelpersTest, FillPlacesFillsOnlyThePlacesItHasValuesFor) {
  const struct {
    const char* text;
    std::vector<std::string> values;
    // Places without a value stay as written, unlike in FormatText, which empties them. "%%" is no
    // escape here: the first '%' is copied and the "%s" after it is filled, giving "%a".
    const char* filled;
  } cases[] = {
      {"Save the changes to '%s'?", {"a.zcf"}, "Save the changes to 'a.zcf'?"},
      {"%d of %s", {"3", "x"}, "3 of x"},
      {"%s%s%n%x%p %d", {"a"}, "a%s%n%x%p %d"},
      {"100% and %", {"a"}, "100% and %"},
      {"%%s", {"a"}, "%a"},
      {"no places", {"a"}, "no places"},
      {"%s", {}, "%s"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPlaces(c.text, c.values), c.filled) << c.text;
}

TEST(TextHelpersTest, CentreOverKeepsTheWindowInTheWorkArea) {
  const datRect work{50, 30, 1050, 830};
  const datRect window{0, 0, 200, 100};
  const struct {
    datRect control;
    // Left is control.left + (control width - window width) / 2, then moved into the work area.
    // For the one-pixel control that is 300 + (1 - 200) / 2 = 300 - 99 = 201. In the row near
    // INT32_MAX the unclamped right edge would be INT32_MAX - 175 + 200, past the 32-bit range, so
    // the arithmetic must allow for that.
    datRect placed;
  } cases[] = {
      {{100, 100, 500, 400}, {200, 200, 400, 300}},    // centred
      {{300, 300, 301, 301}, {201, 251, 401, 351}},    // smaller control: halves toward zero
      {{-300, 300, 0, 500}, {50, 350, 250, 450}},      // against the left
      {{900, 300, 1200, 500}, {850, 350, 1050, 450}},  // against the right
      {{300, -200, 600, 0}, {350, 30, 550, 130}},      // against the top
      {{300, 800, 600, 1000}, {350, 730, 550, 830}},   // against the bottom
      {{INT32_MAX - 100, INT32_MAX - 100, INT32_MAX - 50, INT32_MAX - 50},
       {850, 730, 1050, 830}},                         // far beyond the right and bottom
      {{-500, -500, -300, -300}, {50, 30, 250, 130}},  // top-left corner
  };
  for (const auto& c : cases) {
    const datRect r = CentreOver(window, c.control, work);
    EXPECT_EQ(r, c.placed) << c.control.left << "," << c.control.top << " -> " << r.left << ","
                           << r.top;
  }
}

TEST(TextHelpersTest, FormatTextFillsEachPlaceholderInTurn) {
  const struct {
    const char* format;
    std::vector<std::string> args;
    // "%%" becomes one '%', a "%s" or "%d" without an argument becomes empty, and an unknown "%x"
    // or a final '%' is copied.
    const char* text;
  } cases[] = {
      {"Undo: %s", {"RX frequency, channel 3"}, "Undo: RX frequency, channel 3"},
      {"Line %d, column %d (%s): %s", {"7", "2", "TX", "bad"}, "Line 7, column 2 (TX): bad"},
      {"100%% of %s", {"50%s"}, "100% of 50%s"},  // an argument is not a format
      {"%s and %s", {"one"}, "one and "},
      {"no placeholder", {"x"}, "no placeholder"},
      {"%x %", {}, "%x %"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.text) << c.format;
}

TEST(TextHelpersTest, Latin1ToUtf8EncodesTheUpperHalf) {
  EXPECT_EQ(Latin1ToUtf8("Ch 1"), "Ch 1");
  // The literals are split because 'C' is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ(Latin1ToUtf8("\xB0" "C \xE9t\xE9"), "\xC2\xB0" "C \xC3\xA9t\xC3\xA9");
}

TEST(TextHelpersTest, Utf8ToLatin1KeepsWhatLatin1HoldsAndMarksTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ch 1.zcf", "Ch 1.zcf"},
      {"Z\xC3\xBCrich Funk.zcf", "Z\xFCrich Funk.zcf"},       // ü
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "?\xF3" "d?"},           // Łódź: Ł and ź are beyond Latin-1
      {"\xF0\x9F\x93\xBB radio", "? radio"},                   // a four-byte character
      {"\xFC" "ber", "\xFC" "ber"},                               // no UTF-8: the byte stays
      {"\xC0\xAF", "\xC0\xAF"},                                 // an overlong '/' is no UTF-8
      {"end \xC3", "end \xC3"},                                   // cut off
  };
  for (const auto& [utf8, latin1] : cases) EXPECT_EQ(Utf8ToLatin1(utf8), latin1) << utf8;
  // Going up to UTF-8 and back restores the Latin-1 bytes.
  EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8("\xB0" "C \xE9t\xE9")), "\xB0" "C \xE9t\xE9");
}

}  // namespace
