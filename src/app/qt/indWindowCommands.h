#pragma once
#include <functional>
#include <string>

#include "memmap/indCommandHost.h"

class indMainWindow;

// The main window's side of the command cells. Printing, the About box and
// the clone transfers are reached through the hooks below, which the parts of
// the program that provide them fill in; an empty hook leaves its command
// without effect.
class indWindowCommands : public indCommandHost {
 public:
  explicit indWindowCommands(indMainWindow& window) : window_(window) {}

  // Prints the current page, or every page with all.
  std::function<void(bool all)> PrintHook;
  std::function<void()> AboutHook;
  // The clone transfers with the radio over the serial link.
  std::function<void()> CloneReadHook;
  std::function<void()> CloneWriteHook;
  std::function<void()> CloneInfoHook;
  // Reads the radio into an image of its own and compares it with the current one.
  std::function<void()> CompareWithRadioHook;
  std::function<void()> SettingsHook;
  // Opens the fleet window, or brings it forward.
  std::function<void()> FleetHook;

  bool CanPrintCurrentSheet() override;
  void PrintSheets(bool all) override;
  void CloneRead() override { Run(CloneReadHook); }
  void CloneWrite() override { Run(CloneWriteHook); }
  void CloneInfo() override { Run(CloneInfoHook); }
  void ShowAbout() override { Run(AboutHook); }
  void ShowHelpContents(const std::string& help_file) override;
  void CloseMainWindow() override;
  void ToggleToolBar() override;
  void RefreshToolBar() override;
  bool CanCompareWithRadio() override { return static_cast<bool>(CompareWithRadioHook); }
  void CompareWithRadio() override { Run(CompareWithRadioHook); }
  bool CanShowSettings() override { return static_cast<bool>(SettingsHook); }
  void ShowSettings() override { Run(SettingsHook); }
  bool CanProgramFleet() override { return static_cast<bool>(FleetHook); }
  void ProgramFleet() override { Run(FleetHook); }

 private:
  static void Run(const std::function<void()>& hook) {
    if (hook) hook();
  }

  indMainWindow& window_;
};
