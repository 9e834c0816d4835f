#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/SystemSerialPorts.h"

// Which device stands for the port "COM n": the device the settings name for
// n when they do; otherwise the n-th serial port the system reports, USB
// adapters first, each group in the order of the device names; otherwise
// /dev/ttyUSB(n - 1).
class cmcPortNames {
 public:
  struct Port {
    int32_t number = 0;
    std::string device;
    std::string description;  // empty when the system reports none
    bool known = false;       // named by the settings or reported by the system, not guessed
  };

  cmcPortNames(std::map<int32_t, std::string> configured, std::vector<SystemSerialPort> system);
  // With the ports the system reports now.
  explicit cmcPortNames(std::map<int32_t, std::string> configured);

  Port Resolve(int32_t number) const;
  // "COM1  /dev/ttyUSB0  FT232R USB UART": the port, its device and its description.
  std::string Caption(int32_t number) const;

 private:
  std::map<int32_t, std::string> configured_;
  std::vector<SystemSerialPort> system_;  // in the order of the port numbers
};
