/*
 * Passes the cell handler's requests on to the controller's step recorder, file handling, edit
 * commands and settings. The settings pointer can be null, and the methods that read it test it
 * first and then answer with nothing or do nothing. Reading and writing a setting share one
 * lookup, so both cover the same fields. The only state kept here is the system's list of serial
 * ports with the time it was asked for, which port captions are made from.
 */
#include "app/indMainCellHost.h"

#include "app/edit/indEditCommands.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "link/cmcPortNames.h"
#include "overlay/cmcGTex.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"
#include "settings/indEnviron.h"

void indMainCellHost::ImageMayHaveChanged() {
  main_.StartWarningTimer();
  main_.CheckModified();
}

void indMainCellHost::ActionStarts(const cmcCellCapsule& capsule) {
  main_.Steps.ActionStarts(capsule);
}

void indMainCellHost::ActionEnded(const cmcCellCapsule& capsule) {
  main_.Steps.ActionEnded(capsule);
}

void indMainCellHost::FileNew() { main_.Files().FileNew(); }

void indMainCellHost::FileOpen() { main_.Files().FileOpen(); }

void indMainCellHost::FileSave() { main_.Files().FileSave(); }

void indMainCellHost::FileSaveAs() { main_.Files().FileSaveAs(); }

std::string indMainCellHost::RecentFileName(int32_t index) {
  return main_.Environ ? main_.Environ->RecentList.DisplayName(index, main_.CurrentDir) : "";
}

void indMainCellHost::OpenRecentFile(int32_t index) {
  if (main_.Environ) main_.Files().OpenFile(main_.Environ->RecentList.DisplayName(index, ""));
}

void indMainCellHost::ChangeModel(bool cps) { main_.ChangeModel(cps, true); }

void indMainCellHost::CloseSheet() { main_.CloseSheet(); }

// The pointer leads into the live settings, so a write through it takes effect at once. A setting
// without a case gives null, just as missing settings do.
int32_t* indMainCellHost::SettingField(Setting setting) {
  indEnviron* settings = main_.Environ;
  if (!settings) return nullptr;
  switch (setting) {
    case Setting::FontSize:
      return &settings->FontSizePercentage;
    case Setting::ComPort:
      return &settings->ComPort;
    case Setting::HighSpeed:
      return &settings->HighSpeed;
    case Setting::ToolBarVisible:
      return &settings->ToolBarVisible;
  }
  return nullptr;
}

std::optional<int32_t> indMainCellHost::SettingValue(Setting setting) {
  const int32_t* field = SettingField(setting);
  return field ? std::optional<int32_t>(*field) : std::nullopt;
}

// Stores the value as given, without a range check, and does not save the settings. An unknown
// setting is ignored.
void indMainCellHost::SetSetting(Setting setting, int32_t value) {
  if (int32_t* field = SettingField(setting)) *field = value;
}

std::string indMainCellHost::PortCaption(int32_t port) {
  const std::map<int32_t, std::string> none;
  // Without settings the empty map stands in, so the names then rest on the system's ports alone.
  const cmcPortNames names(main_.Environ ? main_.Environ->PortDevices : none, SystemPorts());
  // A device only guessed at is not shown: the user would take it for one that is there.
  if (!names.Resolve(port).known) return "";
  std::string caption = names.Caption(port);
  caption.insert(3, "&");  // the access key of the overlay's items, COM&1
  return caption;
}

const std::vector<SystemSerialPort>& indMainCellHost::SystemPorts() {
  const uint32_t now = Platform::Clock().Milliseconds();
  // The unsigned difference stays right when the millisecond counter wraps: asked at 4294967000
  // and now 200 gives 496, still fresh. The optional tells "not asked yet" from an empty list,
  // which is kept for its second like any other.
  if (!system_ports_ || now - ports_asked_at_ >= kPortsFreshMs) {
    system_ports_ = SystemSerialPorts();
    ports_asked_at_ = now;
  }
  // The reference is to the member, so a later call that asks again replaces the list behind it.
  return *system_ports_;
}

bool indMainCellHost::CanRun(Command command) { return indEditCommands(main_).CanRun(command); }

std::string indMainCellHost::CaptionOf(Command command) {
  return indEditCommands(main_).CaptionOf(command);
}

void indMainCellHost::Run(Command command) { indEditCommands(main_).Run(command); }

bool indMainCellHost::ImageLocked() { return main_.ImageLocked; }

std::string indMainCellHost::HelpFilePath() {
  std::string folder = main_.DataDir;
  // Adds a slash only where one is needed: "/opt/x" and "/opt/x/" lead to the same path. An empty
  // folder stays empty, which leaves a relative name instead of one in the root; back() also needs
  // a character to look at.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + cmcGTex::Global().GetText("GI_Sys_MyHelpFile", 0);
}

indCommandHost* indMainCellHost::Window() { return main_.CommandHost(); }
