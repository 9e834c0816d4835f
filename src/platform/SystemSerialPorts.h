#pragma once
#include <string>
#include <vector>

// A serial port the system reports.
struct SystemSerialPort {
  std::string device;       // "/dev/ttyUSB0"
  std::string description;  // "FT232R USB UART"; may be empty
  bool usb = false;         // an adapter on the USB
};

// The serial ports present now, in the order the system lists them.
std::vector<SystemSerialPort> SystemSerialPorts();

// The serial ports of the system whose file systems lie under root ("/" for
// this one): the terminals of /sys/class/tty that belong to a device, in the
// order of their device paths, each named by its /dev entry.
std::vector<SystemSerialPort> SystemSerialPortsUnder(const std::string& root);
