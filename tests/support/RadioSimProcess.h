#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// qx48dn-cli radiosim run as a program of its own, as a user would start it:
// the device path it prints is read from its standard output; it is ended
// with SIGTERM at the end of the test.
class RadioSimProcess {
 public:
  RadioSimProcess(const std::string& data_dir, const std::vector<std::string>& options) {
    std::vector<std::string> args = {std::string(QX_BIN_DIR) + "/qx48dn-cli", "--data", data_dir,
                                     "radiosim"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    // The first line is the device; the radio serves from then on.
    pollfd wait{out[0], POLLIN, 0};
    char c;
    while (pid_ > 0 && poll(&wait, 1, 30000) == 1 && read(out[0], &c, 1) == 1 && c != '\n')
      device_ += c;
    close(out[0]);
    EXPECT_FALSE(device_.empty()) << "the simulated radio did not start";
  }
  ~RadioSimProcess() { End(); }
  RadioSimProcess(const RadioSimProcess&) = delete;
  RadioSimProcess& operator=(const RadioSimProcess&) = delete;

  const std::string& Device() const { return device_; }
  // Waits up to timeout_ms for the radio to end by itself, then ends it; its
  // exit status, -1 when it had to be ended.
  int Wait(int timeout_ms) {
    for (int waited = 0; pid_ > 0 && waited < timeout_ms; waited += 10) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return status_;
      }
      usleep(10000);
    }
    End();
    return -1;
  }
  // Ends the radio; its exit status.
  int End() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::string device_;
};
