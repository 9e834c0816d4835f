#pragma once
#include <cstdint>
#include <cstdio>
#include <list>
#include <string>

// The overlay text table: line n of a named section of the overlay file.
// Sections are found by a lazy scan of the file; recently read lines are cached.
// Every failure is fatal.
class cmcGTex {
 public:
  cmcGTex() = default;
  ~cmcGTex();
  cmcGTex(const cmcGTex&) = delete;
  cmcGTex& operator=(const cmcGTex&) = delete;

  // Sets the source once; later calls return false and change nothing.
  bool SetFileName(const std::string& path);
  // Line n (from 0) of the section, without its line end. Lines past the end of
  // the section are the lines that follow it in the file.
  std::string GetText(const std::string& section, int32_t n);
  // Every line of the section up to the next header, each preceded by a line feed.
  std::string GetAllText(const std::string& section);
  // Whether the file has the section; never fatal.
  bool HasSection(const std::string& section) { return FindSection(section) != nullptr; }

  // The table that the program's texts come from.
  static cmcGTex& Global();
  static void SetGlobal(cmcGTex* table);

  static constexpr int kCacheSize = 64;
  static constexpr int kLineBuffer = 8192;

 private:
  struct Section {
    std::string name;
    long line0;
    int32_t memo_index;  // the line after the last one read
    long memo_offset;
  };
  struct CachedLine {
    long offset;
    long bytes;  // line end included
    std::string text;
  };

  void OpenIfNeeded();
  bool ScanStep();  // true when it appended a section
  Section* FindSection(const std::string& name);
  bool ReadRaw(std::string& line);  // one line at the file position
  bool ReadCached(std::string& line);
  [[noreturn]] void NotFound(const std::string& section) const;

  std::string file_name_;
  bool has_source_ = false;
  std::FILE* file_ = nullptr;
  long position_ = 0;
  long scan_position_ = 0;
  bool scan_unfinished_ = true;
  std::list<Section> sections_;
  std::list<CachedLine> cache_;  // most recently used first
};
