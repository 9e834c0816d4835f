/*
 * Keeps a CSV log on disk and the same records in memory. Open must succeed before Append, as it
 * sets the path, loads the records and notes whether the last line is ended. Append writes to the
 * file first and adds to memory only after that succeeded, so SerialWritten and NameWritten, which
 * look only at memory, do not count a record whose write failed.
 */
#include "app/fleet/indFleetLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/exchange/cmcCsv.h"
#include "platform/ReadWholeFile.h"

namespace {

// Matches the number of columns in Heading and the fields Append writes.
constexpr size_t kFields = 6;

std::string Failure(const std::string& what) { return what + ": " + std::strerror(errno); }

bool IsCode(const std::string& field) {
  // At most three digits keeps the value within 999, so the std::stoi in Read can neither throw
  // nor overflow.
  if (field.empty() || field.size() > 3) return false;
  for (char c : field)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::vector<std::string> indFleetLog::Heading() {
  return {"time", "name", "serial", "result", "text", "sha256"};
}

std::string indFleetLog::LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
  // strftime gives the offset as +0200; ISO 8601's extended form has +02:00.
  std::string stamp(text);
  // The offset ends the text, so the colon goes before its last two digits: +0200 becomes +02:00.
  stamp.insert(stamp.size() - 2, ":");
  return stamp;
}

bool indFleetLog::Open(const std::string& path, std::string& error) {
  path_ = path;
  records_.clear();
  // A pipe or a device would block the read or take the records away.
  struct stat info {};
  // A path that stat cannot find goes on to the read below, which accepts it as a new log.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    return false;
  }
  std::string text;
  // A missing file leaves text empty and is then handled like an existing empty one: the heading
  // is written as its first line.
  if (!ReadWholeFile(path, text) && errno != ENOENT) {
    error = Failure(path);
    return false;
  }
  if (!text.empty()) return Read(text, error);
  ends_with_line_end_ = true;
  return WriteText(cmcCsv::Write({Heading()}), error);
}

bool indFleetLog::Read(const std::string& text, std::string& error) {
  const cmcCsv::Table table = cmcCsv::Read(text, ',');
  const auto refuse = [&](int32_t line, const std::string& what) {
    error = path_ + ":" + std::to_string(line) + ": " + what;
    // One bad row refuses the whole log, and the records read before it are dropped.
    records_.clear();
    return false;
  };
  if (table.problem != cmcCsv::Problem::None)
    return refuse(table.problem_line, "a quoted field is not closed as CSV closes it");
  // The heading must match in full, names and order, so that another CSV file is not taken for a
  // log and appended to.
  if (table.records.empty() || table.records[0].fields != Heading())
    return refuse(1, "not a fleet log: its first row is not time,name,serial,result,text,sha256");
  for (size_t i = 1; i < table.records.size(); ++i) {
    const cmcCsv::Record& row = table.records[i];
    if (row.fields.size() != kFields) return refuse(row.line, "a record has not 6 fields");
    if (!IsCode(row.fields[3])) return refuse(row.line, "the result is not a number");
    records_.push_back({row.fields[0], row.fields[1], row.fields[2], std::stoi(row.fields[3]),
                        row.fields[4], row.fields[5]});
  }
  // Open calls this only with a text that is not empty, which back() needs.
  ends_with_line_end_ = text.back() == '\n' || text.back() == '\r';
  return true;
}

bool indFleetLog::Append(Record record, std::string& error) {
  if (record.time.empty()) record.time = LocalTime(std::time(nullptr));
  std::string line = cmcCsv::Write({{record.time, record.name, record.serial,
                                     std::to_string(record.code), record.text, record.sha256}});
  // A log saved by an editor may lack its last line end; the record starts a line of its own.
  if (!ends_with_line_end_) line.insert(0, "\r\n");
  // On failure the records and the line end flag stay as they were.
  if (!WriteText(line, error)) return false;
  ends_with_line_end_ = true;
  records_.push_back(std::move(record));
  return true;
}

bool indFleetLog::WriteText(const std::string& text, std::string& error) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Failure(path_);
    return false;
  }
  // One write with O_APPEND: a record is in the file whole or not at all; a
  // part that a full disk took is cut off again.
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  const ssize_t written = ::write(fd, text.data(), text.size());
  bool ok = written == static_cast<ssize_t>(text.size());
  if (!ok) {
    error = written < 0 ? Failure(path_) : path_ + ": the disk took only part of a record";
    // With 100 bytes before and 40 of 90 written, the file is cut back to 100. The cut needs the
    // size from fstat, so it is left out when that failed.
    if (written > 0 && sized && ::ftruncate(fd, before.st_size) != 0)
      error += "; the part written could not be cut off";
  }
  // Success is reported only after the system has been told to put the data on the disk.
  if (ok && ::fsync(fd) != 0) {
    error = Failure(path_);
    ok = false;
  }
  // The descriptor is closed on every path, but a close error is reported only when no earlier one
  // would be overwritten.
  if (::close(fd) != 0 && ok) {
    error = Failure(path_);
    ok = false;
  }
  return ok;
}

bool indFleetLog::SerialWritten(const std::string& serial) const {
  // Without this, a radio with no serial would match any written record that has none either.
  if (serial.empty()) return false;
  for (const Record& r : records_)
    if (r.Written() && r.serial == serial) return true;
  return false;
}

bool indFleetLog::NameWritten(const std::string& name) const {
  if (name.empty()) return false;
  for (const Record& r : records_)
    if (r.Written() && r.name == name) return true;
  return false;
}
