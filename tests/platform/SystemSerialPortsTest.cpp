/*
 * Checks the search for serial ports against a made-up system tree instead of the machine's own.
 * Each test adds terminals, USB devices and device nodes to a FakeSystem, passes its root to
 * SystemSerialPortsUnder and compares the result as one text, order included. The tree has folders
 * below sys/devices for the devices and links from sys/class/tty to the terminals, so the search
 * has to follow links to learn what stands behind a name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/SystemSerialPorts.h"
#include "support/TestPlatform.h"

namespace fs = std::filesystem;

namespace {

// A system tree in a temporary folder laid out the way the kernel lays out
// /sys: the class entries are links into /sys/devices.
class FakeSystem {
 public:
  const std::string& Root() const { return dir_.Path(); }

  // A terminal of the device at device_path (below /sys/devices), bound to
  // driver ("" for none).
  void AddTerminal(const std::string& name, const std::string& device_path,
                   const std::string& driver) {
    // A device path may be one that AddUsbDevice has made or a new one, as missing folders are
    // created on the way.
    const fs::path device = Sys() / "devices" / device_path;
    const fs::path terminal = device / "tty" / name;
    fs::create_directories(terminal);
    // The link is relative, "../.." from the terminal's folder, so it stays within the temporary
    // tree.
    fs::create_directory_symlink(fs::relative(device, terminal), terminal / "device");
    if (!driver.empty()) {
      const fs::path drivers = Sys() / "bus/any/drivers" / driver;
      fs::create_directories(drivers);
      // Creating a link that exists throws, so a device path with a driver can take only one
      // terminal.
      fs::create_directory_symlink(fs::relative(drivers, device), device / "driver");
    }
    LinkClass(name, terminal);
  }
  // A terminal with no device behind it (a console, a pseudo-terminal master).
  void AddVirtualTerminal(const std::string& name) {
    const fs::path terminal = Sys() / "devices/virtual/tty" / name;
    fs::create_directories(terminal);
    LinkClass(name, terminal);
  }
  // A USB device at device_path with the product name it reports.
  void AddUsbDevice(const std::string& device_path, const std::string& product) {
    const fs::path device = Sys() / "devices" / device_path;
    fs::create_directories(device);
    std::ofstream(device / "idVendor") << "0403\n";
    // A device that reports no name has no product file at all, rather than an empty one.
    if (!product.empty()) std::ofstream(device / "product") << product << "\n";
  }
  void AddDeviceNode(const std::string& name) {
    fs::create_directories(fs::path(Root()) / "dev");
    // Makes an ordinary empty file, on which terminal calls fail.
    std::ofstream(fs::path(Root()) / "dev" / name) << "";
  }

 private:
  fs::path Sys() const { return fs::path(Root()) / "sys"; }
  void LinkClass(const std::string& name, const fs::path& terminal) {
    const fs::path tty_class = Sys() / "class/tty";
    fs::create_directories(tty_class);
    // Seen from sys/class/tty the target starts with "../../devices", which is why the path is
    // taken relative to that folder and not to the root.
    fs::create_directory_symlink(fs::relative(terminal, tty_class), tty_class / name);
  }
  TempDir dir_;
};

// Writes one line for each port, so that a wrong order, a missing port and a wrong field all show
// in a single comparison.
std::string Listed(const std::vector<SystemSerialPort>& ports) {
  std::string text;
  for (const SystemSerialPort& p : ports)
    text += p.device + "|" + p.description + "|" + (p.usb ? "usb" : "-") + "\n";
  return text;
}

// The USB devices of the tests lie below this path.
const char* const kHub = "pci0000:00/0000:00:14.0/usb1";

// The terminals are added out of order: "/1-1" sorts before "/1-2" and "pci" before "pnp", so
// ttyUSB0 comes first although it is added after ttyACM0, and ttyS0 comes last. The two terminals
// without a device are left out.
TEST(SystemSerialPortsTest, ListsDeviceTerminalsInTheOrderOfTheirDevicePaths) {
  FakeSystem system;
  system.AddUsbDevice(std::string(kHub) + "/1-2", "Radio Cable");
  system.AddTerminal("ttyACM0", std::string(kHub) + "/1-2/1-2:1.0", "cdc_acm");
  system.AddUsbDevice(std::string(kHub) + "/1-1", "FT232R USB UART");
  // This terminal's device lies one folder deeper than that of ttyACM0, so the product name has to
  // be looked for further up the path.
  system.AddTerminal("ttyUSB0", std::string(kHub) + "/1-1/1-1:1.0/ttyUSB0", "ftdi_sio");
  system.AddTerminal("ttyS0", "pnp0/00:01", "serial");
  system.AddVirtualTerminal("tty0");
  system.AddVirtualTerminal("ptmx");
  EXPECT_EQ(Listed(SystemSerialPortsUnder(system.Root())),
            "/dev/ttyUSB0|FT232R USB UART|usb\n"
            "/dev/ttyACM0|Radio Cable|usb\n"
            "/dev/ttyS0||-\n");
}

// Either sign is enough: ttyS4 has an ordinary name but lies below a USB device, and ttyUSB1 has
// no USB device above it but the name of an adapter. ttyAMA0 has neither sign.
TEST(SystemSerialPortsTest, TellsUsbAdaptersByTheirDeviceOrTheirName) {
  FakeSystem system;
  system.AddUsbDevice(std::string(kHub) + "/1-3", "");
  system.AddTerminal("ttyS4", std::string(kHub) + "/1-3/1-3:1.0", "pl2303");
  system.AddTerminal("ttyUSB1", "platform/bridge.0", "bridge");
  system.AddTerminal("ttyAMA0", "platform/uart.0", "uart-pl011");
  EXPECT_EQ(Listed(SystemSerialPortsUnder(system.Root())),
            "/dev/ttyS4||usb\n"
            "/dev/ttyUSB1||usb\n"
            "/dev/ttyAMA0||-\n");
}

TEST(SystemSerialPortsTest, Leaves8250PortsWithoutAUart) {
  FakeSystem system;
  system.AddTerminal("ttyS1", "platform/serial8250", "serial8250");
  system.AddDeviceNode("ttyS1");  // not a terminal: the port has no UART behind it
  system.AddTerminal("ttyS2", "platform/serial8250.2", "serial8250");  // no node at all
  system.AddTerminal("ttyS3", "serial-base/port.3", "port");           // as newer kernels bind it
  system.AddDeviceNode("ttyS3");
  // Has no device node either and is still listed, so a missing node does not rule out a port of
  // this driver.
  system.AddTerminal("ttyS0", "pnp0/00:01", "serial");
  EXPECT_EQ(Listed(SystemSerialPortsUnder(system.Root())), "/dev/ttyS0||-\n");
}

TEST(SystemSerialPortsTest, ASystemWithoutTerminalsListsNone) {
  // Without a sys folder the result is an empty list, not an error.
  const TempDir empty;
  EXPECT_TRUE(SystemSerialPortsUnder(empty.Path()).empty());
}

}  // namespace
