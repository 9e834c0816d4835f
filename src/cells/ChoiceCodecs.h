#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class cmcCellCapsule;

// The choice codecs: a value shown as one item of an overlay choice list (the
// section key + "_Cells", whose Flex0 cells are the items and whose rows are
// the values), stepped with Space and Backspace and picked in the popup
// selector; and the enable bits, a choice between off and on.
class ChoiceCodecs {
 public:
  // The text of the first item of cellId with this value: its parameter text,
  // else its caption; empty when no item has the value.
  static std::string ChoiceText(const char* key, int32_t cellId, int32_t value);
  // The value and the text of every item of cellId, line by line.
  static std::vector<std::pair<int32_t, std::string>> ChoiceItems(const char* key, int32_t cellId);
  // The value of the item after (forward) or before the one with this value,
  // in column order; round at the ends and from a value no item has. None
  // when the list has no items.
  static std::optional<int32_t> ChoiceStep(const char* key, int32_t cellId, int32_t value,
                                           bool forward);

  // initial is the value whose item is current when the popup opens.
  static bool EditChoice(cmcCellCapsule& capsule, int32_t& value, const char* key, int32_t initial,
                         uint8_t& result);
  static bool EditChoiceInt(cmcCellCapsule& capsule, int32_t& value, const char* key,
                            uint8_t& result);
  static bool EditChoiceByte(cmcCellCapsule& capsule, uint8_t* value, const char* key,
                             uint8_t& result);
  // Bit n of the enable bit array of the image (from offset 222, the most
  // significant bit first).
  static bool EditEnableBit(cmcCellCapsule& capsule, uint8_t* image, int32_t n, uint8_t& result);

  static constexpr int32_t kEnableBitsOffset = 222;
};
