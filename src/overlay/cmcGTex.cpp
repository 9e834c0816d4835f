/*
 * Serves lines of named sections from one text held in memory. The first lookup loads the text;
 * FindSection then searches the sections already found and scans on only as far as the name asked
 * for. GetText and GetLines read from a section's first line through ReadLine, and a missing
 * section or line ends in NotFound. SetFileName has to come before the first lookup, because read_
 * stops a second load.
 */
#include "overlay/cmcGTex.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/FatalError.h"
#include "platform/ReadWholeFile.h"

namespace {
cmcGTex default_table;
cmcGTex* global_table = &default_table;
uint64_t loads = 0;  // of every table, so that a generation is never reused

const char* const kEndSection = "End_Of_Ovl";

// A lone '#' opens no section, although GetLines does stop at it.
bool IsHeader(const std::string& line) { return line.size() >= 2 && line[0] == '#'; }

}  // namespace

cmcGTex& cmcGTex::Global() { return *global_table; }
// Null goes back to the default table. Only the pointer is kept, so the caller's table must
// outlive its use here.
void cmcGTex::SetGlobal(cmcGTex* table) { global_table = table ? table : &default_table; }

cmcGTex::~cmcGTex() = default;

bool cmcGTex::SetFileName(const std::string& path) {
  if (has_source_) return false;
  file_name_ = path;
  has_source_ = true;
  return true;
}

std::string cmcGTex::ReadFailure() const {
  if (read_error_ == 0) return "";
  return "Cannot read the overlay '" + file_name_ + "': " + std::strerror(read_error_) + ".";
}

void cmcGTex::NotFound(const std::string& section) const {
  // An unreadable file shows up as a missing index, so the read failure is put first as the real
  // reason.
  const std::string failure = ReadFailure();
  ConfigurationError((failure.empty() ? "" : failure + "\n") + "GTEX Error !\nThe index '" +
                     section + "' was not found.");
}

void cmcGTex::RequireComplete() {
  // Looking up the end section scans as far as that section or the end of the text, so a cut-off
  // file is noticed here.
  if (HasSection(kEndSection)) return;
  const std::string failure = ReadFailure();
  ConfigurationError(!failure.empty() ? failure
                                      : "The overlay '" + file_name_ +
                                            "' is incomplete: it ends "
                                            "before its last section '#" +
                                            kEndSection + "'.");
}

uint64_t cmcGTex::Generation() {
  ReadIfNeeded();
  return generation_;
}

// A file that cannot be read has no sections, so that every lookup fails.
void cmcGTex::ReadIfNeeded() {
  if (read_) return;
  read_ = true;
  // Counting starts at 1, which leaves 0 for a table not yet read.
  generation_ = ++loads;
  if (has_source_ && !ReadWholeFile(file_name_, text_)) {
    // Saved at once, before a later call can change errno.
    read_error_ = errno;
    text_.clear();
  }
  if (text_.empty()) scan_unfinished_ = false;
}

// What a text-mode read with the line buffer gives: at most 8191 characters,
// up to and including a line feed; a CR before the line feed is part of the
// line end.
bool cmcGTex::ReadLine(size_t& offset, std::string& line) const {
  if (offset >= text_.size()) return false;
  const size_t limit = std::min(text_.size(), offset + kLineBuffer - 1);
  const size_t end = std::min(text_.find('\n', offset), limit);
  // Without a line feed inside the limit the line is a piece, and the next read continues it. A
  // line of exactly 8191 characters is therefore followed by an empty one, made of its line feed
  // alone.
  const bool line_feed = end < limit;
  line.assign(text_, offset, end - offset);
  offset = line_feed ? end + 1 : end;
  if (line_feed && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool cmcGTex::ScanStep() {
  std::string line;
  if (!ReadLine(scan_position_, line)) {
    scan_unfinished_ = false;
    return false;
  }
  if (!IsHeader(line)) return false;
  std::string name = line.substr(1);
  sections_.push_back(Section{name, scan_position_, 0, scan_position_});
  if (name == kEndSection) scan_unfinished_ = false;
  return true;
}

// Of two sections with the same name, the first in the file is found.
cmcGTex::Section* cmcGTex::FindSection(const std::string& name) {
  ReadIfNeeded();
  int hops = 0;
  for (auto it = sections_.begin(); it != sections_.end(); ++it, ++hops) {
    if (it->name != name) continue;
    // Moving a distant section to the front shortens later searches for it. splice relinks the
    // node without copying, so pointers to sections stay valid.
    if (hops > 10) sections_.splice(sections_.begin(), sections_, it);
    return &*it;
  }
  while (scan_unfinished_) {
    if (ScanStep() && sections_.back().name == name) return &sections_.back();
  }
  return nullptr;
}

std::string cmcGTex::GetText(const std::string& section, int32_t n) {
  Section* s = FindSection(section);
  if (s == nullptr || n < 0) NotFound(section);
  int32_t k = 0;
  size_t offset = s->line0;
  if (s->memo_index <= n) {
    k = s->memo_index;
    offset = s->memo_offset;
  }
  std::string line;
  for (; k <= n; ++k)
    if (!ReadLine(offset, line)) NotFound(section);
  s->memo_index = n + 1;
  s->memo_offset = offset;
  return line;
}

std::vector<std::string> cmcGTex::GetLines(const std::string& section) {
  const Section* s = FindSection(section);
  if (s == nullptr) NotFound(section);
  std::vector<std::string> lines;
  size_t offset = s->line0;
  for (;;) {
    std::string line;
    // A section has to be closed by a line starting with '#'; reaching the end of the text first
    // is fatal.
    if (!ReadLine(offset, line)) NotFound(section);
    if (!line.empty() && line[0] == '#') return lines;
    lines.push_back(std::move(line));
  }
}

std::string cmcGTex::GetAllText(const std::string& section) {
  std::string all;
  for (const std::string& line : GetLines(section)) {
    all += '\n';
    all += line;
  }
  return all;
}
