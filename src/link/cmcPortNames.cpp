/*
 * Turns a port number into a serial device by trying three sources in turn: a non-empty name from
 * the settings, the system's port list, and a guessed /dev/ttyUSB name. The system list is sorted
 * once, in the constructor, and its index plus one is the port number. Captions are built from the
 * same lookup, so they show the device that Resolve gives.
 */
#include "link/cmcPortNames.h"

#include <algorithm>
#include <cctype>

namespace {

// Device names in the order a person reads them: ttyS2 before ttyS10.
bool NameBefore(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) &&
        std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      // At most nine digits go to stoul, so the value fits 32 bits and a long digit run in a name
      // cannot make it throw.
      const unsigned long na = std::stoul(a.substr(i, std::min<size_t>(ei - i, 9)));
      const unsigned long nb = std::stoul(b.substr(j, std::min<size_t>(ej - j, 9)));
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i;
    ++j;
  }
  // One name has run out here: the one with less left comes first, ttyS before ttyS1. With nothing
  // left on either side the names count as equal.
  return a.size() - i < b.size() - j;
}

}  // namespace

cmcPortNames::cmcPortNames(std::map<int32_t, std::string> configured,
                           std::vector<SystemSerialPort> system)
    : configured_(std::move(configured)), system_(std::move(system)) {
  std::stable_sort(system_.begin(), system_.end(),
                   [](const SystemSerialPort& a, const SystemSerialPort& b) {
                     if (a.usb != b.usb) return a.usb;
                     return NameBefore(a.device, b.device);
                   });
}

cmcPortNames::cmcPortNames(std::map<int32_t, std::string> configured)
    : cmcPortNames(std::move(configured), SystemSerialPorts()) {}

cmcPortNames::Port cmcPortNames::Resolve(int32_t number) const {
  Port port;
  port.number = number;
  const auto configured = configured_.find(number);
  port.known = true;
  if (configured != configured_.end() && !configured->second.empty()) {
    port.device = configured->second;
  } else if (number >= 1 && static_cast<size_t>(number) <= system_.size()) {
    port.device = system_[static_cast<size_t>(number - 1)].device;
  } else {
    port.known = false;
    // With two system ports and nothing configured, number 3 gives /dev/ttyUSB2, and number 0
    // gives /dev/ttyUSB0.
    port.device = "/dev/ttyUSB" + std::to_string(std::max(number - 1, 0));
  }
  for (const SystemSerialPort& p : system_)
    if (p.device == port.device) port.description = p.description;
  return port;
}

std::string cmcPortNames::Caption(int32_t number) const {
  const Port port = Resolve(number);
  std::string caption = "COM" + std::to_string(number) + "  " + port.device;
  if (!port.description.empty()) caption += "  " + port.description;
  return caption;
}
