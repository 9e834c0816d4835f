#pragma once
#include <cstdint>

class cmcCellCapsule;

// The numeric codecs: plain numbers in bytes, words, longs and variables, the
// scaled decimals of timers and levels, and the row numbers of list sheets.
// Each takes the capsule, the stored value, its parameters and the handler
// result, and returns true when it changed the stored value.
class NumericCodecs {
 public:
  // The value is shown as value + offset; typed text is taken as the shown
  // number. A fixed text, when given, is shown in place of the number.
  static bool EditNumber(cmcCellCapsule& capsule, int32_t& value, int32_t min, int32_t max,
                         int32_t offset, int32_t step, const char* fixedText, bool clamp,
                         uint8_t& result);
  static bool EditByte(cmcCellCapsule& capsule, uint8_t* value, int32_t min, int32_t max,
                       int32_t offset, int32_t step, const char* fixedText, bool clamp,
                       uint8_t& result);
  static bool EditByteRange(cmcCellCapsule& capsule, uint8_t* value, int32_t min, int32_t max,
                            uint8_t& result);
  static bool EditByteClamped(cmcCellCapsule& capsule, uint8_t* value, int32_t min, int32_t max,
                              uint8_t& result);
  static bool EditByteOffset(cmcCellCapsule& capsule, uint8_t* value, int32_t min, int32_t max,
                             int32_t offset, uint8_t& result);
  // Two bytes, big-endian, unsigned.
  static bool EditWord(cmcCellCapsule& capsule, uint8_t* value, int32_t min, int32_t max,
                       uint8_t& result);
  static bool EditWordClamped(cmcCellCapsule& capsule, uint8_t* value, int32_t min, int32_t max,
                              uint8_t& result);
  // Four bytes, big-endian.
  static bool EditLong(cmcCellCapsule& capsule, uint8_t* value, int32_t min, int32_t max,
                       uint8_t& result);
  // A value that the caller computes and stores itself.
  static bool EditInt(cmcCellCapsule& capsule, int32_t& value, int32_t min, int32_t max,
                      uint8_t& result);

  // value / divisor shown with three decimals, of which up to strip trailing
  // zeros (and then the point) are dropped. With offFlag a zero value is
  // drawn as the timer-off text.
  static bool EditDecimal(cmcCellCapsule& capsule, int32_t& value, int32_t divisor, int32_t min,
                          int32_t max, bool offFlag, int32_t strip, uint8_t& result);
  static bool EditDecimalByte(cmcCellCapsule& capsule, uint8_t* value, int32_t divisor,
                              bool offFlag, uint8_t& result);

  // The keys that start typing a number into a cell whose DisplayText is set:
  // a digit, '.', '-' (with minus) or Enter; with dash, Space and Backspace
  // count as Enter. Returns the handler result; CR_None without Grid.
  static uint8_t BeginNumericEdit(cmcCellCapsule& capsule, bool dash, bool minus);

  // The numbering column of a list sheet with count used rows numbered from
  // first; the first free row and the rows after it show the out-of-list texts.
  static bool ListRowNumber(cmcCellCapsule& capsule, int32_t first, int32_t count, uint8_t& result);
};
