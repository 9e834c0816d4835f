#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/TestPlatform.h"

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the tool at tool with the data folder and the arguments, as a user
// would from a shell; its standard error passes through a file of temp. The
// shell runs shell_first before it, "ulimit -f 8;" for example.
inline ToolResult RunToolAt(const std::string& tool, const std::string& data_dir,
                            const std::vector<std::string>& args, const TempDir& temp,
                            const std::string& shell_first = "") {
  std::string command = shell_first + "'" + tool + "' --data '" + data_dir + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  const std::string err_file = temp.File("stderr.txt");
  command += " 2>'" + err_file + "'";
  ToolResult r;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadWholeFile(err_file);
  return r;
}

// RunToolAt with the built qx48dn-cli.
inline ToolResult RunCommandLineTool(const std::string& data_dir,
                                     const std::vector<std::string>& args, const TempDir& temp,
                                     const std::string& shell_first = "") {
  return RunToolAt(std::string(QX_BIN_DIR) + "/qx48dn-cli", data_dir, args, temp, shell_first);
}
