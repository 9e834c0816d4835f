#include "overlay/cmcGTex.h"

#include "platform/FatalError.h"

namespace {
cmcGTex default_table;
cmcGTex* global_table = &default_table;

bool IsHeader(const std::string& line) { return line.size() >= 2 && line[0] == '#'; }
}  // namespace

cmcGTex& cmcGTex::Global() { return *global_table; }
void cmcGTex::SetGlobal(cmcGTex* table) { global_table = table ? table : &default_table; }

cmcGTex::~cmcGTex() {
  if (file_) std::fclose(file_);
}

bool cmcGTex::SetFileName(const std::string& path) {
  if (has_source_) return false;
  file_name_ = path;
  has_source_ = true;
  return true;
}

void cmcGTex::NotFound(const std::string& section) const {
  ConfigurationError("GTEX Error !\nThe index '" + section + "' was not found.");
}

void cmcGTex::OpenIfNeeded() {
  if (file_ || !scan_unfinished_) return;
  file_ = has_source_ ? std::fopen(file_name_.c_str(), "rb") : nullptr;
  position_ = 0;
  if (!file_) scan_unfinished_ = false;
}

// Reads what a text-mode read with the line buffer would give: at most 8191
// characters, up to and including a line feed; a CR before the line feed is
// part of the line end.
bool cmcGTex::ReadRaw(std::string& line) {
  line.clear();
  int c;
  while (line.size() < kLineBuffer - 1 && (c = std::fgetc(file_)) != EOF) {
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (line.empty()) return false;
  if (line.back() == '\n') {
    line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return true;
}

bool cmcGTex::ScanStep() {
  if (std::fseek(file_, scan_position_, SEEK_SET) != 0) {
    scan_unfinished_ = false;
    return false;
  }
  std::string line;
  if (!ReadRaw(line)) {
    scan_unfinished_ = false;
    return false;
  }
  scan_position_ = std::ftell(file_);
  if (!IsHeader(line)) return false;
  std::string name = line.substr(1);
  sections_.push_back(Section{name, scan_position_, 0, scan_position_});
  if (name == "End_Of_Ovl") scan_unfinished_ = false;
  return true;
}

cmcGTex::Section* cmcGTex::FindSection(const std::string& name) {
  OpenIfNeeded();
  int hops = 0;
  for (auto it = sections_.begin(); it != sections_.end(); ++it, ++hops) {
    if (it->name != name) continue;
    if (hops > 10) sections_.splice(sections_.begin(), sections_, it);
    return &*it;
  }
  while (scan_unfinished_) {
    if (ScanStep() && sections_.back().name == name) return &sections_.back();
  }
  return nullptr;
}

bool cmcGTex::ReadCached(std::string& line) {
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->offset != position_) continue;
    line = it->text;
    position_ += it->bytes;
    std::fseek(file_, position_, SEEK_SET);
    cache_.splice(cache_.begin(), cache_, it);
    return true;
  }
  if (static_cast<int>(cache_.size()) >= kCacheSize) cache_.pop_back();
  const long before = position_;
  if (!ReadRaw(line)) return false;
  position_ = std::ftell(file_);
  cache_.push_front(CachedLine{before, position_ - before, line});
  return true;
}

std::string cmcGTex::GetText(const std::string& section, int32_t n) {
  Section* s = FindSection(section);
  if (s == nullptr || n < 0) NotFound(section);
  int32_t k = 0;
  long start = s->line0;
  if (s->memo_index <= n) {
    k = s->memo_index;
    start = s->memo_offset;
  }
  if (std::fseek(file_, start, SEEK_SET) != 0) NotFound(section);
  position_ = start;
  std::string line;
  for (; k <= n; ++k)
    if (!ReadCached(line)) NotFound(section);
  s->memo_index = n + 1;
  s->memo_offset = position_;
  return line;
}

std::string cmcGTex::GetAllText(const std::string& section) {
  std::string all;
  for (int32_t n = 0;; ++n) {
    std::string line = GetText(section, n);
    if (!line.empty() && line[0] == '#') break;
    all += '\n';
    all += line;
  }
  return all;
}
