// Start-up: qx48dn started on the offscreen platform until its first page is
// painted (--show-and-end), against an empty Qt main window started and
// painted the same way, in the same run. The figure is the ratio of the
// medians. A second yardstick, a window with a menu bar, a tree and a label,
// shows how much of the difference is Qt's first font and text set-up, which
// every window that shows text pays.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

void BM_StartupAgainstEmptyWindow(benchmark::State& state) {
  char folder_template[] = "/tmp/qx48dn-startup-XXXXXX";
  const std::string folder = mkdtemp(folder_template) ? folder_template : "/tmp";
  const std::vector<std::string> env = ChildEnvironment(folder);
  const std::string bin = BinDir();
  const std::vector<std::string> empty_window = {bin + "/qx48dn_empty_window"};
  const std::vector<std::string> text_window = {bin + "/qx48dn_text_window"};
  const std::vector<std::string> program = {bin + "/qx48dn", "--show-and-end"};
  std::vector<double> empty_ms, text_ms, program_ms;
  for (auto _ : state) {
    const double e = RunMs(empty_window, env);
    const double t = RunMs(text_window, env);
    const double p = RunMs(program, env);
    if (e < 0 || t < 0 || p < 0) {
      state.SkipWithError("a program did not start and end cleanly");
      break;
    }
    empty_ms.push_back(e);
    text_ms.push_back(t);
    program_ms.push_back(p);
  }
  const double empty = Median(empty_ms);
  const double text = Median(text_ms);
  const double started = Median(program_ms);
  state.counters["empty_window_ms"] = empty;
  state.counters["text_window_ms"] = text;
  state.counters["qx48dn_ms"] = started;
  state.counters["ratio"] = empty > 0 ? started / empty : 0;
  state.counters["text_window_ratio"] = empty > 0 ? text / empty : 0;
  state.counters["ratio_to_text_window"] = text > 0 ? started / text : 0;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_StartupAgainstEmptyWindow)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
