/*
 * Draws numeric cells and takes typed numbers and step keys for them. Typed text is stored first,
 * then the display text is set, and then a key in a sheet either steps the value or asks for an
 * editor through result. The byte, word and long variants unpack the stored bytes into an int32_t,
 * let EditNumber or EditDecimal work on it and write it back when that reports a change. After a
 * step key the display text still holds the number from before the step.
 */
#include "cells/NumericCodecs.h"

#include <cstdio>
#include <string>

#include "cells/CodecHelpers.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "overlay/cmcGTex.h"
#include "platform/cmcCanvas.h"

namespace {
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kYellow = 0x00FFFF;

// The 64-bit argument lets callers add or subtract before limiting without overflow.
int32_t Limit(int64_t n, int32_t min, int32_t max) {
  return static_cast<int32_t>(n < min ? min : n > max ? max : n);
}

// One step up or down; past either end of the range the value comes round.
int32_t Wrap(int64_t n, int32_t min, int32_t max) {
  return static_cast<int32_t>(n < min ? max : n > max ? min : n);
}

// Rounds to the nearest multiple of step, halves away from zero, since the cast alone drops the
// fraction: with step 5, 8 gives 1.6 + 0.5 = 2.1, so 10, and -8 gives -10. step must not be 0.
int64_t RoundToStep(int64_t n, int32_t step) {
  const double q = static_cast<double>(n) / step;
  return static_cast<int64_t>(q < 0 ? q - 0.5 : q + 0.5) * step;
}

bool IsStepKey(int32_t key) { return key == CA_Space || key == CA_Backspace; }
int32_t StepSign(int32_t key) { return key == CA_Space ? 1 : -1; }

std::string DecimalText(int32_t value, int32_t divisor, int32_t strip) {
  char buf[40];
  // Widened before the multiplication, since value * 1000 can pass the int32_t range.
  const int64_t thousandths = static_cast<int64_t>(value) * 1000 / divisor;
  std::snprintf(buf, sizeof buf, "%3d.%03d", value / divisor, static_cast<int>(thousandths % 1000));
  std::string text = buf;
  // The point uses up one of the strip steps: value 20 with divisor 10 is 2.000, which strip 3
  // turns into "2." and strip 4 into "2". Stopping at the point keeps the zeros of the whole part,
  // as in 20.000.
  for (int32_t i = 0; i < strip && !text.empty(); ++i) {
    const char last = text.back();
    if (last != '0' && last != '.') break;
    text.pop_back();
    if (last == '.') break;
  }
  return text;
}
}  // namespace

bool NumericCodecs::EditNumber(cmcCellCapsule& c, int32_t& value, int32_t min, int32_t max,
                               int32_t offset, int32_t step, const char* fixedText, bool clamp,
                               uint8_t& result) {
  bool changed = false;
  if (c.InputKind == IK_Typed) {
    int64_t n = static_cast<int64_t>(ParseNumber(c.InputText)) - offset;
    if (step != 1) n = RoundToStep(n, step);
    value = Limit(n, min, max);
    changed = true;
  }
  // Runs on a plain draw too, so correcting a stored value outside the range counts as a change
  // without any input.
  if (clamp) changed |= Clamp(min, max, value);
  ShowText(
      c, fixedText ? std::string(fixedText) : std::to_string(static_cast<int64_t>(value) + offset));
  if (c.Grid) {
    if (IsStepKey(c.Action)) {
      const int32_t n = Wrap(static_cast<int64_t>(value) + StepSign(c.Action) * step, min, max);
      // Lands on a multiple of step even from a value between two: with step 5, Space on 7 gives
      // 12 and stores 10.
      value = n / step * step;
      changed = true;
    } else if (IsDigitKey(c.Action) || (c.Action == '-' && min < 0) || c.Action == CA_Edit) {
      OfferEditor(c, c.Action, result);
    }
  }
  if (clamp) changed |= Clamp(min, max, value);
  return changed;
}

// The cast back keeps the low eight bits, so min and max must lie within 0 to 255.
bool NumericCodecs::EditByte(cmcCellCapsule& c, uint8_t* value, int32_t min, int32_t max,
                             int32_t offset, int32_t step, const char* fixedText, bool clamp,
                             uint8_t& result) {
  int32_t v = *value;
  if (!EditNumber(c, v, min, max, offset, step, fixedText, clamp, result)) return false;
  *value = static_cast<uint8_t>(v);
  return true;
}

bool NumericCodecs::EditByteRange(cmcCellCapsule& c, uint8_t* value, int32_t min, int32_t max,
                                  uint8_t& result) {
  return EditByte(c, value, min, max, 0, 1, nullptr, false, result);
}

bool NumericCodecs::EditByteClamped(cmcCellCapsule& c, uint8_t* value, int32_t min, int32_t max,
                                    uint8_t& result) {
  return EditByte(c, value, min, max, 0, 1, nullptr, true, result);
}

bool NumericCodecs::EditByteOffset(cmcCellCapsule& c, uint8_t* value, int32_t min, int32_t max,
                                   int32_t offset, uint8_t& result) {
  return EditByte(c, value, min, max, offset, 1, nullptr, false, result);
}

namespace {
bool EditBigEndian(cmcCellCapsule& c, uint8_t* value, int count, int32_t min, int32_t max,
                   bool clamp, uint8_t& result) {
  int32_t v = static_cast<int32_t>(ReadBigEndian(value, count));
  if (!NumericCodecs::EditNumber(c, v, min, max, 0, 1, nullptr, clamp, result)) return false;
  WriteBigEndian(value, count, static_cast<uint32_t>(v));
  return true;
}
}  // namespace

bool NumericCodecs::EditWord(cmcCellCapsule& c, uint8_t* value, int32_t min, int32_t max,
                             uint8_t& result) {
  return EditBigEndian(c, value, 2, min, max, false, result);
}

bool NumericCodecs::EditWordClamped(cmcCellCapsule& c, uint8_t* value, int32_t min, int32_t max,
                                    uint8_t& result) {
  return EditBigEndian(c, value, 2, min, max, true, result);
}

bool NumericCodecs::EditLong(cmcCellCapsule& c, uint8_t* value, int32_t min, int32_t max,
                             uint8_t& result) {
  return EditBigEndian(c, value, 4, min, max, false, result);
}

bool NumericCodecs::EditInt(cmcCellCapsule& c, int32_t& value, int32_t min, int32_t max,
                            uint8_t& result) {
  return EditNumber(c, value, min, max, 0, 1, nullptr, false, result);
}

bool NumericCodecs::EditDecimal(cmcCellCapsule& c, int32_t& value, int32_t divisor, int32_t min,
                                int32_t max, bool offFlag, int32_t strip, uint8_t& result) {
  bool changed = false;
  if (c.InputKind == IK_Typed) {
    // Half a thousandth is added because the cast truncates and the shown decimals are cut: with
    // divisor 3, value 1 shows as 0.333, and 0.3335 * 3 = 1.0005 reads back as 1. The limits are
    // compared before the cast, which is undefined for a double outside int32_t.
    const double n = (ReadTypedReal(c.InputText, ".") + 0.0005) * divisor;
    value = n < min ? min : n > max ? max : static_cast<int32_t>(n);
    changed = true;
  }
  // During a key action the number is set instead of the off text, so an editor opened by the key
  // has a number to start from.
  if (c.Action == 0 && offFlag && value == 0)
    ShowText(c, cmcGTex::Global().GetText("GI_AppInd_TimerOff", 0));
  else
    ShowText(c, DecimalText(value, divisor, strip));
  if (c.Grid) {
    if (IsStepKey(c.Action)) {
      value = Wrap(static_cast<int64_t>(value) + StepSign(c.Action), min, max);
      changed = true;
    } else if (const uint8_t r = BeginNumericEdit(c, false, false); r != CR_None) {
      result = r;
    }
  }
  return changed;
}

bool NumericCodecs::EditDecimalByte(cmcCellCapsule& c, uint8_t* value, int32_t divisor,
                                    bool offFlag, uint8_t& result) {
  int32_t v = *value;
  if (!EditDecimal(c, v, divisor, 0, 255, offFlag, 0, result)) return false;
  *value = static_cast<uint8_t>(v);
  return true;
}

uint8_t NumericCodecs::BeginNumericEdit(cmcCellCapsule& c, bool dash, bool minus) {
  if (!c.Grid) return CR_None;
  int32_t key = c.Action;
  if (dash && IsStepKey(key)) key = CA_Edit;
  if (!IsDigitKey(key) && key != '.' && !(key == '-' && minus) && key != CA_Edit) return CR_None;
  uint8_t result = CR_None;
  OfferEditor(c, key, result);
  return result;
}

bool NumericCodecs::ListRowNumber(cmcCellCapsule& c, int32_t first, int32_t count, uint8_t&) {
  const int32_t r = c.Cell->Row;
  // With first 1 and count 3, rows 0 to 2 show 1 to 3, row 3 is yellow with text 0, and later rows
  // are white with text 1.
  if (c.Canvas) c.Canvas->SetFontColor(r == count ? kYellow : kWhite);
  if (r < count)
    ShowText(c, std::to_string(first + r) + " ");
  else
    ShowText(c, cmcGTex::Global().GetText("GI_AppInd_OutofCh", r == count ? 0 : 1));
  return false;
}
