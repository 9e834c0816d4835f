/*
 * Runs a list of simulated radios through one link path, stepped by a worker every 5 ms. Connect
 * opens a line and puts a radio on it, Service asks ShouldLeave in each turn, Leave takes both
 * down, and once the gap has run out Service connects the next position. A null radio_ is how
 * Service tells the gap from a connection. Images are kept by serial when a write succeeds, and
 * Connect looks them up there.
 */
#include "link/cmcRadioSequence.h"

#include "link/CloneFrames.h"

namespace {
constexpr int32_t kServiceMs = 5;
}  // namespace

cmcRadioSequence::cmcRadioSequence(std::string link_path, const cmcEeprom& image, Options options)
    : link_path_(std::move(link_path)), options_(std::move(options)) {
  start_image_.Assign(image);
  worker_.SetCallback([this](cmcTask&) { Service(); });
}

bool cmcRadioSequence::Start() {
  position_ = 0;
  over_ = options_.serials.empty();
  if (over_ || !Connect()) return false;
  worker_.SetInterval(kServiceMs);
  return true;
}

void cmcRadioSequence::Stop() {
  worker_.SetInterval(-1);
  if (radio_) Leave();
  over_ = true;
}

const cmcEeprom& cmcRadioSequence::ImageOf(const std::string& serial) const {
  const auto it = images_.find(serial);
  return it != images_.end() ? it->second : start_image_;
}

cmcRadioSim::Options cmcRadioSequence::OptionsOf(int32_t position) {
  cmcRadioSim::Options options;
  // With faulty at 1, position 1 gets all of the radio options; the others keep the defaults and
  // take over only the pace.
  if (options_.faulty < 0 || options_.faulty == position) options = options_.radio;
  options.pace = options_.radio.pace;
  options.serial = options_.serials[static_cast<size_t>(position)];
  options.written = [this, serial = options.serial](cmcEeprom& image) {
    images_[serial].Assign(image);
    if (options_.written) options_.written(serial, image);
  };
  return options;
}

bool cmcRadioSequence::Connect() {
  auto line = std::make_unique<PseudoTerminal>();
  if (!line->Open(link_path_)) {
    error_ = line->Error();
    over_ = true;
    return false;
  }
  line_ = std::move(line);
  const std::string& serial = options_.serials[static_cast<size_t>(position_)];
  radio_ = std::make_unique<cmcRadioSim>(*line_, ImageOf(serial), OptionsOf(position_));
  radio_->Start();
  heard_ = 0;
  in_transfer_ = false;
  quiet_.Start(static_cast<uint32_t>(options_.grace_ms));
  if (options_.stay_ms >= 0) stay_.Start(static_cast<uint32_t>(options_.stay_ms));
  return true;
}

void cmcRadioSequence::Leave() {
  // The radio works on the line, so it has to go first. The fresh stay_ keeps this radio's time
  // from counting for the next one.
  radio_->Stop();
  radio_.reset();
  line_.reset();
  stay_ = cmcTick{};
}

bool cmcRadioSequence::IsLast() const {
  return static_cast<size_t>(position_) + 1 >= options_.serials.size();
}

bool cmcRadioSequence::ShouldLeave() {
  // A radio that hung up its end of the line has left already.
  if (!line_->IsOpen()) return true;
  if (IsLast() && options_.last_stays) return false;
  if (radio_->AcknowledgedWrites() == 0) return stay_.Armed() && stay_.Remaining() == 0;
  // The grace runs from the end of the last read or write: until the program
  // has taken what the radio sent for it.
  if (TransferHeard()) in_transfer_ = true;
  // The log is first looked at after the acknowledgement, so the write's own frames set
  // in_transfer_ and restart the grace. It restarts in each turn until Busy turns false; with 500
  // ms, the radio leaves 500 ms after that unless another transfer is heard.
  if (!in_transfer_) return quiet_.Remaining() == 0;
  quiet_.Start(static_cast<uint32_t>(options_.grace_ms));
  in_transfer_ = radio_->Busy();
  return false;
}

bool cmcRadioSequence::TransferHeard() {
  // Identification (and its speed change) is how a program looks for the
  // next radio: asked again and again, it must not keep a written radio.
  const std::vector<cmcRadioSim::Heard>& log = radio_->Log();
  bool heard = false;
  // Goes on to the end of the log even after a match, so that no frame is looked at twice.
  for (; heard_ < log.size(); ++heard_) {
    const uint8_t command = log[heard_].command;
    heard = heard || command == CloneFrames::kReadRequest ||
            command == CloneFrames::kWriteRequest || command == CloneFrames::kData ||
            command == CloneFrames::kEndOfData;
  }
  return heard;
}

void cmcRadioSequence::Service() {
  if (over_) return;
  if (radio_) {
    if (!ShouldLeave()) return;
    Leave();
    if (IsLast()) {
      Stop();
      return;
    }
    gap_.Start(static_cast<uint32_t>(options_.gap_ms));
    return;
  }
  if (gap_.Remaining() > 0) return;
  ++position_;
  if (!Connect()) worker_.SetInterval(-1);
}
