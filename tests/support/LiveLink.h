#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "doubles/ScriptedMessageBox.h"
#include "image/cmcEeprom.h"
#include "link/cmcRadioSim.h"
#include "platform/LoopPacer.h"
#include "platform/PseudoTerminal.h"
#include "platform/SystemTickClock.h"
#include "support/TestPlatform.h"

// Transfers in real time over a real pseudo-terminal: the system clock, a
// loop pacer on the test's thread and scripted message boxes. The simulated
// radio runs on the same loop as the program's side.
class LiveLinkTest : public ::testing::Test {
 protected:
  LiveLinkTest();
  ~LiveLinkTest() override;

  // Opens the radio's line and starts a simulated radio holding the image.
  cmcRadioSim& StartRadio(const cmcEeprom& image, cmcRadioSim::Options options = {});
  const std::string& Device() const { return line.DevicePath(); }
  // Runs the loop until done() holds; fails the test after timeout_ms.
  bool RunUntil(const std::function<bool()>& done, uint32_t timeout_ms = 120000);
  uint32_t Now() const { return clock.Milliseconds(); }

  // An image whose every byte tells its address apart from its neighbours'.
  static cmcEeprom PatternImage(uint8_t seed);
  // True while a descriptor of this process refers to the device, even one
  // whose device has gone away.
  static bool IsHeldOpen(const std::string& device);

  SystemTickClock clock;
  LoopPacer pacer{clock};
  ScriptedMessageBox boxes;
  TempDir temp;
  PseudoTerminal line;
  std::unique_ptr<cmcRadioSim> radio;
};
