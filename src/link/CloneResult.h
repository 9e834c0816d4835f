#pragma once
#include <cstdint>
#include <string>

// How a clone transfer ended; the codes are those of CloneResultList.def.
enum class CloneResult : uint8_t {
#define CLONE_RESULT(name, code, head_line, advice) name = (code),
#include "link/CloneResultList.def"
};

// The command-line tool's exit status for a transfer that ended so.
int ExitStatus(CloneResult result);

// The result's name in CloneResultList.def, such as "Timeout".
const char* CloneResultName(CloneResult result);

// The exit statuses of the failed transfers as a range, "2 to 16": from the
// lowest to the highest code other than Ok and Cancel.
std::string FailureExitStatuses();
