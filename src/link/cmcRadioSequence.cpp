#include "link/cmcRadioSequence.h"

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
  quiet_.Start(static_cast<uint32_t>(options_.grace_ms));
  if (options_.stay_ms >= 0) stay_.Start(static_cast<uint32_t>(options_.stay_ms));
  return true;
}

void cmcRadioSequence::Leave() {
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
  const size_t heard = radio_->Log().size();
  if (heard != heard_ || radio_->Busy()) {
    heard_ = heard;
    quiet_.Start(static_cast<uint32_t>(options_.grace_ms));
    return false;
  }
  return quiet_.Remaining() == 0;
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
