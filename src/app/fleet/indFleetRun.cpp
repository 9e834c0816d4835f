/*
 * Runs the fleet as a chain of steps driven by a ticker. Poll asks for a radio, Identified judges
 * the answer, and Serve either starts the write of a table row or reads the radio's image, which
 * ReadDone merges and hands to Write. WriteDone logs the result and goes back to waiting. The
 * clone commands run on between ticks, so each step starts one and leaves, and Tick calls the next
 * step when the command is done. A log record that cannot be appended ends the run from within
 * Log.
 */
#include "app/fleet/indFleetRun.h"

#include <QCryptographicHash>
#include <QFile>

#include "app/clone/indCloneBackups.h"
#include "app/fleet/indFleetLog.h"
#include "app/indMain.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"

namespace {

// How often a transfer going on is looked at.
constexpr int32_t kCheckMs = 10;

// The serial text without the blanks and NULs that pad it.
std::string Trimmed(std::string serial) {
  while (!serial.empty() && (serial.back() == ' ' || serial.back() == '\0')) serial.pop_back();
  // Only the end is trimmed. The trimmed form is what the log, the table and present_ are compared
  // with, while the expected serial is set from the untrimmed text.
  return serial;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A radio answered, but not as one this run may program.
bool IsRefusal(CloneResult code) {
  return code == CloneResult::Model || code == CloneResult::MapRev;
}

// Gives an empty string when the file cannot be read; a record without a hash does not count as
// written, even with result 0.
std::string Sha256Of(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return "";
  QCryptographicHash hash(QCryptographicHash::Sha256);
  if (!hash.addData(&file)) return "";
  return hash.result().toHex().toStdString();
}

}  // namespace

indFleetRun::indFleetRun(indMain& main, indFleetLog& log, indCloneBackups& backups,
                         indFleetObserver& observer)
    : main_(main), log_(log), observer_(observer), commands_(main, manager_) {
  manager_.SetView(this);
  manager_.SetErrorsShown(false);
  commands_.SetMessagesShown(false);
  commands_.SetBackups(&backups);
  ticker_.SetCallback([this](cmcTask&) { Tick(); });
}

// choice_ refers to radios_, so it sees the new rows at once. The check follows Begin because
// Begin resets the outcome; a table already logged in full ends here, before a radio is polled.
void indFleetRun::StartWrite(std::vector<dstFleetRadio> radios) {
  radios_ = std::move(radios);
  merge_ = nullptr;
  Begin();
  if (choice_.AllWritten(log_)) Finish(true);
}

void indFleetRun::StartUpdate(Merge merge) {
  radios_.clear();
  merge_ = std::move(merge);
  Begin();
}

void indFleetRun::Begin() {
  stopping_ = false;
  all_written_ = false;
  port_failed_ = false;
  present_.reset();
  Wait();
}

// Only a waiting run ends here. During a command the flag stays set until Identified, ReadDone or
// WriteDone sees it and ends the run.
void indFleetRun::Stop() {
  stopping_ = true;
  if (step_ == Step::Waiting) return Finish(false);
  if (cancel_) cancel_();
}

void indFleetRun::Wait() {
  step_ = Step::Waiting;
  waiting_told_ = false;
  ticker_.SetInterval(poll_ms_);
}

// The state is set before the observer is told, so IsRunning and AllWritten already give the final
// answer inside Ended.
void indFleetRun::Finish(bool all_written, const std::string& error) {
  step_ = Step::Ended;
  all_written_ = all_written;
  ticker_.SetInterval(-1);
  observer_.Ended(all_written, error);
}

void indFleetRun::Tick() {
  if (commands_.IsRunning() || manager_.IsBusy()) return;
  switch (step_) {
    case Step::Waiting:
      return stopping_ ? Finish(false) : Poll();
    case Step::Identifying:
      return Identified();
    case Step::Reading:
      return ReadDone();
    case Step::Writing:
      return WriteDone();
    case Step::Ended:
      return;
  }
}

void indFleetRun::Poll() {
  step_ = Step::Identifying;
  polled_ms_ = Platform::Clock().Milliseconds();
  ticker_.SetInterval(kCheckMs);
  commands_.CloneInfo();
}

void indFleetRun::Identified() {
  const CloneResult code = commands_.LastCode();
  if (stopping_) return Finish(false);
  // Waiting is set as the default before the answer is judged: Serve can return without starting a
  // transfer, and when it does start one it sets its own step and interval.
  step_ = Step::Waiting;
  // A poll that waited out the driver's time-out has used up its interval.
  const uint32_t spent = Platform::Clock().Milliseconds() - polled_ms_;
  // With an interval of 1000 ms, a poll that took 300 ms leaves 700 to wait, and one that took
  // 1500 ms leaves none.
  ticker_.SetInterval(
      spent >= static_cast<uint32_t>(poll_ms_) ? 0 : poll_ms_ - static_cast<int32_t>(spent));
  if (code == CloneResult::Ok) return Serve(Trimmed(commands_.RadioSerial()));
  // A missing port is an adapter being changed; any other fault of the
  // port stays until the user mends it.
  if (code == CloneResult::Port &&
      manager_.LastPortFailure() != SerialDevice::Failure::NotPresent) {
    port_failed_ = true;
    return Finish(false, FailureText(code));
  }
  if (IsRefusal(code)) {
    // The block of another model is not taken: its serial is not known.
    const std::string serial = code == CloneResult::Model ? "" : Trimmed(commands_.RadioSerial());
    // An empty present_ differs from an empty serial, so a radio of unknown serial is refused and
    // logged once, then passed over while the same answer keeps coming.
    if (present_ == serial) return;
    present_ = serial;
    row_ = {0, "", serial, indFleetObserver::State::Failed, 0, ""};
    return Refuse(serial, code, FailureText(code));
  }
  // No radio on the line (or none that answers whole): the one before has gone.
  present_.reset();
  if (!waiting_told_) observer_.Waiting();
  waiting_told_ = true;
}

void indFleetRun::Serve(const std::string& serial) {
  if (present_ == serial) return;
  // Set before the outcome is known, so a radio that fails is not tried again while it stays
  // connected.
  present_ = serial;
  waiting_told_ = false;
  observer_.RadioConnected(serial);
  if (log_.SerialWritten(serial)) return observer_.AlreadyWritten(serial);
  // A radio swapped in after this identification is not served this radio's row.
  commands_.SetExpectedSerial(commands_.RadioSerial());
  if (merge_) {
    row_ = {0, "", serial, indFleetObserver::State::Reading, 0, ""};
    observer_.RowChanged(row_);
    step_ = Step::Reading;
    ticker_.SetInterval(kCheckMs);
    // The image is copied into read_ when the command delivers it; ReadDone picks it up on a later
    // tick.
    return commands_.ReadToCompare([this](const cmcEeprom& image) { read_.Assign(image); });
  }
  const dstFleetRadio* radio = choice_.Choose(serial, log_);
  if (!radio) {
    row_ = {0, "", serial, indFleetObserver::State::Failed, 0, ""};
    return Refuse(serial, CloneResult::Cancel, "not in the table: not written");
  }
  row_ = {radio->line, radio->name, serial, indFleetObserver::State::Writing, 0, ""};
  Write(radio->image);
}

// Logs under the name in row_, so the callers that begin a new radio fill row_ first.
void indFleetRun::Refuse(const std::string& serial, CloneResult code, const std::string& text) {
  Change(indFleetObserver::State::Failed, 0, text);
  Log({"", row_.name, serial, static_cast<int32_t>(code), text, ""});
}

void indFleetRun::Write(const cmcEeprom& image) {
  main_.Radio.CurrentImage.Assign(image);
  Change(indFleetObserver::State::Writing);
  step_ = Step::Writing;
  ticker_.SetInterval(kCheckMs);
  commands_.CloneWrite();
}

void indFleetRun::ReadDone() {
  const CloneResult code = commands_.LastCode();
  if (code != CloneResult::Ok) {
    Refuse(row_.serial, code,
           code == CloneResult::Cancel ? "stopped before writing" : FailureText(code));
    return stopping_ ? Finish(false) : Wait();
  }
  std::string why;
  const std::optional<cmcEeprom> merged = merge_(read_, why);
  if (!merged) {
    Refuse(row_.serial, CloneResult::Cancel, why);
    // Refuse may have ended the run over the log; Wait would set it polling again.
    if (step_ != Step::Ended) Wait();
    return;
  }
  Write(*merged);
}

void indFleetRun::WriteDone() {
  const CloneResult code = commands_.LastCode();
  if (code == CloneResult::Ok) {
    const std::string sha256 = Sha256Of(commands_.LastBackup());
    Change(indFleetObserver::State::Written);
    Log({"", row_.name, row_.serial, 0, verify_ ? "written and verified" : "written", sha256});
  } else {
    Refuse(row_.serial, code,
           code == CloneResult::Cancel
               ? "not written: the consistency check warns or the backup could not be saved"
               : FailureText(code));
  }
  if (step_ == Step::Ended) return;
  // Looked at before the stop flag, so a run stopped during the write of its last row still ends
  // as all written.
  if (!merge_ && choice_.AllWritten(log_)) return Finish(true);
  if (stopping_) return Finish(false);
  Wait();
}

void indFleetRun::Log(indFleetLog::Record record) {
  std::string error;
  if (!log_.Append(std::move(record), error)) return Finish(false, error);
  // The record was moved into the log, and its time was filled in there, so the observer gets the
  // log's copy.
  observer_.RecordAppended(log_.Records().back());
}

std::string indFleetRun::FailureText(CloneResult code) const {
  const std::string text = FirstLine(manager_.LastErrorText());
  return text.empty() ? CloneResultName(code) : text;
}

void indFleetRun::Change(indFleetObserver::State state, int32_t percent,
                         const std::string& reason) {
  row_.state = state;
  row_.percent = percent;
  row_.reason = reason;
  observer_.RowChanged(row_);
}

// A stop that came before there was anything to cancel takes effect here, as soon as the cancel
// function is handed over. For a write, each phase starts again at 0 percent.
void indFleetRun::ShowProgress(bool writing, std::function<void()> cancel) {
  cancel_ = std::move(cancel);
  if (stopping_ && cancel_) return cancel_();
  if (step_ == Step::Writing)
    Change(writing ? indFleetObserver::State::Writing : indFleetObserver::State::Verifying);
}

// The observer hears of whole percents only: with 200 frames expected, frames 32 and 33 both give
// 16, so the second makes no call. A failed row is left alone, or its reason would be cleared.
void indFleetRun::ShowProgressFrames(int32_t frames, int32_t expected) {
  if (expected <= 0 || row_.state == indFleetObserver::State::Failed) return;
  const int32_t percent = frames * 100 / expected;
  if (percent != row_.percent) Change(row_.state, percent);
}
