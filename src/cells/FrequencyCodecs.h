#pragma once
#include <cstdint>

class cmcCellCapsule;
class datCh;

// The channel frequencies: the RX and TX frequency of a conventional channel
// or a block frequency, typed in megahertz and kept on a 5 kHz or 6.25 kHz
// raster.
class FrequencyCodecs {
 public:
  // Bit 0: f is a multiple of 5 kHz; bit 1: of 6.25 kHz.
  static int StepKind(int32_t f);
  // The first of f's whole kHz plus 0, 250, 500 and 750 Hz that lies on a
  // raster; -1 when none does.
  static int32_t SnapToStep(int32_t f);

  // The TX frequency follows a new RX frequency while the two are equal; the
  // TX cell shows "<-" then. An invalid record shows nothing.
  static bool EditFrequency(cmcCellCapsule& capsule, datCh& record, bool rx, uint8_t& result);

  static constexpr int32_t kMaxFrequency = 999999999;
};
