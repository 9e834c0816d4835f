#pragma once
#include <string>

// What the command cells ask of the main window. Without a window (the
// command-line tool, tests that give none) these commands do nothing.
class indCommandHost {
 public:
  virtual ~indCommandHost() = default;

  // A sheet is open and its options allow printing it.
  virtual bool CanPrintCurrentSheet() = 0;
  virtual void PrintSheets(bool all) = 0;
  virtual void CloneRead() = 0;
  virtual void CloneWrite() = 0;
  virtual void CloneInfo() = 0;
  virtual void ShowAbout() = 0;
  // Opens the help file at its contents.
  virtual void ShowHelpContents(const std::string& help_file) = 0;
  // The normal close of the main window, which may still be refused.
  virtual void CloseMainWindow() = 0;
  // Inverts the tool bar's visible setting and shows or hides it.
  virtual void ToggleToolBar() = 0;
  // Re-evaluates the pressed state of every tool button.
  virtual void RefreshToolBar() = 0;
  // Reads the radio into an image of its own, which is then compared with
  // the current image; only while a link to a radio is there.
  virtual bool CanCompareWithRadio() { return false; }
  virtual void CompareWithRadio() {}
  // The dialog of the user's settings; only where a window shows it.
  virtual bool CanShowSettings() { return false; }
  virtual void ShowSettings() {}
  // The fleet window, brought forward when it is open.
  virtual bool CanProgramFleet() { return false; }
  virtual void ProgramFleet() {}
};
