#pragma once
#include "memmap/indCellHost.h"

// The application around a radio that no window edits: a copy that is drawn
// or typed into before its image is taken over, or thrown away. It keeps no
// bookkeeping, runs no command and has no settings.
class indDetachedCellHost : public indCellHost {
 public:
  void ImageMayHaveChanged() override {}
  void FileNew() override {}
  void FileOpen() override {}
  void FileSave() override {}
  void FileSaveAs() override {}
  std::string RecentFileName(int32_t) override { return std::string(); }
  void OpenRecentFile(int32_t) override {}
  void ChangeModel(bool) override {}
  void CloseSheet() override {}
  std::optional<int32_t> SettingValue(Setting) override { return std::nullopt; }
  void SetSetting(Setting, int32_t) override {}
  std::string PortCaption(int32_t) override { return std::string(); }
  std::string HelpFilePath() override { return std::string(); }
  indCommandHost* Window() override { return nullptr; }
};
