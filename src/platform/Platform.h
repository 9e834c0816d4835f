#pragma once
#include <string>

class MessageBox;
class TickClock;
class Pacer;
class TextClipboard;

// The services of the machine that model code reaches: message boxes, the tick
// clock, the main thread's pacing and the executable's name. Start-up installs
// the real ones, tests the scripted ones. Nothing here is owned.
class Platform {
 public:
  static MessageBox& Messages();
  static TickClock& Clock();
  static Pacer& Pacing();
  static TextClipboard& Clipboard();
  // The running executable's file name without its folder; may be empty.
  static const std::string& ExecutableName();

  static void SetMessages(MessageBox* messages);
  static void SetClock(TickClock* clock);
  static void SetPacing(Pacer* pacer);
  static void SetClipboard(TextClipboard* clipboard);
  // Takes the executable's path and keeps its file name.
  static void SetExecutablePath(const std::string& path);
  // The path of the running executable, for the data files beside it; argv0
  // where the system does not tell.
  static std::string RunningExecutablePath(const char* argv0);
  // The exit code of an inconsistent overlay or data folder: 3, as every
  // fatal error, unless the program names its own.
  static int ConfigurationExitCode();
  static void SetConfigurationExitCode(int code);
};
