/*
 * Converts a frequency plan between its text in MHz and ranges of whole hertz, using integer
 * arithmetic so that no decimal is rounded. Parse strips blanks, splits at commas and gives up at
 * the first bad range, with the fault quoting that range without its blanks. Allows and Text work
 * on the ranges in the order they were written, neither sorted nor merged.
 */
#include "memmap/cmcFrequencyPlan.h"

#include <algorithm>
#include <cctype>

#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"

namespace {

// Lines of "GI_AppMess_Settings": why a range is none.
enum FaultLine { kNotARange = 5, kInverted = 6 };

std::string Fault(FaultLine line, const std::string& range) {
  return FillPlaces(cmcGTex::Global().GetText("GI_AppMess_Settings", line), {range});
}

// The highest frequency that a 32-bit count of hertz holds, in MHz.
constexpr int64_t kHighestMHz = 2147;
constexpr int kDecimals = 6;

// Blanks go even from inside a number, so "14 6" reads as 146. The cast is needed because isspace
// is undefined for negative char values.
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

// "146.025" in MHz as hertz; none unless it is a plain decimal number.
std::optional<int32_t> ParseMHz(const std::string& text) {
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
  const auto digits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Four whole digits at most keep stoll and the product far from overflow. A point needs digits
  // on both sides: "146." and ".5" are refused.
  if (whole.empty() || whole.size() > 4 || !digits(whole) || !digits(decimals) ||
      decimals.size() > kDecimals || (point != std::string::npos && decimals.empty()))
    return std::nullopt;
  int64_t hz = std::stoll(whole) * 1000000;
  // The first decimal is worth 100000 Hz: "146.025" gives 146000000 + 0 + 20000 + 5000 =
  // 146025000.
  int64_t scale = 100000;
  for (char c : decimals) {
    hz += (c - '0') * scale;
    scale /= 10;
  }
  // Keeps the cast below within int32_t; 2147 itself passes, 2147.000001 does not.
  if (hz > kHighestMHz * 1000000) return std::nullopt;
  return static_cast<int32_t>(hz);
}

std::string MHzText(int32_t hz) {
  std::string text = std::to_string(hz / 1000000);
  // The added million preserves leading zeros: 25000 becomes "1025000", then "025000", and finally
  // "025".
  std::string decimals = std::to_string(1000000 + hz % 1000000).substr(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += "." + decimals;
  return text;
}

}  // namespace

std::optional<cmcFrequencyPlan> cmcFrequencyPlan::Parse(const std::string& text,
                                                        std::string* fault) {
  cmcFrequencyPlan plan;
  const std::string plain = WithoutBlanks(text);
  if (plain.empty()) return plan;
  size_t start = 0;
  // With <=, a trailing comma gets one more pass, whose empty range is a fault; without one, start
  // is already past the size.
  while (start <= plain.size()) {
    const size_t comma = std::min(plain.find(',', start), plain.size());
    const std::string range = plain.substr(start, comma - start);
    start = comma + 1;
    const size_t dash = range.find('-');
    const auto low = ParseMHz(range.substr(0, dash));
    const auto high = dash == std::string::npos ? std::nullopt : ParseMHz(range.substr(dash + 1));
    if (!low || !high) {
      if (fault) *fault = Fault(kNotARange, range);
      return std::nullopt;
    }
    if (*low > *high) {
      if (fault) *fault = Fault(kInverted, range);
      return std::nullopt;
    }
    plan.ranges_.push_back({*low, *high});
  }
  return plan;
}

bool cmcFrequencyPlan::Allows(int32_t hz) const {
  if (ranges_.empty()) return true;
  return std::any_of(ranges_.begin(), ranges_.end(),
                     [hz](const Range& r) { return hz >= r.low && hz <= r.high; });
}

std::string cmcFrequencyPlan::Text() const {
  std::string text;
  for (const Range& r : ranges_) {
    if (!text.empty()) text += ", ";
    text += MHzText(r.low) + "-" + MHzText(r.high);
  }
  return text;
}
