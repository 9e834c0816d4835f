#pragma once
#include <cstdint>
#include <optional>
#include <string>

class cmcCellCapsule;
class indCommandHost;

// What the cell handler and its command cells ask of the application: the
// bookkeeping after an edit, the file and model commands, the user's settings
// and the window. The application implements it for its main controller.
class indCellHost {
 public:
  // The settings that menu items show and choose.
  enum class Setting { FontSize, ComPort, HighSpeed, ToolBarVisible };
  // The commands added to the menus: the history of the user's steps, the
  // shown page as a table, the comparisons, the settings dialog and the
  // fleet window.
  enum class Command {
    Undo,
    Redo,
    CopyPageAsTable,
    PasteTable,
    CompareWithFile,
    ExportPage,
    ImportPage,
    CompareWithRadio,
    Settings,
    ProgramFleet,
  };

  virtual ~indCellHost() = default;

  // A call carried an action or an input: the warning check runs 250 ms
  // later, and the modified state follows the image.
  virtual void ImageMayHaveChanged() = 0;
  // A call that carries the user's action or input begins, before it changes
  // anything, and ends. While the capsule asks for a repeated action at its
  // end, the calls that follow belong to the same user's step.
  virtual void ActionStarts(const cmcCellCapsule& capsule) {}
  virtual void ActionEnded(const cmcCellCapsule& capsule) {}

  virtual void FileNew() = 0;
  virtual void FileOpen() = 0;
  virtual void FileSave() = 0;
  virtual void FileSaveAs() = 0;
  // Entry index of the recent-file list as a menu shows it; empty when there
  // is no such entry.
  virtual std::string RecentFileName(int32_t index) = 0;
  virtual void OpenRecentFile(int32_t index) = 0;
  // The model change of the menu, which asks first.
  virtual void ChangeModel(bool cps) = 0;
  // Closes the page; it is built again with fresh contents.
  virtual void CloseSheet() = 0;

  // The setting's value; none where there are no settings.
  virtual std::optional<int32_t> SettingValue(Setting setting) = 0;
  virtual void SetSetting(Setting setting, int32_t value) = 0;

  // Whether the command can run now; its caption when it names what it does
  // (empty: the menu item's own); running it.
  virtual bool CanRun(Command command) { return false; }
  virtual std::string CaptionOf(Command command) { return std::string(); }
  virtual void Run(Command command) {}

  // The caption of the Port menu's item for COM n, naming the device that
  // stands for it; empty keeps the overlay's (no device is known for it).
  virtual std::string PortCaption(int32_t port) = 0;

  // While a fleet runs on the port, the image is shown and not changed: the
  // commands that would change it, open or save a file or use the port are
  // refused.
  virtual bool ImageLocked() { return false; }

  // The help file with its folder.
  virtual std::string HelpFilePath() = 0;
  // The window's commands; null without a window.
  virtual indCommandHost* Window() = 0;
};
