/*
 * Turns a transfer result into its exit status, its name and the range of failing statuses. The
 * table is expanded from the same list as the enum, so a new entry reaches both.
 */
#include "link/CloneResult.h"

#include <algorithm>
#include <limits>

namespace {

struct NamedResult {
  CloneResult result;
  const char* name;
};

constexpr NamedResult kResults[] = {
#define CLONE_RESULT(name, code, head_line, advice) {CloneResult::name, #name},
#include "link/CloneResultList.def"
};

}  // namespace

int ExitStatus(CloneResult result) { return static_cast<int>(result); }

const char* CloneResultName(CloneResult result) {
  for (const NamedResult& r : kResults)
    if (r.result == result) return r.name;
  return "?";
}

std::string FailureExitStatuses() {
  // Searching for both ends means the list need not be in code order.
  int lowest = std::numeric_limits<int>::max();
  int highest = std::numeric_limits<int>::min();
  for (const NamedResult& r : kResults) {
    if (r.result == CloneResult::Ok || r.result == CloneResult::Cancel) continue;
    lowest = std::min(lowest, ExitStatus(r.result));
    highest = std::max(highest, ExitStatus(r.result));
  }
  return std::to_string(lowest) + " to " + std::to_string(highest);
}
