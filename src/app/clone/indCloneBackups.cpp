#include "app/clone/indCloneBackups.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <vector>

#include "app/indFileHandling.h"
#include "image/cmcEeprom.h"

namespace {

// The names of the backups this program writes; made at the first use, not
// at every start of the program.
const std::regex& BackupName() {
  static const std::regex name(
      "[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{6}(-[0-9]+)?_[A-Za-z0-9_]+_(read|write)\\.zcf");
  return name;
}

// The radio's text goes into a file name: only letters and digits stay.
std::string SafeSerial(const std::string& serial_text) {
  std::string safe;
  for (char c : serial_text) safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  while (!safe.empty() && safe.back() == '_') safe.pop_back();
  return safe.empty() ? "unknown" : safe;
}

}  // namespace

std::string indCloneBackups::DefaultFolder() {
  // The application's data location (AppDataLocation for organisation Velk and
  // application QX-48DN), the same for the window and the tool whatever names
  // the running program carries.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() +
         "/Velk/QX-48DN/backups";
}

std::string indCloneBackups::FileName(std::tm when, const std::string& serial_text, bool write) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &when);
  return std::string(stamp) + "_" + SafeSerial(serial_text) + (write ? "_write.zcf" : "_read.zcf");
}

std::string indCloneBackups::Save(cmcEeprom& image, int32_t model_code,
                                  const std::string& serial_text, bool write) {
  QDir().mkpath(QString::fromStdString(folder_));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::string name = FileName(local, serial_text, write);
  // Two backups within a second get a number of their own.
  const size_t stamp_end = name.find('_', 11);
  std::string path = folder_ + "/" + name;
  for (int n = 2; std::filesystem::exists(path); ++n)
    path = folder_ + "/" + name.substr(0, stamp_end) + "-" + std::to_string(n) +
           name.substr(stamp_end);
  const char* headline = write ? "GI_Mess_BackupErr_Write" : "GI_Mess_BackupErr_Read";
  if (indFileHandling::WriteCloneFile(path, image, model_code, 0, headline) != 0) return "";
  RemoveOldest();
  return path;
}

void indCloneBackups::RemoveOldest() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && std::regex_match(name, BackupName())) names.push_back(name);
  }
  if (names.size() <= static_cast<size_t>(kKept)) return;
  // The date and time lead the name, so the order of the names is their age.
  std::sort(names.begin(), names.end());
  for (size_t i = 0; i + kKept < names.size(); ++i)
    std::filesystem::remove(folder_ + "/" + names[i], ec);
}
