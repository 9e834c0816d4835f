// The tool's commands on the initial file, each started as a program and
// timed to its end, against a Qt Core program that only reads the same file
// (qtcore_reader) and against the tool's own check. diff compares the file
// with one that differs in a cell, diff_same with itself. The figures are
// the medians of each and their ratios.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

void BM_ToolCommandsAgainstQtCoreReader(benchmark::State& state) {
  char folder_template[] = "/tmp/qx48dn-toolbench-XXXXXX";
  const std::string folder = mkdtemp(folder_template) ? folder_template : "/tmp";
  const std::vector<std::string> env = ChildEnvironment(folder);
  const std::string bin = BinDir();
  const std::string tool = bin + "/qx48dn-cli";
  const std::string file = bin + "/QX48DN_MPT.ZCF";
  const std::string cell = "CL_Comm_CloneComment1";
  const std::string edited = folder + "/edited.zcf";
  if (RunMs({tool, "set", file, "-o", edited, cell + "=EDITED"}, env) < 0) {
    state.SkipWithError("the edited file was not made");
    return;
  }
  struct Run {
    std::vector<std::string> args;
    int exit_status;
  };
  const std::map<std::string, Run> runs = {
      {"reader", {{bin + "/qx48dn_qtcore_reader", file}, 0}},
      {"check", {{tool, "check", file}, 0}},
      {"get", {{tool, "get", file, cell}, 0}},
      {"diff", {{tool, "diff", file, edited}, 1}},
      {"diff_same", {{tool, "diff", file, file}, 0}},
      {"dump", {{tool, "dump", file, "-o", folder + "/dump.txt"}, 0}},
      {"set", {{tool, "set", file, "-o", folder + "/set.zcf", cell + "=FLEET"}, 0}},
  };
  std::map<std::string, std::vector<double>> ms;
  for (auto _ : state) {
    for (const auto& [name, run] : runs) {
      const double t = RunMs(run.args, env, run.exit_status);
      if (t < 0) {
        state.SkipWithError((name + " did not end cleanly").c_str());
        return;
      }
      ms[name].push_back(t);
    }
  }
  std::map<std::string, double> median;
  for (const auto& [name, times] : ms) median[name] = Median(times);
  for (const auto& [name, value] : median) state.counters[name + "_ms"] = value;
  for (const char* name : {"check", "get", "diff", "diff_same", "dump"})
    state.counters[std::string(name) + "_vs_reader"] = median[name] / median["reader"];
  state.counters["set_vs_check"] = median["set"] / median["check"];
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_ToolCommandsAgainstQtCoreReader)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
