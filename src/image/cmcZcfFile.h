#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "image/FileErrorCode.h"
#include "image/cmcEeprom.h"
#include "platform/ReplaceFile.h"

// Reads and writes a memory image as a clone file: a header line with the
// model's identification, comment lines beginning with '#', and data lines of
// hexadecimal text. Write and Read return the result code (FileErrorCode) and
// show nothing: the file handling of the application reports a failure.
class cmcZcfFile {
 public:
  // An inclusive range of image addresses to write.
  struct Range {
    int32_t first;
    int32_t last;
  };
  // Called with the map revision read before the first data line; true accepts it.
  using MapRevisionTest = std::function<bool(int32_t)>;

  cmcZcfFile() = default;
  cmcZcfFile(const cmcZcfFile&) = delete;
  cmcZcfFile& operator=(const cmcZcfFile&) = delete;

  // The image is borrowed, not owned; until it is set, an empty image is used.
  void SetImage(cmcEeprom& image) { image_ = &image; }
  void SetModelCode(int32_t code) { model_code_ = code; }
  void SetModelWord(int32_t word) { model_word_ = word; }
  void SetComment(const std::string& comment) { comment_ = comment; }
  // Values outside 1 to 255 are ignored.
  void SetBytesPerLine(int32_t bytes);
  void SetMapRevision(int32_t revision) { map_revision_ = revision; }
  void SetMapRevisionTest(MapRevisionTest test) { map_revision_test_ = std::move(test); }

  // The revision to write, or after Read the last one found in the file.
  int32_t MapRevision() const { return map_revision_; }
  // The system's error number behind the last FE_FileOpen or FE_FileAccess;
  // 0 after success and after a fault in the file's content.
  int SystemError() const { return system_error_; }

  // Writes the ranges up to the first one that is reversed or leaves the
  // image. The file is replaced only once it is complete: on failure the
  // previous file stays as it was.
  int32_t Write(const std::string& path, const std::vector<Range>& ranges);
  // The result code of a save that ReplaceFile did: FE_FileOpen when the file
  // could not be created or may not be replaced, FE_FileAccess when writing
  // it failed.
  static int32_t SaveResult(FileReplacement replaced);
  // Reads the file into the image; on failure the image keeps its bytes.
  // Anything but a regular file is refused (FE_FileOpen) without waiting.
  int32_t Read(const std::string& path);

  // Lines are read through a buffer of this many characters, so a longer line
  // arrives in pieces of one less.
  static constexpr int32_t kLineBuffer = 768;

 private:
  std::string Compose(const std::vector<Range>& ranges) const;
  void ComposeRange(const Range& range, std::string& out) const;
  std::string ExpectedHeader() const;
  int32_t CheckHeader(const std::string& line) const;
  int32_t ReadLines(std::string_view text);
  int32_t ReadDataLine(std::string_view line);
  void ReadComment(const std::string& line);
  bool FullyCovered() const;

  cmcEeprom no_image_;
  cmcEeprom* image_ = &no_image_;
  int32_t model_code_ = 0;
  int32_t model_word_ = 0;
  std::string comment_;
  int32_t bytes_per_line_ = 16;
  int32_t map_revision_ = -1;
  std::vector<uint8_t> coverage_;  // bit (a mod 8) of byte (a div 8) per address a
  MapRevisionTest map_revision_test_;
  int system_error_ = 0;
};
