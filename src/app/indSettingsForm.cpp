/*
 * Carries the user's settings into editable values and back. The constructor copies them in and
 * gives the system's ports labels, which are turned back into device paths when the user picks
 * one. The check goes through devices, font size and frequency plan and reports the first fault it
 * meets. Storing runs that check before it touches anything, so a refused form leaves the settings
 * as they were.
 */
#include "app/indSettingsForm.h"

#include <algorithm>
#include <utility>

#include "app/clone/indCloneBackups.h"
#include "memmap/cmcFrequencyPlan.h"
#include "overlay/Blanks.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "settings/indEnviron.h"

namespace {

// The lines of "GI_AppMess_Settings" that say why the settings are refused.
enum MessageLine { kNotAFullPath, kControlCharacter, kAFolder, kFontSize, kPlan };

// The enumerator is the line number in the overlay text, so the enum must keep the order of those
// lines.
std::string Message(MessageLine line, const std::vector<PlaceValue>& values) {
  return FillPlaces(cmcGTex::Global().GetText("GI_AppMess_Settings", line), values);
}

}  // namespace

indSettingsForm::indSettingsForm(const indEnviron& environ, std::vector<SystemSerialPort> system)
    : HighSpeed(environ.HighSpeed != 0),
      VerifyWrite(environ.VerifyWrite != 0),
      FontSize(environ.FontSizePercentage),
      BackupsFolder(indCloneBackups::DefaultFolder()),
      FrequencyPlan(environ.FrequencyPlan) {
  for (SystemSerialPort& port : system) {
    // The label copies the device name before the name is moved into the choice.
    std::string label = port.device;
    if (!port.description.empty()) label += "  " + port.description;
    choices_.push_back({std::move(port.device), std::move(label)});
  }
  // Ports outside 1 to 8 are not taken over; Apply does not erase them either, so they stay as
  // stored.
  for (const auto& [n, device] : environ.PortDevices)
    if (n >= 1 && n <= kPorts) devices_[n] = device;
}

const std::string& indSettingsForm::Device(int32_t port) const {
  // The static string gives the returned reference something lasting to point to when the port has
  // no entry.
  static const std::string none;
  const auto at = devices_.find(port);
  return at == devices_.end() ? none : at->second;
}

void indSettingsForm::SetDevice(int32_t port, const std::string& text) {
  std::string device = text;
  // Blanks go first, so that a label with stray blanks around it still matches its choice. Blank
  // text ends up empty and removes the entry instead of storing an empty path.
  TrimBlanks(device);
  const auto choice = std::find_if(choices_.begin(), choices_.end(),
                                   [&device](const PortChoice& c) { return c.label == device; });
  if (choice != choices_.end()) device = choice->device;
  if (device.empty())
    devices_.erase(port);
  else
    devices_[port] = device;
}

std::string indSettingsForm::DeviceFault(int32_t port, const std::string& device) {
  if (device.front() != '/') return Message(kNotAFullPath, {int64_t{port}});
  // The cast keeps UTF-8 bytes, negative in a signed char, from counting as control characters.
  const bool plain = std::none_of(device.begin(), device.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (!plain) return Message(kControlCharacter, {int64_t{port}});
  if (device.back() == '/') return Message(kAFolder, {int64_t{port}});
  return std::string();
}

std::string indSettingsForm::Fault() const {
  // The map is sorted, so the lowest faulty COM number is reported first.
  for (const auto& [n, device] : devices_) {
    std::string fault = DeviceFault(n, device);
    if (!fault.empty()) return fault;
  }
  // Both limits are allowed: 25 and 1000 pass, 24 and 1001 do not.
  if (FontSize < kLowestFontSize || FontSize > kHighestFontSize)
    return Message(kFontSize, {int64_t{kLowestFontSize}, int64_t{kHighestFontSize}});
  std::string fault;
  if (!cmcFrequencyPlan::Parse(FrequencyPlan, &fault)) return Message(kPlan, {fault});
  return std::string();
}

bool indSettingsForm::Apply(indEnviron& environ) const {
  if (!Fault().empty()) return false;
  // Erasing first makes a port cleared in the form disappear from the settings too.
  for (int32_t n = 1; n <= kPorts; ++n) environ.PortDevices.erase(n);
  for (const auto& [n, device] : devices_) environ.PortDevices[n] = device;
  environ.HighSpeed = HighSpeed ? 1 : 0;
  environ.VerifyWrite = VerifyWrite ? 1 : 0;
  environ.FontSizePercentage = FontSize;
  // The result can be used without a test because Fault() has already parsed the same text. What
  // is stored is the parsed plan's own text, not the user's typing.
  environ.FrequencyPlan = cmcFrequencyPlan::Parse(FrequencyPlan, nullptr)->Text();
  environ.Save();
  return true;
}
