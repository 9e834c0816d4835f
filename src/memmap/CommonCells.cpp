/*
 * Builds the table that binds a group of settings cells to the handlers that edit them in the
 * radio's image. Regular fields are rows of constant tables: a row names the cell, its place and
 * its limits, and the type of the row picks the EditField overload. When a cell is called, its row
 * is looked up and a codec works on the bytes found there. The opening text and the connection
 * speed have handlers of their own.
 */
#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "cells/NumericCodecs.h"
#include "cells/TextCodecs.h"
#include "memmap/CellBindingTable.h"
#include "memmap/DisplayTexts.h"
#include "memmap/FieldCodecs.h"
#include "memmap/indEditedRadio.h"

namespace {

constexpr const char* kTimerOff = "GI_AppInd_TimerOff2";

// A row without a fifth value leaves zeroNote null: a zero at 0xBB gets no added text, while a
// zero at 0xB9 is followed by the kTimerOff text unless an editor was requested.
constexpr ByteRangeField kByteRanges[] = {
    {CL_Comm_TalkATimer, 0xB9, 0, 255, kTimerOff},
    {CL_Comm_TalkAIntervalTimer, 0xBA, 0, 255, kTimerOff},
    {CL_Comm_TOTTimer, 0xBB, 0, 255},
    {CL_Comm_TOTPenaltyTimer, 0xBC, 0, 255, kTimerOff},
    {CL_Map27_N2, 0x10E7, 0, 20},
    {CL_Map27_N3, 0x10E8, 0, 255},
};

// Each field covers two bytes, so these rows lie back to back: 0xB0 to 0xB1, 0xB2 to 0xB3 and 0xB4
// to 0xB5.
constexpr WordField kWords[] = {
    {CL_Comm_BeepFreq_Low, 0xB0, 400, 3000},
    {CL_Comm_BeepFreq_High1, 0xB2, 400, 3000},
    {CL_Comm_BeepFreq_High2, 0xB4, 400, 3000},
};

constexpr LongField kLongs[] = {
    {CL_Map27_T0, 0x10D2, 0, 15000},
    {CL_Map27_T2, 0x10DA, 0, 15000},
    {CL_Map27_T3, 0x10DE, 0, 15000},
};

// The manual-hunt bit is bound under both models: the overlay decides where it
// is shown.
constexpr ChoiceBitsField kChoiceBits[] = {
    {CL_Comm_PasswordEnable, {0xBF, 1, 6, 1}, "GI_Sheet_Sel_Misc_Enable"},
    {CL_Comm_CloneOutEnable, {0xBF, 1, 7, 1}, "GI_Sheet_Sel_Misc_Enable_I"},
    {CL_Comm_DialledCallEnable, {0x108F, 1, 6, 1}, "GI_Sheet_Sel_Misc_Enable"},
    {CL_Comm_StartupScreen, {0xBF, 1, 3, 1}, "GI_Sheet_Sel_Comm_StartScr"},
    {CL_Comm_ManualHunt_Cps, {0x108F, 1, 5, 1}, "GI_Sheet_Sel_Misc_Enable"},
};

constexpr ChoiceByteField kChoiceBytes[] = {
    {CL_MAP27_Enable, 0x1074, "GI_Sheet_Sel_Misc_Enable_I"},
};

// The clone comments: plain texts padded with blanks.
struct TextField {
  int32_t cell;
  int32_t offset;
  int32_t length;
};

// The second text begins right where the first ends, 0x240 + 16 = 0x250, so a greater length would
// run into it.
constexpr TextField kTexts[] = {
    {CL_Comm_CloneComment1, 0x240, 16},
    {CL_Comm_CloneComment2, 0x250, 16},
};

// Stands in the same namespace as its row type, so that argument-dependent lookup finds it when
// BindFields instantiates the table's handler.
void EditField(CellCall& call, const TextField& field) {
  TextCodecs::EditText(call.capsule, call.radio.At(field.offset, field.length), field.length,
                       call.result);
}

// The RSSI levels: signed bytes, written back on every call.
struct SignedByteField {
  int32_t cell;
  int32_t offset;
  int32_t min;
  int32_t max;
};

constexpr SignedByteField kSignedBytes[] = {
    {CL_Comm_RSSIL0, 0x10F3, -120, -100},
    {CL_Comm_RSSIL2, 0x10F4, -100, -70},
};

void EditField(CellCall& call, const SignedByteField& field) {
  uint8_t* byte = call.radio.At(field.offset);
  // The cast to int8_t restores the sign: a stored 0x88 reads as -120, where the plain byte would
  // give 136 and miss the range.
  int32_t value = static_cast<int8_t>(*byte);
  NumericCodecs::EditInt(call.capsule, value, field.min, field.max, call.result);
  *byte = static_cast<uint8_t>(value);
}

// The opening text is slot 0 of the message table.
constexpr int32_t kOpeningText = 0x1135;

void OpeningText(CellCall& call) {
  EditDisplayText(call, call.radio.At(kOpeningText, kDisplayTextLength), true);
}

constexpr int32_t kConnectionSpeed = 0x10D0;

void ConnectionSpeed(CellCall& call) {
  int32_t speed = static_cast<int32_t>(call.radio.Word(kConnectionSpeed));
  // The codec works on a local copy, so the word is written back only when the codec returns true.
  if (ChoiceCodecs::EditChoiceInt(call.capsule, speed, "GI_Sheet_Sel_Map27Baud", call.result))
    call.radio.SetWord(kConnectionSpeed, static_cast<uint32_t>(speed));
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::CommonCells() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<CellBinding> table = [] {
    std::vector<CellBinding> bindings = {
        {CL_Comm_OpeningText, OpeningText},
        {CL_Map27_ConnectionSpeed, ConnectionSpeed},
    };
    // A cell may stand in one of these tables only, because GatherBindings treats a second binding
    // as fatal.
    BindFields<kTexts>(bindings);
    BindFields<kChoiceBits>(bindings);
    BindFields<kByteRanges>(bindings);
    BindFields<kSignedBytes>(bindings);
    BindFields<kWords>(bindings);
    BindFields<kChoiceBytes>(bindings);
    BindFields<kLongs>(bindings);
    return bindings;
  }();
  return table;
}
