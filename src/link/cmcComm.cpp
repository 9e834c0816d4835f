#include "link/cmcComm.h"

#include <algorithm>

#include "overlay/Blanks.h"
#include "overlay/DecimalText.h"
#include "overlay/TextPieces.h"

namespace {
constexpr int32_t kPumpRetryMs = 10;
// The device's queue is topped up once it holds no more than this: at 38400
// baud it still takes 130 ms to drain, far longer than a turn of the pump, so
// the line never waits for the next refill.
constexpr int32_t kLowWater = cmcComm::kOutputQueueSize / 2;
}  // namespace

cmcComm::cmcComm() {
  pump_.SetCallback([this](cmcTask& worker) { worker.SetInterval(Pump()); });
}

SerialDevice::LineSettings cmcComm::ParseMode(const std::string& mode) {
  SerialDevice::LineSettings settings;
  const auto field = [&mode](int n) {
    std::string text = FieldOf(mode, ',', n).value_or("");
    TrimBlanks(text);
    return text;
  };
  settings.baud = DecimalOf(field(0));
  const std::string parity = field(1);
  settings.parity_check =
      !parity.empty() && std::string("MmOo").find(parity[0]) != std::string::npos;
  settings.data_bits = std::clamp(DecimalOf(field(2)), 4, 8);
  const std::string stop = field(3);
  settings.stop_bits = stop == "1.5" ? 1 : stop == "2" ? 2 : 0;
  return settings;
}

bool cmcComm::Open(const std::string& device, const std::string& mode) {
  if (IsOpen()) return false;
  const SerialDevice::LineSettings settings = ParseMode(mode);
  if (!device_.Open(device, settings)) return false;
  line_.SetBaud(settings.baud);
  line_.Reset();
  return true;
}

void cmcComm::Close() {
  pump_.SetInterval(-1);
  device_.Close();
  transmit_.SetLength(0);
  line_.Reset();
}

int32_t cmcComm::Send(const uint8_t* bytes, int32_t count) {
  if (!IsOpen()) return 0;
  pump_.SetInterval(-1);
  transmit_.AppendBytes(bytes, count);
  pump_.SetInterval(0);
  return 0;
}

int32_t cmcComm::Receive(uint8_t* buffer, int32_t capacity) {
  return IsOpen() ? device_.Read(buffer, capacity) : 0;
}

int32_t cmcComm::OutQueue() const {
  return IsOpen() ? std::max(device_.OutQueue(), line_.InFlight()) : 0;
}

int32_t cmcComm::Room() const { return IsOpen() ? std::max(kOutputQueueSize - Pending(), 0) : 0; }

int32_t cmcComm::Pump() {
  if (!IsOpen()) return -1;
  const int32_t queued = OutQueue();
  if (queued > kLowWater) return kPumpRetryMs;
  const int32_t chunk = std::min(kOutputQueueSize - queued, transmit_.Length());
  // The device may take less than offered; the rest waits for the next turn.
  const int32_t written = device_.Write(transmit_.Bytes(), chunk);
  line_.Sent(written);
  transmit_.AssignBytes(transmit_.Bytes() + written, transmit_.Length() - written);
  return transmit_.Length() > 0 ? kPumpRetryMs : -1;
}
