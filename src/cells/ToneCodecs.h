#pragma once
#include <cstdint>
#include <string>

class cmcCellCapsule;
class datCh;

// The squelch tone of a conventional channel: a CTCSS tone from the overlay's
// tone list, or a DTCS code typed as three octal digits and a polarity letter.
class ToneCodecs {
 public:
  struct ItemMatch {
    int32_t count = 0;   // items that begin with the text
    int32_t first = -1;  // the index of the first of them
  };
  // The items of the overlay list key (comma-separated, over all its lines)
  // that begin with text, both compared upper-cased and the text without its
  // outer blanks. An empty text matches nothing.
  static ItemMatch MatchOverlayItem(const char* key, const std::string& text);

  // The receive tone (rx) or the transmit tone of the record. The transmit
  // tone follows the receive tone while the two are equal.
  static bool EditTone(cmcCellCapsule& capsule, datCh& record, bool rx, uint8_t& result);

  // The tone list's values that stand for no tone and for a DTCS code.
  static constexpr int32_t kChoiceOff = 52;
  static constexpr int32_t kChoiceDtcs = 53;
};
