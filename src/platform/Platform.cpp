/*
 * Holds one process-wide pointer for each service, which callers reach through the getters.
 * Messages, clock and clipboard start with built-in defaults, and setting null brings these back.
 * An installed object is not copied, so it must outlive its use here.
 */
#include "platform/Platform.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/ConsoleMessageBox.h"
#include "platform/ScriptedClipboard.h"
#include "platform/SystemTickClock.h"

namespace {
ConsoleMessageBox default_messages;
SystemTickClock default_clock;
ScriptedClipboard default_clipboard;
MessageBox* messages = &default_messages;
TickClock* clock_ = &default_clock;
Pacer* pacer = nullptr;
TextClipboard* clipboard = &default_clipboard;
std::string executable_name;
int configuration_exit_code = 3;
}  // namespace

MessageBox& Platform::Messages() { return *messages; }
TickClock& Platform::Clock() { return *clock_; }
TextClipboard& Platform::Clipboard() { return *clipboard; }

// Pacing has no default, so a pacer must be installed before this call; otherwise the process ends
// here with code 3, without a message box.
Pacer& Platform::Pacing() {
  if (pacer == nullptr) {
    std::fputs("No pacing installed for periodic work.\n", stderr);
    std::_Exit(3);
  }
  return *pacer;
}

const std::string& Platform::ExecutableName() { return executable_name; }

void Platform::SetMessages(MessageBox* m) { messages = m ? m : &default_messages; }
void Platform::SetClock(TickClock* c) { clock_ = c ? c : &default_clock; }
void Platform::SetPacing(Pacer* p) { pacer = p; }
void Platform::SetClipboard(TextClipboard* c) { clipboard = c ? c : &default_clipboard; }

int Platform::ConfigurationExitCode() { return configuration_exit_code; }
void Platform::SetConfigurationExitCode(int code) { configuration_exit_code = code; }

std::string Platform::RunningExecutablePath(const char* argv0) {
  char buf[4096];
  // readlink adds no terminating zero, so the string is built from the returned length; a path
  // longer than 4095 bytes would be cut.
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
}

void Platform::SetExecutablePath(const std::string& path) {
  // Either kind of slash counts: "/opt/app/tool" gives "tool", a bare name is kept whole, and a
  // path ending in a slash gives an empty name.
  auto slash = path.find_last_of("/\\");
  executable_name = slash == std::string::npos ? path : path.substr(slash + 1);
}
