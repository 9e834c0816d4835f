#pragma once
#include <string>

#include "memmap/indCellHost.h"

class cmcEeprom;
class indMain;

// The commands added to the menus, on the main controller: Undo and Redo,
// the shown page as a table (Copy page as table, Paste table, Export page,
// Import page) and the comparisons (with a file, with the radio). File
// dialogs, the clipboard and the compare window come through the platform's
// interfaces and the controller's view.
class indEditCommands {
 public:
  using Command = indCellHost::Command;

  explicit indEditCommands(indMain& main) : main_(main) {}

  bool CanRun(Command command);
  // The history's commands name their step ("&Undo: RX frequency, channel 3").
  std::string CaptionOf(Command command);
  void Run(Command command);

  // Shows what differs between the current image and the one read from the
  // radio (which the clone transfer hands over); the image does not change.
  void CompareWithRadioImage(const cmcEeprom& image);

 private:
  // The sheet of the shown page when it is a list page (a page with headings).
  std::string ShownTablePage();
  std::string ShownPage();
  void CompareWithFile();
  void ExportPage();
  void ImportPage();
  void PasteTable();

  indMain& main_;
};
