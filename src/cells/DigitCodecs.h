#pragma once
#include <cstdint>

class cmcCellCapsule;

// The digit-string codecs: DTMF strings (nibbles 0 to 15 with a separate
// length byte) and dial strings (nibbles ended by the first non-digit, 0xF).
class DigitCodecs {
 public:
  // digits holds maxDigits nibbles, shown with "0123456789ABCD*#".
  static bool EditDtmf(cmcCellCapsule& capsule, uint8_t* digits, uint8_t* length, int32_t maxDigits,
                       uint8_t& result);
  // nibbles holds count nibbles of which at most maxTyped are typed; with
  // starHash, 10 is '*' and 11 is '#'. What lies after the end is cleaned to 0xF.
  static bool EditDialString(cmcCellCapsule& capsule, uint8_t* nibbles, int32_t count,
                             int32_t maxTyped, bool starHash, uint8_t& result);
};
