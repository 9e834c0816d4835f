/*
 * Supplies the table that ties each maker cell to the code that shows and edits it. Timers, plain
 * bytes and bit choices are described by constant rows, which BindFields turns into bindings; the
 * intermediate frequency has a handler of its own because of its packed sign and digits. That
 * handler stores typed input first and then builds the text from the stored bytes.
 */
#include <cmath>
#include <cstdio>

#include "cells/CellIds.h"
#include "cells/CodecHelpers.h"
#include "cells/NumericCodecs.h"
#include "memmap/CellBindingTable.h"
#include "memmap/FieldCodecs.h"
#include "memmap/indEditedRadio.h"

namespace {

constexpr DecimalByteField kTimers[] = {
    {CL_Maker_SQLDelayResetTimer, 0x1A, 1000, false},
    {CL_Maker_SignalDetectTimer, 0x18, 1000, false},
    {CL_Maker_NoiseDetectTimer, 0x19, 1000, false},
    {CL_Maker_TXPLLFastTimer, 0x1B, 1000, false},
    {CL_Maker_RXPLLFastTimer, 0x1C, 1000, false},
    {CL_Maker_TXMuteTimer, 0x1D, 1000, false},
    {CL_Maker_RXMuteTimer, 0x1E, 1000, false},
    {CL_Maker_Let, 0x24, 1000, false},
    {CL_Maker_PSave_OffTimer, 0x15, 100, false},
    {CL_Maker_PSave_OnTimer1, 0x16, 100, false},
    {CL_Maker_PSave_OnTimer2, 0x17, 100, false},
};

constexpr ByteRangeField kBytes[] = {
    {CL_Maker_Attack, 0x20, 0, 255},
    {CL_Maker_Release, 0x21, 0, 255},
    {CL_Maker_PS, 0x22, 0, 255},
};

constexpr ByteOffsetField kOffsetBytes[] = {
    {CL_Maker_Decode, 0x23, 1, 12, 11},
};

constexpr ChoiceBitsField kBits[] = {
    {CL_Maker_SQLDelay, {0x0B, 1, 7, 1}, "GI_Sheet_Sel_Misc_OnOff_I"},
    {CL_Maker_TXPolarity, {0x0B, 1, 6, 1}, "GI_Sheet_Sel_Maker_DtcsPolarity"},
    {CL_Maker_RXPolarity, {0x0B, 1, 5, 1}, "GI_Sheet_Sel_Maker_DtcsPolarity"},
    {CL_Maker_PLLReference, {0x0B, 1, 2, 1}, "GI_Sheet_Sel_Maker_PllRef"},
};

// The intermediate frequency: a signed number of kilohertz in five packed
// decimal digits d4 to d0, d4 in the low nibble of the first byte and the sign
// in its bit 7; it can only be set in steps of 25 kHz.
constexpr int32_t kIfFrequency = 0x10;
// The largest multiple of 25 kHz that five digits can hold, so a clamped value still passes the
// step check.
constexpr double kIfMaximum = 99.975;

// Example: -21.4 gives n = 21400 and the bytes 82 14 00 in hexadecimal.
void StoreIfFrequency(uint8_t* bytes, double megahertz) {
  const bool negative = megahertz < 0;
  if (negative) megahertz = -megahertz;
  if (megahertz > kIfMaximum) megahertz = kIfMaximum;
  // Rounding matters: a product just under 21400 would be cut to 21399 and fail the step check.
  const int32_t n = static_cast<int32_t>(std::lround(megahertz * 1000));
  // An off-step value leaves the old bytes in place, so the cell shows the previous frequency
  // again.
  if (n % 25 != 0) return;
  bytes[0] = static_cast<uint8_t>(n / 10000 | (negative ? 0x80 : 0));
  bytes[1] = static_cast<uint8_t>((n / 1000 % 10) << 4 | n / 100 % 10);
  bytes[2] = static_cast<uint8_t>((n / 10 % 10) << 4 | n % 10);
}

// Packed decimal digits print correctly as hexadecimal: 82 14 00 gives 21 and 400, shown as
// "-21.40000".
std::string IfFrequencyText(const uint8_t* bytes) {
  // The mask drops the high nibble of the first byte, and the sign with it.
  const unsigned megahertz = ((bytes[0] << 4) & 0xFF) | (bytes[1] >> 4);
  const unsigned kilohertz = ((bytes[1] << 8) & 0xFFF) | bytes[2];
  char text[16];
  std::snprintf(text, sizeof text, "%c%2X.%03X00", (bytes[0] & 0x80) ? '-' : ' ', megahertz,
                kilohertz);
  return text;
}

void IfFrequency(CellCall& call) {
  cmcCellCapsule& capsule = call.capsule;
  uint8_t* bytes = call.radio.At(kIfFrequency, 3);
  if (capsule.InputKind == IK_Typed)
    StoreIfFrequency(bytes, ReadTypedReal(capsule.InputText, "-."));
  ShowText(capsule, IfFrequencyText(bytes));
  call.result = NumericCodecs::BeginNumericEdit(capsule, true, true);
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::MakerCells() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<CellBinding> table = [] {
    std::vector<CellBinding> bindings = {{CL_Maker_IFFrequency, IfFrequency}};
    BindFields<kTimers>(bindings);
    BindFields<kBytes>(bindings);
    BindFields<kOffsetBytes>(bindings);
    BindFields<kBits>(bindings);
    return bindings;
  }();
  return table;
}
