#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/cli/dstToolCommand.h"
#include "app/cli/indCommandLine.h"
#include "app/fleet/indFleetCheck.h"

// The fleet commands of the command-line tool: a base image and a table of
// radios, each row typed onto the base, checked and made into clone files.
class indFleetCommandLine {
 public:
  // The tool's rows of the fleet commands, run by tool.
  static std::vector<dstToolCommand> Commands(indCommandLine& tool);

  explicit indFleetCommandLine(indCommandLine& tool) : tool_(tool) {}

 private:
  using Subcommand = int (indFleetCommandLine::*)(const indCommandLine::Options& options);
  int Fleet(const indCommandLine::Options& options);
  int Check(const indCommandLine::Options& options);
  int Make(const indCommandLine::Options& options);
  // Opens BASE, reads TABLE and checks it, its problems on standard error;
  // none, with the exit status in status, when BASE or TABLE cannot be read
  // or the table has faults.
  std::optional<indFleetCheck::Result> Checked(const indCommandLine::Options& options,
                                               const std::string& base, const std::string& table,
                                               int& status);
  // One clone file per radio in dir, all of them or none; the exit status.
  int WriteFiles(const std::string& dir, std::vector<dstFleetRadio>& radios);
  // Says that path cannot be made, with errno's reason; the exit status.
  static int CannotMake(const std::string& path);

  indCommandLine& tool_;
};
