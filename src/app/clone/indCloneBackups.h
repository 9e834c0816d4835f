#pragma once
#include <cstdint>
#include <ctime>
#include <string>

class cmcEeprom;

// Keeps a copy of every image read from a radio and of every image about to
// be written to one, in a folder of clone files named by date and time, the
// radio's serial text and "read" or "write"; the newest 200 stay.
class indCloneBackups {
 public:
  static constexpr int32_t kKept = 200;

  explicit indCloneBackups(std::string folder) : folder_(std::move(folder)) {}
  // The user's data location of the application, and "backups" in it.
  static std::string DefaultFolder();
  const std::string& Folder() const { return folder_; }

  // Saves the image as File Save does (a failure is reported, with what it
  // means for the read or the write) and removes the oldest backups beyond
  // 200; the path written, or empty on failure.
  // serial_text is the serial text of the radio's identification block.
  std::string Save(cmcEeprom& image, int32_t model_code, const std::string& serial_text,
                   bool write);
  // The file name for a backup made at that local time.
  static std::string FileName(std::tm when, const std::string& serial_text, bool write);

 private:
  void RemoveOldest() const;

  std::string folder_;
};
