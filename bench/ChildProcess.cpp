/*
 * Starts programs as child processes and times them by wall clock. The caller passes the arguments
 * and environment to a spawn and must then wait for the returned process id; the timed run does
 * that wait itself. Failures come back as negative numbers, so the sign is tested before a time is
 * used.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/Platform.h"

extern char** environ;

std::string BinDir() {
  const std::string self = Platform::RunningExecutablePath("");
  return self.substr(0, self.find_last_of('/'));
}

std::vector<std::string> ChildEnvironment(const std::string& folder) {
  const char* const replaced[] = {"QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR="};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // Each name ends in '=', so QT_QPA_PLATFORMTHEME=... is kept; without the drop the child would
    // get two entries of one name.
    if (std::none_of(std::begin(replaced), std::end(replaced),
                     [&entry](const char* name) { return entry.rfind(name, 0) == 0; }))
      env.push_back(entry);
  }
  // Offscreen unless the run names another platform (xcb for a real display).
  const char* platform = std::getenv("QX48DN_BENCH_PLATFORM");
  env.push_back(std::string("QT_QPA_PLATFORM=") + (platform ? platform : "offscreen"));
  env.push_back("XDG_CONFIG_HOME=" + folder + "/config");
  env.push_back("XDG_RUNTIME_DIR=" + folder);
  return env;
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // argv[0] is taken as a path, with no search of PATH, so args must not be empty. An error comes
  // back as a nonzero return value.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

double RunMs(const std::vector<std::string>& args, const std::vector<std::string>& env,
             int exit_status) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(args, env);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  const auto end = std::chrono::steady_clock::now();
  // A child ended by a signal has no exit status and counts as failed.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != exit_status) return -1;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // An even count gives the upper middle: of four values, index 2, the third smallest.
  return values.empty() ? 0 : values[values.size() / 2];
}
