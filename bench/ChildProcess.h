#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// Running the built programs from a benchmark.

// The folder of the running benchmark, where the programs are built.
std::string BinDir();
// The environment of this process with the offscreen platform, and the
// settings and the runtime folder in folder, so that nothing of the user's is
// read or touched.
std::vector<std::string> ChildEnvironment(const std::string& folder);
// Starts the program with its output dropped; its process id, -1 when it
// could not be started.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env);
// Milliseconds from the start of the program to its end, its output dropped;
// negative when it failed or ended with another exit status than exit_status.
double RunMs(const std::vector<std::string>& args, const std::vector<std::string>& env,
             int exit_status = 0);
double Median(std::vector<double> values);
