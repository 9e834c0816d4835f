#pragma once
#include <functional>
#include <string>

#include "app/cli/dstToolOptions.h"

// One line of the tool's usage text and what runs it: the usage text, the
// dispatch and, through the usage text, the manual page come from the rows
// of these. Several rows may share a name (one per form of the command);
// the first row of a name runs it.
struct dstToolCommand {
  std::string name;
  std::string arguments;  // after the name, as the usage shows them
  std::string help;       // one sentence, wrapped to the usage's help column
  std::function<int(const dstToolOptions& options)> run;
};
