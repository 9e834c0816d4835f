#pragma once
#include <string>
#include <vector>

// The command line of the tool as read before a command runs: the command's
// name, its operands in order, and the options every command may be given.
struct dstToolOptions {
  std::string command;
  std::vector<std::string> operands;
  std::string out;
  std::string data_dir;
  std::string sheet;
  bool cancel = false;
  bool help = false;
  bool version = false;
};
