#pragma once
#include <string>
#include <vector>

#include "app/cli/dstToolCommand.h"
#include "app/cli/indCommandLine.h"

// The serial link's commands of the command-line tool: the ports, the three
// clone commands against a radio, and the simulated radio itself.
class indCloneCommandLine {
 public:
  // The tool's rows of ports, the clone commands and radiosim, run by tool.
  static std::vector<dstToolCommand> Commands(indCommandLine& tool);

  explicit indCloneCommandLine(indCommandLine& tool) : tool_(tool) {}

 private:
  int Ports(const indCommandLine::Options& options);
  int Clone(const indCommandLine::Options& options);
  int RadioSim(const indCommandLine::Options& options);

  indCommandLine& tool_;
};
