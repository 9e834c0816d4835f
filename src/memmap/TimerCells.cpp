/*
 * Binds the timer, counter and call-limit cells to code that converts between stored units and
 * shown numbers. The plain seconds timers share one handler, which finds its table row from the
 * call; the byte counters and the bit field are bound straight from their tables. The other cells
 * have handlers of their own for a special text, a scale factor or a choice list. Values wider
 * than a byte are decoded before the edit and encoded again after it.
 */
#include <cmath>

#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "cells/CodecHelpers.h"
#include "cells/NumericCodecs.h"
#include "memmap/CellBindingTable.h"
#include "memmap/CellRows.h"
#include "memmap/FieldCodecs.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"

namespace {

// A protocol timer held in milliseconds and shown in whole seconds.
struct SecondsTimer {
  int32_t cell;
  int32_t offset;
  // The max times 1000 has to fit in this width: two bytes hold up to 65,535 ms, so 60 s (60,000
  // ms) fits but 66 s would not.
  uint8_t bytes;  // 2 or 4
  int32_t min;
  int32_t max;
  int32_t step = 1;
};

constexpr SecondsTimer kSecondsTimers[] = {
    {CL_TE_TA, 0x103C, 4, 0, 60},     {CL_TE_TB, 0x10A6, 4, 0, 60}, {CL_TE_TC, 0x10AA, 4, 0, 120},
    {CL_TE_TGI, 0x1040, 4, 1, 15},    {CL_TE_TI, 0x10AE, 4, 0, 60}, {CL_TE_TJ, 0x105F, 2, 0, 60},
    {CL_TE_TL, 0x1026, 4, 0, 320, 5}, {CL_TE_TN, 0x1044, 4, 0, 10}, {CL_TE_TP, 0x10B2, 2, 0, 60},
    {CL_TE_TS, 0x106A, 4, 0, 10},     {CL_TE_TT, 0x1048, 4, 0, 60}, {CL_TE_TW, 0x104C, 4, 0, 60},
};

// The call-length limit: a seconds timer whose 0 means no limit.
constexpr SecondsTimer kCallLengthLimit = {CL_TE_CLIM, 0x1050, 4, 0, 3599};

constexpr ByteRangeField kCounters[] = {
    {CL_TE_NC1, 0x1064, 0, 255}, {CL_TE_NC2, 0x1065, 0, 255}, {CL_TE_ND1, 0x10B4, 1, 9},
    {CL_TE_ND2, 0x10B5, 1, 9},   {CL_TE_NE, 0x10B6, 1, 64},   {CL_TE_NI, 0x10B7, 1, 64},
    {CL_TE_NR, 0x10B8, 1, 64},   {CL_TE_NS, 0x102A, 1, 10},   {CL_TE_NV, 0x1063, 1, 16},
    {CL_TE_NW, 0x10B9, 1, 32},   {CL_TE_NX1, 0x1066, 0, 255}, {CL_TE_NX2, 0x1067, 0, 255},
    {CL_TE_NZ1, 0x1068, 0, 255}, {CL_TE_NZ2, 0x1069, 0, 255}, {CL_TE_NPON, 0x1059, 1, 5},
    {CL_TE_NPOFF, 0x105A, 1, 5},
};

constexpr ChoiceBitsField kChoiceBits[] = {
    {CL_TE_TSCLIM, {0x10CA, 1, 7, 1}, "GI_Sheet_Sel_TSCLIM"},
};

constexpr int32_t kTimerTH = 0x1024;
constexpr int32_t kCounterNT = 0x106E;
constexpr int32_t kLimitEmergency = 0x1054;  // 32-bit choice value
constexpr int32_t kLimitStep = 0x1058;

int32_t RoundHalfUp(double x) { return static_cast<int32_t>(std::floor(x + 0.5)); }

// The stored milliseconds keep their remainder until the cell is edited.
void EditSeconds(CellCall& call, const SecondsTimer& timer) {
  uint8_t* stored = call.radio.At(timer.offset, timer.bytes);
  // The division drops the remainder: 1,500 ms shows as 1 and stays 1,500 in the image unless
  // EditNumber reports a change; an edit to 2 then stores 2,000.
  int32_t shown = static_cast<int32_t>(ReadBigEndian(stored, timer.bytes)) / 1000;
  if (NumericCodecs::EditNumber(call.capsule, shown, timer.min, timer.max, 0, timer.step, nullptr,
                                false, call.result))
    WriteBigEndian(stored, timer.bytes, static_cast<uint32_t>(shown) * 1000);
}

void SecondsTimerCell(CellCall& call) { EditSeconds(call, RowOf(kSecondsTimers, call)); }

void CallLengthLimit(CellCall& call) {
  EditSeconds(call, kCallLengthLimit);
  // Read after the edit, so a 0 just entered shows the no-limit text at once. When an editor is
  // requested, the number is left in place for it.
  if (ReadBigEndian(call.radio.At(kCallLengthLimit.offset, 4), 4) == 0 && !EditorRequested(call))
    ShowText(call.capsule, cmcGTex::Global().GetText("GI_AppInd_CLIM_NoLimit", 0));
}

// TH is stored in units of 1/106.6667 of the shown unit.
void TimerTH(CellCall& call) {
  // The factor is the inverse of the 106.6667 used for storing. A shown 50 is stored as 5,333
  // (5,333.3 rounded), which reads back as 49.997 and rounds to 50.
  int32_t shown = RoundHalfUp(call.radio.Word(kTimerTH) * 0.009374997070313414);
  if (NumericCodecs::EditInt(call.capsule, shown, 0, 100, call.result))
    call.radio.SetWord(kTimerTH, static_cast<uint32_t>(RoundHalfUp(shown * 106.6667)));
}

// NT is shown as 1.2 times the stored value, so neighbouring shown values can
// map back to the same stored one: a step that changes nothing stored is
// taken once more.
void CounterNT(CellCall& call) {
  int32_t shown = RoundHalfUp(call.radio.Word(kCounterNT) * 1.2);
  // Stored 103 shows as 124 (123.6 rounded). A step down to 123 gives 102.5, which rounds up to
  // 103 again, so the second pass steps on from 123 to 122 and stores 102. Two passes are enough
  // because no three neighbouring shown values share a stored one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const uint32_t before = call.radio.Word(kCounterNT);
    const bool changed = NumericCodecs::EditInt(call.capsule, shown, 103, 1236, call.result);
    const uint32_t after = static_cast<uint32_t>(RoundHalfUp(shown * 1000 * (1.0 / 1200)));
    // Written even when nothing was edited: shown lies within 0.5 of 1.2 times the stored value,
    // so dividing by 1.2 lands within 0.42 of it and rounds to the same word.
    call.radio.SetWord(kCounterNT, after);
    if (!changed || after != before) return;
  }
}

void LimitEmergency(CellCall& call) {
  uint8_t* stored = call.radio.At(kLimitEmergency, 4);
  int32_t value = static_cast<int32_t>(ReadBigEndian(stored, 4));
  if (ChoiceCodecs::EditChoiceInt(call.capsule, value, "GI_Sheet_Sel_CLIME", call.result))
    WriteBigEndian(stored, 4, static_cast<uint32_t>(value));
}

void LimitStep(CellCall& call) {
  const char* list = call.radio.IsCps() ? "GI_Sheet_Sel_StepCLIM_Cps" : "GI_Sheet_Sel_StepCLIM_Mpt";
  ChoiceCodecs::EditChoiceByte(call.capsule, call.radio.At(kLimitStep), list, call.result);
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::TimerCells() {
  static const std::vector<CellBinding> cells = [] {
    std::vector<CellBinding> bindings = {
        {CL_TE_CLIM, CallLengthLimit}, {CL_TE_TH, TimerTH},         {CL_TE_NT, CounterNT},
        {CL_TE_CLIME, LimitEmergency}, {CL_TE_STEPCLIM, LimitStep},
    };
    AddRows(bindings, kSecondsTimers, SecondsTimerCell);
    BindFields<kCounters>(bindings);
    BindFields<kChoiceBits>(bindings);
    return bindings;
  }();
  return cells;
}
