#include "app/exchange/LineDiff.h"

#include <algorithm>
#include <cstdint>

namespace {
enum class Op { Same, Removed, Added };
struct Step {
  Op op;
  size_t a;  // the line of a it stands at
  size_t b;
};

// The steps from a to b by the longest common subsequence of their lines
// from..a_end and from..b_end.
std::vector<Step> Steps(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  size_t start = 0;
  while (start < a.size() && start < b.size() && a[start] == b[start]) ++start;
  size_t a_end = a.size();
  size_t b_end = b.size();
  while (a_end > start && b_end > start && a[a_end - 1] == b[b_end - 1]) --a_end, --b_end;
  const size_t n = a_end - start;
  const size_t m = b_end - start;
  // longest[i][j]: the common subsequence of a's lines from start+i and b's from start+j.
  std::vector<uint32_t> longest((n + 1) * (m + 1), 0);
  const auto at = [m](size_t i, size_t j) { return i * (m + 1) + j; };
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      longest[at(i, j)] = a[start + i] == b[start + j]
                              ? longest[at(i + 1, j + 1)] + 1
                              : std::max(longest[at(i + 1, j)], longest[at(i, j + 1)]);
  std::vector<Step> steps;
  for (size_t k = 0; k < start; ++k) steps.push_back({Op::Same, k, k});
  size_t i = 0;
  size_t j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[start + i] == b[start + j]) {
      steps.push_back({Op::Same, start + i++, start + j++});
    } else if (i < n && (j == m || longest[at(i + 1, j)] >= longest[at(i, j + 1)])) {
      // On a tie the removal first: a changed line reads as - then +.
      steps.push_back({Op::Removed, start + i++, start + j});
    } else {
      steps.push_back({Op::Added, start + i, start + j++});
    }
  }
  for (size_t k = 0; a_end + k < a.size(); ++k) steps.push_back({Op::Same, a_end + k, b_end + k});
  return steps;
}

std::string Range(size_t first, size_t count) {
  return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
}
}  // namespace

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string UnifiedLineDiff(const std::vector<std::string>& a, const std::vector<std::string>& b,
                            const std::string& name_a, const std::string& name_b, size_t context) {
  const std::vector<Step> steps = Steps(a, b);
  std::string out;
  size_t k = 0;
  while (k < steps.size()) {
    if (steps[k].op == Op::Same) {
      ++k;
      continue;
    }
    // A hunk: from context lines before this change to context lines after
    // the last change that lies within 2 * context same lines of the one before.
    const size_t first = k > context ? k - context : 0;
    size_t last = k;
    for (size_t same = 0; k < steps.size() && same <= 2 * context; ++k) {
      same = steps[k].op == Op::Same ? same + 1 : 0;
      if (steps[k].op != Op::Same) last = k;
    }
    const size_t end = std::min(steps.size(), last + 1 + context);
    std::string body;
    size_t count_a = 0;
    size_t count_b = 0;
    for (size_t s = first; s < end; ++s) {
      const Step& step = steps[s];
      if (step.op != Op::Added) ++count_a;
      if (step.op != Op::Removed) ++count_b;
      body += step.op == Op::Same      ? " " + a[step.a]
              : step.op == Op::Removed ? "-" + a[step.a]
                                       : "+" + b[step.b];
      body += "\n";
    }
    out += "@@ -" + Range(steps[first].a, count_a) + " +" + Range(steps[first].b, count_b) +
           " @@\n" + body;
    k = end;
  }
  return out.empty() ? out : "--- " + name_a + "\n+++ " + name_b + "\n" + out;
}
