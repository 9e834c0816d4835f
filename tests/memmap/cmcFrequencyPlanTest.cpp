/*
 * Checks how a frequency plan is read from text and how it then judges a frequency. The text is in
 * megahertz while Allows takes whole hertz in an int32_t, so the limits tested follow from that
 * conversion. One test feeds accepted texts, the fixture test feeds refused ones and compares the
 * reasons with the project overlay's wording, and the last queries a parsed and an empty plan.
 */
#include <gtest/gtest.h>

#include <string>

#include "memmap/cmcFrequencyPlan.h"
#include "support/TestPlatform.h"

namespace {

TEST(FrequencyPlanTest, ReadsRangesInMegahertz) {
  struct Case {
    const char* text;
    const char* read;  // the plan's own text
  };
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"146-174", "146-174"},
      {" 146 - 174 ,400-470 ", "146-174, 400-470"},
      {"146.0125-146.5", "146.0125-146.5"},
      {"430.000001-430.000001", "430.000001-430.000001"},
      {"0-2147", "0-2147"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The marker shows that a successful Parse leaves the fault text alone.
    std::string fault = "untouched";
    const auto plan = cmcFrequencyPlan::Parse(c.text, &fault);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->Text(), c.read);
    EXPECT_EQ(fault, "untouched");
  }
}

// The reasons are the overlay's texts.
class FrequencyPlanFaultTest : public PlatformTest {
 protected:
  FrequencyPlanFaultTest() { UseProjectOverlay(); }
};

TEST_F(FrequencyPlanFaultTest, RefusesWhatIsNotARange) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // In hertz 2147 MHz still fits an int32_t (2147000000) and 2148 MHz does not; a seventh decimal
  // would be finer than one hertz. The comma in "146-174," opens a second, empty range, whereas a
  // wholly empty text is an accepted plan.
  const Case cases[] = {
      {"146", "\"146\" is not a range such as 146-174 (MHz)."},
      {"146-", "\"146-\" is not a range such as 146-174 (MHz)."},
      {"146-174,", "\"\" is not a range such as 146-174 (MHz)."},
      {"146-174;400-470", "\"146-174;400-470\" is not a range such as 146-174 (MHz)."},
      {"146.-174", "\"146.-174\" is not a range such as 146-174 (MHz)."},
      {"146.0000001-174", "\"146.0000001-174\" is not a range such as 146-174 (MHz)."},
      {"-5-10", "\"-5-10\" is not a range such as 146-174 (MHz)."},
      {"400-2148", "\"400-2148\" is not a range such as 146-174 (MHz)."},
      {"174-146", "\"174-146\" begins above its end."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string fault;
    EXPECT_FALSE(cmcFrequencyPlan::Parse(c.text, &fault).has_value());
    EXPECT_EQ(fault, c.fault);
  }
}

TEST(FrequencyPlanTest, AllowsTheEndsOfEachRangeAndEverythingWhenEmpty) {
  const cmcFrequencyPlan plan = *cmcFrequencyPlan::Parse("146-174, 400-470", nullptr);
  for (const int32_t hz : {146000000, 174000000, 400000000, 470000000, 160000000})
    EXPECT_TRUE(plan.Allows(hz)) << hz;
  for (const int32_t hz : {145999999, 174000001, 399999999, 470000001, 0})
    EXPECT_FALSE(plan.Allows(hz)) << hz;
  // A plan without ranges sets no limit, so even 0 Hz passes.
  EXPECT_TRUE(cmcFrequencyPlan().Allows(0));
  EXPECT_TRUE(cmcFrequencyPlan().Empty());
}

}  // namespace
