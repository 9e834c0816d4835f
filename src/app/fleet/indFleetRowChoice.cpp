/*
 * Picks table rows by going through them afresh on each call; it stores no progress of its own,
 * which is read from the log.
 */
#include "app/fleet/indFleetRowChoice.h"

#include "app/fleet/indFleetLog.h"

indFleetRowChoice::indFleetRowChoice(const std::vector<dstFleetRadio>& radios) : radios_(radios) {}

bool indFleetRowChoice::BySerial() const {
  for (const dstFleetRadio& r : radios_)
    if (!r.serial.empty()) return true;
  return false;
}

const dstFleetRadio* indFleetRowChoice::Choose(const std::string& serial,
                                               const indFleetLog& log) const {
  const bool by_serial = BySerial();
  for (const dstFleetRadio& r : radios_) {
    // One serial anywhere switches the whole table to matching by serial; the log is then not
    // asked.
    if (by_serial ? r.serial == serial : !log.NameWritten(r.name)) return &r;
  }
  return nullptr;
}

bool indFleetRowChoice::AllWritten(const indFleetLog& log) const {
  for (const dstFleetRadio& r : radios_)
    if (!log.NameWritten(r.name)) return false;
  return true;
}
