#include <gtest/gtest.h>

#include "overlay/FillPlaces.h"

namespace {

using Values = std::vector<PlaceValue>;
PlaceValue N(int64_t n) { return n; }
PlaceValue S(const char* s) { return std::string(s); }

TEST(FillPlacesTest, FillsEachPlaceInTurnAndCopiesEverythingElse) {
  const struct {
    const char* text;
    Values values;
    std::string filled;
  } cases[] = {
      {"Save the changes to '%s'?", {S("a.zcf")}, "Save the changes to 'a.zcf'?"},
      {"Undo: %s", {S("RX frequency, channel 3")}, "Undo: RX frequency, channel 3"},
      {"Line %d, column %d (%s): %s",
       {N(7), N(2), S("TX"), S("bad")},
       "Line 7, column 2 (TX): bad"},
      {"COM%d at %s", {N(4), S("/dev/x")}, "COM4 at /dev/x"},
      {"%d of %s", {N(3), S("x")}, "3 of x"},
      {"%04X|%X|%5d|100%%", {N(0x1F), N(255), N(42)}, "001F|FF|   42|100%"},
      {"%05d|%3d|%X", {N(-42), N(-5), N(-1)}, "-0042| -5|FFFFFFFFFFFFFFFF"},
      {"[%5s|%05s|%1s]", {S("ab"), S("cd"), S("long")}, "[   ab|   cd|long]"},
      {"%99d", {N(1)}, std::string(98, ' ') + "1"},
      {"%100d", {N(1)}, "%100d"},  // a width of three digits makes no place
      {"表%s", {S("示")}, "表示"},
      // Nothing else is a place, and a value is never read as a text with places.
      {"100%% of %s", {S("50%s")}, "100% of 50%s"},
      {"%%s", {S("a")}, "%s"},
      {"100% and %", {S("a")}, "100% and %"},
      {"%x %", {}, "%x %"},
      {"%-5d %+d %ld %i %u %p %n", {N(1)}, "%-5d %+d %ld %i %u %p %n"},
      {"no places", {S("a")}, "no places"},
      // A place without its value, or with one of the other kind, stays as written.
      {"%s", {}, "%s"},
      {"%s and %s", {S("one")}, "one and %s"},
      {"%s%s%n%x%p %d", {S("a")}, "a%s%n%x%p %d"},
      {"%s %s %n %x", {S("%s")}, "%s %s %n %x"},
      {"%d", {S("text")}, "%d"},
      {"%s", {N(5)}, "%s"},
      {"%d %s", {S("x")}, "%d x"},
      {"%04X %s", {S("x"), N(1)}, "%04X x"},
  };
  for (const auto& c : cases) EXPECT_EQ(FillPlaces(c.text, c.values), c.filled) << c.text;
}

}  // namespace
