/*
 * Puts the fixture's clock, pacer and message boxes behind the global Platform hooks, then runs a
 * simulated radio over a pseudo-terminal. Tests start the radio, then spin the loop until a
 * condition holds.
 */
#include "support/LiveLink.h"

#include <filesystem>

#include "platform/Platform.h"

LiveLinkTest::LiveLinkTest() {
  Platform::SetMessages(&boxes);
  Platform::SetClock(&clock);
  Platform::SetPacing(&pacer);
  Platform::SetExecutablePath("/opt/qx48dn/qx48dn");
}

LiveLinkTest::~LiveLinkTest() {
  // The radio was built on the line, so it goes before the line closes.
  radio.reset();
  line.Close();
  // The hooks point at members that die after this body.
  Platform::SetMessages(nullptr);
  Platform::SetClock(nullptr);
  Platform::SetPacing(nullptr);
}

cmcRadioSim& LiveLinkTest::StartRadio(const cmcEeprom& image, cmcRadioSim::Options options) {
  if (!line.IsOpen()) {
    EXPECT_TRUE(line.Open()) << line.Error();
  }
  // On a restart, the new radio is constructed before the old one is destroyed.
  radio = std::make_unique<cmcRadioSim>(line, image, std::move(options));
  radio->Start();
  return *radio;
}

bool LiveLinkTest::RunUntil(const std::function<bool()>& done, uint32_t timeout_ms) {
  const bool finished = pacer.RunUntil(done, timeout_ms);
  EXPECT_TRUE(finished) << "nothing happened within " << timeout_ms << " ms";
  return finished;
}

cmcEeprom LiveLinkTest::PatternImage(uint8_t seed) {
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  for (int32_t a = 0; a < image.Size(); ++a) {
    // With seed 0, address 255 gives 249 and 256 gives 13; the page term stops repetition every
    // 256 bytes.
    uint8_t b = static_cast<uint8_t>((a * 7 + (a >> 8) * 13 + seed) & 0xFF);
    image.SetByte(a, b);
  }
  return image;
}

bool LiveLinkTest::IsHeldOpen(const std::string& device) {
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    // A device removed while open reads as its path with " (deleted)" after it.
    const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
    // The end-or-space check keeps /dev/pts/1 from matching /dev/pts/10.
    if (!ec && target.compare(0, device.size(), device) == 0 &&
        (target.size() == device.size() || target[device.size()] == ' '))
      return true;
  }
  return false;
}
