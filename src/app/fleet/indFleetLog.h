#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

// The log of a fleet run: a CSV table with a heading row and one record per
// radio attempt. Each record reaches the disk whole before the run goes on,
// so a run that is killed leaves a log that reads back and resumes.
class indFleetLog {
 public:
  struct Record {
    std::string time;    // local, ISO 8601 with its offset: 2026-05-04T13:45:10+02:00
    std::string name;    // the row's name; empty for a radio no row was chosen for
    std::string serial;  // the serial text the radio reported; empty when unknown
    int32_t code = 0;    // the clone result's number; 0: written
    std::string text;    // what the result means
    std::string sha256;  // of the clone file written to the radio; empty for a failure
    bool Written() const { return code == 0 && !sha256.empty(); }
  };

  // The heading row: time, name, serial, result, text, sha256.
  static std::vector<std::string> Heading();
  // The local time in the log's form.
  static std::string LocalTime(std::time_t when);

  // Opens the log: a missing or empty file gets its heading; an existing one
  // is read back, and one that is not such a table is refused with the
  // reason (path:line: what is wrong) and left alone.
  bool Open(const std::string& path, std::string& error);
  // Appends the record (its time is now when it has none) in one write and
  // waits until it is on the disk; false with the reason when it is not.
  bool Append(Record record, std::string& error);

  const std::string& Path() const { return path_; }
  const std::vector<Record>& Records() const { return records_; }
  // True when a record says the radio of this serial (not empty) or the row
  // of this name (not empty) was written.
  bool SerialWritten(const std::string& serial) const;
  bool NameWritten(const std::string& name) const;

 private:
  bool Read(const std::string& text, std::string& error);
  bool WriteText(const std::string& text, std::string& error);

  std::string path_;
  std::vector<Record> records_;
  bool ends_with_line_end_ = true;
};
