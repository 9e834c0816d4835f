#pragma once
#include <cstdint>
#include <string>

#include "app/fleet/indFleetLog.h"

// What a fleet run tells its user, the tool's terminal or the window.
class indFleetObserver {
 public:
  enum class State { Waiting, Reading, Writing, Verifying, Written, Failed };
  // A row (or, updating, a radio) and how far it has come.
  struct Row {
    int32_t line = 0;    // the table's line; 0 when updating
    std::string name;    // empty when updating
    std::string serial;  // the serial text of the radio being served
    State state = State::Waiting;
    int32_t percent = 0;  // of the transfer going on
    std::string reason;   // why it failed
  };

  virtual ~indFleetObserver() = default;
  // No radio answers: waiting for the next one.
  virtual void Waiting() = 0;
  virtual void RadioConnected(const std::string& serial) = 0;
  // The radio is logged as written: it is not written again.
  virtual void AlreadyWritten(const std::string& serial) = 0;
  virtual void RowChanged(const Row& row) = 0;
  virtual void RecordAppended(const indFleetLog::Record& record) = 0;
  // The run has ended: every row written, or stopped (error: what ended it by
  // itself, a log that could not be written or a port that cannot be used).
  virtual void Ended(bool all_written, const std::string& error) = 0;
};
