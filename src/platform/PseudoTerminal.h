#pragma once
#include <cstdint>
#include <string>

#include "platform/SerialDevice.h"

// A pseudo-terminal whose other end plays a serial device: programs open the
// device path as they would a serial port, this side reads what they send
// and answers. It holds the device open itself, so that the line stays up
// while the program closes and reopens it.
class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal() { Close(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // Opens a new pair; the device starts raw at 9600 baud, 8N1. With a link
  // path, a symbolic link there names the device (an existing link is
  // replaced, anything else there is left alone and fails the open). False,
  // with the reason in Error(), on failure.
  bool Open(const std::string& link_path = "");
  void Close();
  bool IsOpen() const { return handle_ >= 0; }
  const std::string& DevicePath() const { return device_path_; }
  const std::string& Error() const { return error_; }

  // The settings the program last gave the device.
  SerialDevice::LineSettings LineSettings() const;
  // What the program sent, up to capacity; 0 when nothing waits.
  int32_t Read(uint8_t* buffer, int32_t capacity);
  // The number of bytes taken towards the program; 0 when its queue is full.
  int32_t Write(const uint8_t* bytes, int32_t count);
  // Bytes taken towards the program that it has not read yet.
  int32_t Unread() const;

 private:
  bool Fail(const std::string& what);

  intptr_t handle_ = -1;         // this side
  intptr_t device_handle_ = -1;  // the device side, held open
  std::string device_path_;
  std::string link_path_;
  std::string error_;
};
