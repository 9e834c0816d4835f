#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/fleet/indFleetObserver.h"

// A fleet run as the tool shows it: a line a record on standard output, and
// on a terminal's standard error a progress line ("waiting for the next
// radio", "car-01: writing 40 %"). It keeps what the exit status depends on.
class indFleetConsole : public indFleetObserver {
 public:
  indFleetConsole();

  void Waiting() override;
  void RadioConnected(const std::string& serial) override;
  void AlreadyWritten(const std::string& serial) override;
  void RowChanged(const Row& row) override;
  void RecordAppended(const indFleetLog::Record& record) override;
  void Ended(bool all_written, const std::string& error) override;

  // The result code of this run's last record when it is a failure.
  std::optional<int32_t> LastFailure() const { return last_failure_; }
  // True when the run ended by itself on a fault (the log or the port).
  bool EndedOnFault() const { return ended_on_fault_; }

 private:
  // Replaces the progress line (on a terminal only).
  void Progress(const std::string& text);
  void ClearProgress();

  bool terminal_;
  size_t shown_ = 0;  // the length of the progress line shown
  std::optional<int32_t> last_failure_;
  bool ended_on_fault_ = false;
};
