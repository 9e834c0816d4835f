#include "platform/SystemSerialPorts.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/ReadWholeFile.h"

namespace fs = std::filesystem;

namespace {

// A listed terminal and the device path it is ordered by.
struct FoundPort {
  std::string device_path;
  SystemSerialPort port;
};

std::string DriverName(const fs::path& device) {
  std::error_code ec;
  const fs::path driver = fs::read_symlink(device / "driver", ec);
  return ec ? std::string() : driver.filename().string();
}

// The 8250 driver registers all the ports it may drive; those without a UART
// behind them report an unknown type. Newer kernels bind every serial-core
// port, 8250 ones included, through the serial base's driver "port": both are asked for their UART.
bool MayLackUart(const fs::path& device) {
  const std::string driver = DriverName(device);
  return driver == "serial8250" || driver == "port";
}

bool HasUart(const fs::path& node) {
  const int fd = open(node.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  serial_struct info{};
  const bool known = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
  close(fd);
  return known;
}

std::string FirstLine(const fs::path& file) {
  std::string text;
  if (!ReadWholeFile(file.string(), text)) return {};
  text.erase(std::find(text.begin(), text.end(), '\n'), text.end());
  return text;
}

// The USB device the terminal's device hangs from (the nearest folder above it
// with a vendor number), or an empty path when it is not on the USB.
fs::path UsbDeviceOf(const fs::path& device, const fs::path& sys) {
  std::error_code ec;
  fs::path at = fs::canonical(device, ec);
  if (ec) return {};
  for (; at != sys && at.has_relative_path(); at = at.parent_path()) {
    if (fs::exists(at / "idVendor", ec)) return at;
  }
  return {};
}

bool IsUsbName(const std::string& name) {
  return name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0;
}

}  // namespace

std::vector<SystemSerialPort> SystemSerialPortsUnder(const std::string& root) {
  std::error_code ec;
  const fs::path sys = fs::weakly_canonical(fs::path(root) / "sys", ec);
  std::vector<FoundPort> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(sys / "class/tty", ec)) {
    const std::string name = entry.path().filename().string();
    const fs::path device = entry.path() / "device";
    if (!fs::exists(device, ec)) continue;  // a virtual terminal
    if (MayLackUart(device) && !HasUart(fs::path(root) / "dev" / name)) continue;
    FoundPort port;
    port.device_path = fs::canonical(entry.path(), ec).string();
    port.port.device = "/dev/" + name;
    const fs::path usb = UsbDeviceOf(device, sys);
    port.port.usb = !usb.empty() || IsUsbName(name);
    if (!usb.empty()) port.port.description = FirstLine(usb / "product");
    found.push_back(std::move(port));
  }
  std::sort(found.begin(), found.end(),
            [](const FoundPort& a, const FoundPort& b) { return a.device_path < b.device_path; });
  std::vector<SystemSerialPort> ports;
  ports.reserve(found.size());
  for (FoundPort& f : found) ports.push_back(std::move(f.port));
  return ports;
}

std::vector<SystemSerialPort> SystemSerialPorts() { return SystemSerialPortsUnder("/"); }
