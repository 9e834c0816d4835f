#include "cells/DigitCodecs.h"
#include "cells/NumericCodecs.h"
#include "memmap/CellBindingTable.h"
#include "memmap/CellIds.h"
#include "memmap/FieldCodecs.h"
#include "memmap/ImageFields.h"
#include "platform/cmcCanvas.h"
#include "ui/cmcCellObj.h"

namespace {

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
  int32_t tone = static_cast<int32_t>(ImageWord(kUserTone));
  if (NumericCodecs::EditDecimal(call.capsule, tone, 10, 600, 3000, false, 2, call.result))
    SetImageWord(kUserTone, static_cast<uint32_t>(tone));
}

// The DTMF code memories: a digit count, then the digits as nibbles.
constexpr int32_t kDtmfCodes = 0x4B4;
constexpr int32_t kDtmfCodeSize = 13;
constexpr int32_t kDtmfMaxDigits = 24;

void DtmfCode(CellCall& call) {
  uint8_t* entry = ImageAt(kDtmfCodes + kDtmfCodeSize * call.capsule.Cell->Row);
  DigitCodecs::EditDtmf(call.capsule, entry + 1, entry, kDtmfMaxDigits, call.result);
}

// The scrambler mode byte. While the type bit is set, the settings of the
// other type are drawn in grey; they stay editable.
constexpr BitField kScramblerType = {0x4E8, 1, 3, 1};
constexpr BitField kGroupCode = {0x4E8, 1, 0, 2};
constexpr TColor kGrey = 0x808080;

void GreyWhileOtherType(CellCall& call) {
  if (call.capsule.Canvas && ReadBits(kScramblerType) != 0)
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
  int32_t code = static_cast<int32_t>(ReadBits(kGroupCode));
  if (NumericCodecs::EditNumber(call.capsule, code, 0, 3, 1, 1, nullptr, false, call.result))
    WriteBits(kGroupCode, static_cast<uint32_t>(code));
  GreyWhileOtherType(call);
}

// The five scrambler codes that the user setting chooses from; 0 switches a
// code slot off.
constexpr int32_t kScramblerCodes = 0x4EA;

void ScramblerCode(CellCall& call) {
  const int32_t offset = kScramblerCodes + call.capsule.Cell->Row;
  EditField(call, ByteRangeField{CL_Scrm_Code, offset, 0, 255, "GI_AppInd_ScrmCodeOff"});
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::ChannelCells() {
  static const std::vector<CellBinding> table = [] {
    std::vector<CellBinding> bindings = {
        {CL_Scrm_Type, ScramblerType},   {CL_Scrm_GroupCode, GroupCode},
        {CL_Scrm_Code, ScramblerCode},   {CL_DtmfCode, DtmfCode},
        {CL_Ctcss_UserCTCSS, UserTone},
    };
    BindFields<kScramblerModes>(bindings);
    BindFields<kTimers>(bindings);
    BindFields<kChoiceBits>(bindings);
    return bindings;
  }();
  return table;
}
