#pragma once
#include <cstdint>
#include <string>

#include "image/cmcBuff.h"
#include "link/cmcLineTime.h"
#include "link/cmcTask.h"
#include "platform/SerialDevice.h"

// The program's serial port: opens a device with a mode text such as
// "9600,N,8,1", reads whatever has arrived without waiting, and sends through
// a transmit buffer of its own that a pump hands to the device whenever the
// device's queue has fallen to half of its 1024 bytes, never filling it beyond
// them.
class cmcComm {
 public:
  static constexpr int32_t kOutputQueueSize = 1024;

  cmcComm();
  ~cmcComm() { Close(); }
  cmcComm(const cmcComm&) = delete;
  cmcComm& operator=(const cmcComm&) = delete;

  // False, changing nothing, when the port is already open; false with the
  // reason in LastOpenFailure when the device cannot be opened or set up.
  bool Open(const std::string& device, const std::string& mode);
  const SerialDevice::OpenFailure& LastOpenFailure() const { return device_.LastFailure(); }
  // Bytes not yet handed to the device are dropped.
  void Close();
  bool IsOpen() const { return device_.IsOpen(); }
  // The device went away while open (see SerialDevice::IsLost).
  bool IsLost() const { return device_.IsLost(); }

  // Appends to the transmit buffer and wakes the pump; nothing when closed.
  int32_t Send(const uint8_t* bytes, int32_t count);
  // Up to capacity bytes that have arrived; 0 when closed or when none has.
  int32_t Receive(uint8_t* buffer, int32_t capacity);
  int32_t InQueue() const { return device_.InQueue(); }
  // The device's transmit queue: what it reports, but never less than the
  // bytes that the line's speed cannot have carried away yet.
  int32_t OutQueue() const;
  // OutQueue plus the transmit buffer.
  int32_t Pending() const { return OutQueue() + transmit_.Length(); }
  // 1024 less Pending, not below 0; 0 when closed.
  int32_t Room() const;

  // The line settings of a mode text: baud rate, parity (M or O switch parity
  // checking on), data bits (limited to 4 to 8), stop bits ("1.5", "2", else one).
  static SerialDevice::LineSettings ParseMode(const std::string& mode);

 private:
  int32_t Pump();

  SerialDevice device_;
  cmcBuff transmit_;
  cmcLineTime line_;
  cmcTask pump_;
};
