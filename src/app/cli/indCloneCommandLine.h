#pragma once
#include <string>
#include <vector>

#include "app/cli/indCommandLine.h"

// The serial link's commands of the command-line tool: the ports, the three
// clone commands against a radio, and the simulated radio itself.
class indCloneCommandLine {
 public:
  static const char kUsage[];

  explicit indCloneCommandLine(indCommandLine& tool) : tool_(tool) {}
  int Run(const indCommandLine::Options& options);

 private:
  int Ports(const indCommandLine::Options& options);
  int Clone(const indCommandLine::Options& options);
  int RadioSim(const indCommandLine::Options& options);

  indCommandLine& tool_;
};
