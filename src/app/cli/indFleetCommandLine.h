#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/dstToolCommand.h"
#include "app/cli/indCommandLine.h"
#include "app/fleet/indFleetCheck.h"

struct CloneArgs;
class indEnviron;
class indFleetConsole;
class indFleetRun;

// The fleet commands of the command-line tool: a base image and a table of
// radios, each row typed onto the base, checked and made into clone files or
// written to the radios one after another; or a base typed into radios in
// service.
class indFleetCommandLine {
 public:
  // A write stopped by a signal before every row was written, its last
  // attempt not a failure: run it again with the same log to go on
  // (sysexits' temporary failure).
  static constexpr int kStoppedEarly = 75;

  // The tool's rows of the fleet commands, run by tool.
  static std::vector<dstToolCommand> Commands(indCommandLine& tool);

  explicit indFleetCommandLine(indCommandLine& tool) : tool_(tool) {}

 private:
  using Subcommand = int (indFleetCommandLine::*)(const indCommandLine::Options& options);
  int Fleet(const indCommandLine::Options& options);
  int Check(const indCommandLine::Options& options);
  int Make(const indCommandLine::Options& options);
  int Write(const indCommandLine::Options& options);
  int Update(const indCommandLine::Options& options);
  // The port options into settings and --log; false with the usage error.
  static bool LinkOptions(const std::string& command, const CloneArgs& args, indEnviron& settings,
                          std::string& error);
  // Opens the log, starts the run with start and paces it until it ends, or
  // stops it on SIGINT or SIGTERM; the exit status.
  int Program(const CloneArgs& args, const indEnviron& settings, bool writing,
              const std::function<void(indFleetRun&)>& start);
  // 73 when the log could not be written; 0 when every row is written; the
  // result code of the run's last record when it failed; else, stopped, 0
  // for an update and kStoppedEarly for a write.
  static int RunStatus(const indFleetConsole& console, bool all_written, bool writing);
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
