#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

// The overlay text table: line n of a named section of the overlay file.
// The file is read once, at the first lookup; its sections are found by a
// lazy scan of that text. Every failure is fatal.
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
  // The lines of the section up to the next header: up to the first line
  // from 0 that starts with '#'.
  std::vector<std::string> GetLines(const std::string& section);
  // Every line of the section up to the next header, each preceded by a line feed.
  std::string GetAllText(const std::string& section);
  // Whether the file has the section; never fatal.
  bool HasSection(const std::string& section) { return FindSection(section) != nullptr; }
  // Ends the program unless the file can be read whole and ends with its
  // End_Of_Ovl section, so that a cut-off overlay stops before any command.
  void RequireComplete();
  // The number of this table's load of its text, which no other load of any
  // table in the run shares: what is derived from the text can be kept under
  // it and the table's address. Reads the file when it has not been read.
  uint64_t Generation();

  // The table that the program's texts come from.
  static cmcGTex& Global();
  static void SetGlobal(cmcGTex* table);

  static constexpr int kLineBuffer = 8192;

 private:
  struct Section {
    std::string name;
    size_t line0;
    int32_t memo_index;  // the line after the last one read
    size_t memo_offset;
  };

  void ReadIfNeeded();
  bool ScanStep();  // true when it appended a section
  Section* FindSection(const std::string& name);
  // The line that starts at offset, which moves past its line end; false at
  // the end of the text.
  bool ReadLine(size_t& offset, std::string& line) const;
  [[noreturn]] void NotFound(const std::string& section) const;
  // The file and the system's reason when it could not be read, else empty.
  std::string ReadFailure() const;

  std::string file_name_;
  bool has_source_ = false;
  bool read_ = false;
  uint64_t generation_ = 0;
  int read_error_ = 0;  // errno of the failed read
  std::string text_;    // the whole file
  size_t scan_position_ = 0;
  bool scan_unfinished_ = true;
  std::list<Section> sections_;
};
