/*
 * Shows a run in two streams: records go to standard output to stay, while one progress line on
 * standard error is overwritten again and again. Progress remembers the length of that line in
 * shown_, and RecordAppended and Ended clear it before they print, so that their text does not run
 * into it. Those two also keep the last failure and the fault for the exit status.
 */
#include "app/cli/indFleetConsole.h"

#include <unistd.h>

#include <cstdio>

namespace {

const char* StateText(indFleetObserver::State state) {
  switch (state) {
    case indFleetObserver::State::Waiting:
      return "waiting";
    case indFleetObserver::State::Reading:
      return "reading";
    case indFleetObserver::State::Writing:
      return "writing";
    case indFleetObserver::State::Verifying:
      return "verifying";
    case indFleetObserver::State::Written:
      return "written";
    case indFleetObserver::State::Failed:
      return "failed";
  }
  // Reached only by a value that none of the cases names.
  return "";
}

// The row's name, or (updating) the radio's serial.
std::string Label(const std::string& name, const std::string& serial) {
  return name.empty() ? serial : name;
}

}  // namespace

// Standard error is tested because the progress goes there; it still shows when the records are
// redirected.
indFleetConsole::indFleetConsole() : terminal_(isatty(STDERR_FILENO) == 1) {}

void indFleetConsole::Waiting() { Progress("waiting for the next radio"); }

void indFleetConsole::RadioConnected(const std::string& serial) {
  Progress(serial + ": connected");
}

void indFleetConsole::AlreadyWritten(const std::string& serial) {
  Progress(serial + ": written before, not written again; waiting for the next radio");
}

void indFleetConsole::RowChanged(const Row& row) {
  const bool moving =
      row.state == State::Reading || row.state == State::Writing || row.state == State::Verifying;
  std::string text = Label(row.name, row.serial) + ": " + StateText(row.state);
  if (moving) text += " " + std::to_string(row.percent) + " %";
  Progress(text);
}

void indFleetConsole::RecordAppended(const indFleetLog::Record& record) {
  ClearProgress();
  const std::string serial = record.serial.empty() ? "" : " (" + record.serial + ")";
  std::printf("%s%s: %s\n", record.name.empty() ? "radio" : record.name.c_str(), serial.c_str(),
              record.text.c_str());
  // Into a pipe or a file the output is buffered; the flush lets each record out at once.
  std::fflush(stdout);
  // A written radio wipes out an earlier failure, so only the last record counts.
  if (record.Written())
    last_failure_.reset();
  else
    last_failure_ = record.code;
}

void indFleetConsole::Ended(bool, const std::string& error) {
  ClearProgress();
  if (error.empty()) return;
  ended_on_fault_ = true;
  std::fprintf(stderr, "qx48dn-cli: %s\n", error.c_str());
}

void indFleetConsole::Progress(const std::string& text) {
  if (!terminal_) return;
  // Blanks cover what is left of a longer line before.
  const size_t width = text.size() < shown_ ? shown_ : text.size();
  // When "car-01: writing 40 %" (20 characters) follows "waiting for the next radio" (26), the
  // width is 26 and six blanks wipe out the rest.
  std::fprintf(stderr, "\r%-*s", static_cast<int>(width), text.c_str());
  std::fflush(stderr);
  shown_ = text.size();
}

void indFleetConsole::ClearProgress() {
  if (!terminal_ || shown_ == 0) return;
  // The second return puts the cursor at the start of the blanked line, ready for other text.
  std::fprintf(stderr, "\r%*s\r", static_cast<int>(shown_), "");
  std::fflush(stderr);
  shown_ = 0;
}
