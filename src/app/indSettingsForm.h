#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/SystemSerialPorts.h"

class indEnviron;

// What the Settings dialog edits: a copy of the user's settings that is
// checked as a whole before it replaces them.
class indSettingsForm {
 public:
  // The COM entries of the Port menu.
  static constexpr int32_t kPorts = 8;
  static constexpr int32_t kLowestFontSize = 25;
  static constexpr int32_t kHighestFontSize = 1000;

  // A serial port the system reports, as a device list shows it.
  struct PortChoice {
    std::string device;
    std::string label;  // "/dev/ttyUSB0  FT232R USB UART"
  };

  indSettingsForm(const indEnviron& environ, std::vector<SystemSerialPort> system);

  const std::vector<PortChoice>& Choices() const { return choices_; }
  // The device named for COM n; empty leaves the choice to the system's list.
  const std::string& Device(int32_t port) const;
  // A choice's label stands for its device; any other text is taken as a path.
  void SetDevice(int32_t port, const std::string& text);

  bool HighSpeed = true;
  bool VerifyWrite = false;
  int32_t FontSize = 100;
  std::string BackupsFolder;
  // MHz ranges such as "146-174, 400-470"; empty for no plan.
  std::string FrequencyPlan;

  // What keeps the values from being stored, as the user reads it; empty when
  // nothing does.
  std::string Fault() const;
  // Stores the values into the settings and saves them; false (and nothing
  // changed) while Fault() names a fault.
  bool Apply(indEnviron& environ) const;

 private:
  static std::string DeviceFault(int32_t port, const std::string& device);

  std::vector<PortChoice> choices_;
  std::map<int32_t, std::string> devices_;
};
