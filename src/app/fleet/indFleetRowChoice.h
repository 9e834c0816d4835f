#pragma once
#include <string>
#include <vector>

#include "app/fleet/dstFleetRadio.h"

class indFleetLog;

// Which row of a fleet table a radio that answered gets. A table with serials
// gives each radio its own row; one without gives the radios the rows in
// table order, each row once.
class indFleetRowChoice {
 public:
  // The radios must outlive the choice; they may change between choices.
  explicit indFleetRowChoice(const std::vector<dstFleetRadio>& radios);

  // True when the table names the radios by serial.
  bool BySerial() const;
  // The row for the radio with this serial text: by serial, the row that
  // holds it; else the first row the log does not hold as written. Null when
  // there is none (by serial: the radio is not in the table).
  const dstFleetRadio* Choose(const std::string& serial, const indFleetLog& log) const;
  // True when the log holds every row as written.
  bool AllWritten(const indFleetLog& log) const;

 private:
  const std::vector<dstFleetRadio>& radios_;
};
