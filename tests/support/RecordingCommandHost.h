/*
 * Stands in for the main window when window commands are tested. Commands are appended as fixed
 * texts to one list, so a test can compare their order as well as their number. The two yes/no
 * questions read plain flags that the test may change at any time; asking them leaves no record.
 */
#pragma once
#include <string>
#include <vector>

#include "memmap/indCommandHost.h"

// A command host that records the window commands it was asked for.
class RecordingCommandHost : public indCommandHost {
 public:
  bool CanPrintCurrentSheet() override { return printable; }
  void PrintSheets(bool all) override { commands.push_back(all ? "print all" : "print current"); }
  void CloneRead() override { commands.push_back("clone read"); }
  void CloneWrite() override { commands.push_back("clone write"); }
  void CloneInfo() override { commands.push_back("clone info"); }
  void ShowAbout() override { commands.push_back("about"); }
  void ShowHelpContents(const std::string& help_file) override {
    commands.push_back("help " + help_file);
  }
  void CloseMainWindow() override { commands.push_back("exit"); }
  void ToggleToolBar() override { commands.push_back("toggle tool bar"); }
  void RefreshToolBar() override { commands.push_back("refresh tool bar"); }
  bool CanCompareWithRadio() override { return radio; }
  void CompareWithRadio() override { commands.push_back("compare with radio"); }

  // By default printing is possible and no radio is linked; a test sets only the flag it needs
  // changed.
  bool printable = true;
  bool radio = false;  // a link to a radio is there
  std::vector<std::string> commands;
};
