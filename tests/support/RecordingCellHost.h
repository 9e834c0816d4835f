/*
 * Stands in for the application behind the cell handler and keeps what a test needs to see or to
 * prepare. File, model and sheet requests go as short texts into one list, so their relative order
 * can be checked. Apart from the fixed help path, queries are answered from public fields that a
 * test can fill.
 */
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "memmap/indCellHost.h"

// A cell host that records what the cell handler asked of the application.
class RecordingCellHost : public indCellHost {
 public:
  void ImageMayHaveChanged() override { ++changes; }
  void FileNew() override { commands.push_back("new"); }
  void FileOpen() override { commands.push_back("open"); }
  void FileSave() override { commands.push_back("save"); }
  void FileSaveAs() override { commands.push_back("save as"); }
  std::string RecentFileName(int32_t index) override {
    // A negative index or one past the last name gives an empty string; the cast keeps the
    // comparison signed.
    return index >= 0 && index < static_cast<int32_t>(recent.size()) ? recent[index] : "";
  }
  void OpenRecentFile(int32_t index) override {
    commands.push_back("open recent " + std::to_string(index));
  }
  void ChangeModel(bool cps) override { commands.push_back(cps ? "model cps" : "model mpt"); }
  void CloseSheet() override { commands.push_back("close sheet"); }
  std::optional<int32_t> SettingValue(Setting setting) override {
    const auto found = settings.find(setting);
    // A setting that was not stored gives no value, which differs from a stored 0.
    return found == settings.end() ? std::nullopt : std::optional<int32_t>(found->second);
  }
  void SetSetting(Setting setting, int32_t value) override { settings[setting] = value; }
  std::string PortCaption(int32_t port) override {
    const auto found = port_captions.find(port);
    return found == port_captions.end() ? "" : found->second;
  }
  std::string HelpFilePath() override { return "help file"; }
  indCommandHost* Window() override { return window; }
  bool ImageLocked() override { return locked; }

  int changes = 0;  // calls of ImageMayHaveChanged
  std::vector<std::string> commands;
  std::vector<std::string> recent;
  std::map<Setting, int32_t> settings;
  std::map<int32_t, std::string> port_captions;
  indCommandHost* window = nullptr;
  bool locked = false;
};
