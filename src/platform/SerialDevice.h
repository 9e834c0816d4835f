#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

// One serial device of the system, open for a transfer: raw, without flow
// control, with reads and writes that never wait. The header is the same on
// every system; each system's implementation is one source file of its own.
class SerialDevice {
 public:
  struct LineSettings {
    int32_t baud = 9600;
    int32_t data_bits = 8;
    bool parity_check = false;
    int32_t stop_bits = 0;  // 0 one, 1 one and a half, 2 two
  };
  enum class Failure { None, NotPresent, Busy, PermissionDenied, NotUsable };
  // Why the last Open failed, with what the user needs to mend it.
  struct OpenFailure {
    Failure kind = Failure::None;
    std::string owner;   // permission denied: the user that owns the device
    std::string group;   // permission denied: the group that owns the device
    std::string mode;    // permission denied: its mode as ls shows it, "crw-rw----"
    std::string reason;  // the system's own words for the error
  };

  SerialDevice() = default;
  ~SerialDevice() { Close(); }
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  // Opens the device for reading and writing, held exclusively, with the line
  // settings, DTR off and RTS on, both queues purged. False (and the reason in
  // LastFailure) when any of it fails; the device is then closed again.
  bool Open(const std::string& path, const LineSettings& settings);
  const OpenFailure& LastFailure() const { return failure_; }
  // Gives up the exclusive hold first, so that the device opens again at once.
  void Close();
  bool IsOpen() const { return handle_ >= 0; }
  // The device went away while open: a read or write failed as only a device
  // that is gone fails (an adapter unplugged, the other end of a
  // pseudo-terminal closed), or the system hung it up. Until Close.
  bool IsLost() const { return lost_; }

  // The bytes that have arrived, up to capacity; 0 when none or on failure.
  int32_t Read(uint8_t* buffer, int32_t capacity);
  // The number of bytes the system took; 0 when its queue is full or on failure.
  int32_t Write(const uint8_t* bytes, int32_t count);
  // Bytes in the system's receive and transmit queues; 0 when unknown.
  int32_t InQueue() const;
  int32_t OutQueue() const;

 private:
  void Fail(Failure kind, const std::string& path, int error);
  // Notes a failed read or write (n < 0, the error in errno) or an empty read.
  void NoteFailure(ssize_t n);

  intptr_t handle_ = -1;
  bool exclusive_ = false;  // this object set the device's exclusive mode
  bool lost_ = false;
  OpenFailure failure_;
};
