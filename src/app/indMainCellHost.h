#pragma once
#include <optional>
#include <vector>

#include "memmap/indCellHost.h"
#include "platform/SystemSerialPorts.h"

class indMain;

// What the cell handler asks of the application, answered by the main
// controller: its file commands, its model change, its settings and window.
class indMainCellHost : public indCellHost {
 public:
  explicit indMainCellHost(indMain& main) : main_(main) {}

  void ImageMayHaveChanged() override;
  void ActionStarts(const cmcCellCapsule& capsule) override;
  void ActionEnded(const cmcCellCapsule& capsule) override;
  void FileNew() override;
  void FileOpen() override;
  void FileSave() override;
  void FileSaveAs() override;
  std::string RecentFileName(int32_t index) override;
  void OpenRecentFile(int32_t index) override;
  void ChangeModel(bool cps) override;
  void CloseSheet() override;
  std::optional<int32_t> SettingValue(Setting setting) override;
  void SetSetting(Setting setting, int32_t value) override;
  std::string PortCaption(int32_t port) override;
  bool CanRun(Command command) override;
  std::string CaptionOf(Command command) override;
  void Run(Command command) override;
  bool ImageLocked() override;
  std::string HelpFilePath() override;
  indCommandHost* Window() override;

 private:
  // The setting's field, or null without settings.
  int32_t* SettingField(Setting setting);
  // The serial ports the system reports, asked again once the answer is a
  // second old: one opening of the Port menu asks once for all its items.
  const std::vector<SystemSerialPort>& SystemPorts();

  static constexpr uint32_t kPortsFreshMs = 1000;

  indMain& main_;
  std::optional<std::vector<SystemSerialPort>> system_ports_;
  uint32_t ports_asked_at_ = 0;
};
