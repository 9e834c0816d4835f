#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "cells/DigitCodecs.h"
#include "cells/FrequencyCodecs.h"
#include "cells/ImageLists.h"
#include "cells/NumericCodecs.h"
#include "cells/ToneCodecs.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "memmap/CellBindingTable.h"
#include "memmap/FieldCodecs.h"
#include "memmap/WorkingFrequency.h"
#include "memmap/indEditedRadio.h"
#include "platform/cmcCanvas.h"

namespace {

// The conventional channels: each cell edits one field of its row's record,
// which is committed when the codec changed it.

// The frequencies and the tones of a channel, for receiving (rx) or
// transmitting.
struct ChannelFrequency {
  int32_t cell;
  bool rx;
};

struct ChannelTone {
  int32_t cell;
  bool rx;
};

constexpr ChannelFrequency kChannelFrequencies[] = {
    {CL_PersConv_FreqRx, true},
    {CL_PersConv_FreqTx, false},
};

constexpr ChannelTone kChannelTones[] = {
    {CL_PersConv_ToneRx, true},
    {CL_PersConv_ToneTx, false},
};

// A used channel outside the working frequencies warns; an inhibited
// transmit frequency is never sent.
void EditField(CellCall& call, const ChannelFrequency& field) {
  datCh& record = call.record;
  if (FrequencyCodecs::EditFrequency(call.capsule, record, field.rx, call.result)) record.Commit();
  const bool sent = field.rx || !record.TxInhibit();
  const int32_t frequency = field.rx ? record.RxFreq : record.TxFreq;
  if (record.Valid() && sent && OutsideWorkingFrequencies(call.radio.FrequencyPlan, frequency))
    call.capsule.Warning = true;
}

void EditField(CellCall& call, const ChannelTone& field) {
  if (ToneCodecs::EditTone(call.capsule, call.record, field.rx, call.result)) call.record.Commit();
}

// The small numbers of a channel, chosen from a list.
struct ChannelChoice {
  int32_t cell;
  uint8_t datCh::*field;
  const char* key;
};

constexpr ChannelChoice kChannelChoices[] = {
    {CL_PersConv_Tot, &datCh::Tot, "GI_Sheet_Sel_Misc_OnOff2"},
    {CL_PersConv_RfPower, &datCh::RfPower, "GI_Sheet_Sel_Ch_RfPower"},
    {CL_PersConv_Lockout, &datCh::Lockout, "GI_Sheet_Sel_Ch_Lockout"},
};

void EditField(CellCall& call, const ChannelChoice& choice) {
  int32_t value = call.record.*choice.field;
  if (!ChoiceCodecs::EditChoiceInt(call.capsule, value, choice.key, call.result)) return;
  call.record.*choice.field = static_cast<uint8_t>(value);
  call.record.Commit();
}

// The one-bit flags of a channel, chosen as off or on.
struct ChannelFlag {
  int32_t cell;
  uint8_t flag;
  const char* key;
};

constexpr ChannelFlag kChannelFlags[] = {
    {CL_PersConv_Nar, datCh::kNarrow, "GI_Sheet_Sel_Ch_Nar"},
    {CL_PersConv_ScanTag, datCh::kScanTag, "GI_Sheet_Sel_Misc_OnOff2"},
};

void EditField(CellCall& call, const ChannelFlag& flag) {
  datCh& record = call.record;
  int32_t on = (record.Flags & flag.flag) != 0;
  if (!ChoiceCodecs::EditChoiceInt(call.capsule, on, flag.key, call.result)) return;
  record.Flags = static_cast<uint8_t>(on ? record.Flags | flag.flag : record.Flags & ~flag.flag);
  record.Commit();
}

constexpr DecimalByteField kTimers[] = {
    {CL_Ctcss_LockoutPenaltyTimer, 0x4A4, 1, true},
    {CL_Ctcss_BurstTimer, 0x4A5, 100, true},
    {CL_DtmfDTMFDurationTimer, 0x4AD, 100, false},
    {CL_Dtmf1stDigitDurationTimer, 0x4AE, 100, false},
    {CL_DtmfAstaSharpDurationTimer, 0x4AF, 100, false},
};

constexpr ChoiceBitsField kChoiceBits[] = {
    {CL_Ctcss_CTCSSBurst, {0x4A6, 1, 7, 1}, "GI_Sheet_Sel_Ctcss_Burst"},
};

// The user-defined CTCSS tone in tenths of a hertz.
constexpr int32_t kUserTone = 0x4A7;

void UserTone(CellCall& call) {
  int32_t tone = static_cast<int32_t>(call.radio.Word(kUserTone));
  if (NumericCodecs::EditDecimal(call.capsule, tone, 10, 600, 3000, false, 2, call.result))
    call.radio.SetWord(kUserTone, static_cast<uint32_t>(tone));
}

// The DTMF code memories: a digit count, then the digits as nibbles.
constexpr int32_t kDtmfMaxDigits = 24;

void DtmfCode(CellCall& call) {
  uint8_t* entry = call.radio.Entry(kDtmfMemories, call.row);
  DigitCodecs::EditDtmf(call.capsule, entry + 1, entry, kDtmfMaxDigits, call.result);
}

// The scrambler mode byte. While the type bit is set, the settings of the
// other type are drawn in grey; they stay editable.
constexpr BitField kScramblerType = {0x4E8, 1, 3, 1};
constexpr BitField kGroupCode = {0x4E8, 1, 0, 2};
constexpr TColor kGrey = 0x808080;

void GreyWhileOtherType(CellCall& call) {
  if (call.capsule.Canvas && ReadBits(call.radio, kScramblerType) != 0)
    call.capsule.Canvas->SetFontColor(kGrey);
}

struct ScramblerModeField {
  int32_t cell;
  BitField bits;
  const char* key;
};

constexpr ScramblerModeField kScramblerModes[] = {
    {CL_Scrm_SynchronousCapture, {0x4E8, 1, 6, 2}, "GI_Sheet_Sel_Scrm_Syn"},
    {CL_Scrm_ToneStartTiming, {0x4E8, 1, 4, 2}, "GI_Sheet_Sel_Scrm_Timing"},
};

void EditField(CellCall& call, const ScramblerModeField& field) {
  EditChoiceBits(call, field.bits, field.key);
  GreyWhileOtherType(call);
}

void ScramblerType(CellCall& call) {
  if (EditChoiceBits(call, kScramblerType, "GI_Sheet_Sel_Scrm_Type")) call.repaint |= RF_All;
}

// Stored 0 to 3, shown 1 to 4.
void GroupCode(CellCall& call) {
  int32_t code = static_cast<int32_t>(ReadBits(call.radio, kGroupCode));
  if (NumericCodecs::EditNumber(call.capsule, code, 0, 3, 1, 1, nullptr, false, call.result))
    WriteBits(call.radio, kGroupCode, static_cast<uint32_t>(code));
  GreyWhileOtherType(call);
}

// The five scrambler codes that the user setting chooses from; 0 switches a
// code slot off.
void ScramblerCode(CellCall& call) {
  const int32_t offset = kScramblerCodes.EntryOffset(call.row);
  EditField(call, ByteRangeField{CL_Scrm_Code, offset, 0, 255, "GI_AppInd_ScrmCodeOff"});
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::ChannelCells() {
  static const std::vector<CellBinding> table = [] {
    std::vector<CellBinding> bindings = {
        {CL_Scrm_Type, ScramblerType},  {CL_Scrm_GroupCode, GroupCode},
        {CL_Scrm_Code, ScramblerCode},  {CL_DtmfCode, DtmfCode},
        {CL_Ctcss_UserCTCSS, UserTone},
    };
    BindFields<kChannelFrequencies>(bindings);
    BindFields<kChannelTones>(bindings);
    BindFields<kChannelChoices>(bindings);
    BindFields<kChannelFlags>(bindings);
    BindFields<kScramblerModes>(bindings);
    BindFields<kTimers>(bindings);
    BindFields<kChoiceBits>(bindings);
    return bindings;
  }();
  return table;
}
