#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The frequencies that the user's radios may use (their licence, their
// band), as ranges in MHz: "146-174, 400-470". An empty plan allows every
// frequency: the program knows no band of its own.
class cmcFrequencyPlan {
 public:
  struct Range {
    int32_t low;   // Hz, both ends included
    int32_t high;  // Hz
  };

  cmcFrequencyPlan() = default;

  // The plan the text writes, or none with fault saying why. Each range is
  // "LOW-HIGH" in MHz with at most six decimals, LOW not above HIGH, ranges
  // separated by commas; blanks are ignored and an empty text is the empty plan.
  static std::optional<cmcFrequencyPlan> Parse(const std::string& text, std::string* fault);

  bool Empty() const { return ranges_.empty(); }
  const std::vector<Range>& Ranges() const { return ranges_; }
  // Inside a range, or the plan is empty.
  bool Allows(int32_t hz) const;
  // "146-174, 400-470": the plan's own text, as Parse reads it.
  std::string Text() const;

 private:
  std::vector<Range> ranges_;
};
