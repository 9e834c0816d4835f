// Start-up: qx48dn started on the offscreen platform until its first page is
// painted (--show-and-end), against an empty Qt main window started and
// painted the same way, in the same run. The figure is the ratio of the
// medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Platform.h"

extern char** environ;

namespace {

std::string BinDir() {
  const std::string self = Platform::RunningExecutablePath("");
  return self.substr(0, self.find_last_of('/'));
}

// The environment of this process with the offscreen platform, and the
// settings and the runtime folder in folder, so that nothing of the user's is
// read or touched.
std::vector<std::string> ChildEnvironment(const std::string& folder) {
  const char* const replaced[] = {"QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR="};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (std::none_of(std::begin(replaced), std::end(replaced),
                     [&entry](const char* name) { return entry.rfind(name, 0) == 0; }))
      env.push_back(entry);
  }
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("XDG_CONFIG_HOME=" + folder + "/config");
  env.push_back("XDG_RUNTIME_DIR=" + folder);
  return env;
}

// Milliseconds from the start of the program to its end; negative when it failed.
double RunMs(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid) return -1;
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_StartupAgainstEmptyWindow(benchmark::State& state) {
  char folder_template[] = "/tmp/qx48dn-startup-XXXXXX";
  const std::string folder = mkdtemp(folder_template) ? folder_template : "/tmp";
  const std::vector<std::string> env = ChildEnvironment(folder);
  const std::string bin = BinDir();
  const std::vector<std::string> empty_window = {bin + "/qx48dn_empty_window"};
  const std::vector<std::string> program = {bin + "/qx48dn", "--show-and-end"};
  std::vector<double> empty_ms, program_ms;
  for (auto _ : state) {
    const double e = RunMs(empty_window, env);
    const double p = RunMs(program, env);
    if (e < 0 || p < 0) {
      state.SkipWithError("a program did not start and end cleanly");
      break;
    }
    empty_ms.push_back(e);
    program_ms.push_back(p);
  }
  const double empty = Median(empty_ms);
  const double started = Median(program_ms);
  state.counters["empty_window_ms"] = empty;
  state.counters["qx48dn_ms"] = started;
  state.counters["ratio"] = empty > 0 ? started / empty : 0;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_StartupAgainstEmptyWindow)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
