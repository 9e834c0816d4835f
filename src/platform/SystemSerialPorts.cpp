/*
 * Copies Qt's list of available ports into plain structs, so callers need no Qt types.
 */
#include "platform/SystemSerialPorts.h"

#include <QSerialPortInfo>

std::vector<SystemSerialPort> SystemSerialPorts() {
  std::vector<SystemSerialPort> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    SystemSerialPort port;
    port.device = info.systemLocation().toStdString();
    port.description = info.description().toStdString();
    const QString name = info.portName();
    // A port without a vendor identifier can still count as USB by its name: ttyACM0 does, ttyS0
    // does not.
    port.usb = info.hasVendorIdentifier() || name.startsWith("ttyUSB") || name.startsWith("ttyACM");
    ports.push_back(std::move(port));
  }
  return ports;
}
