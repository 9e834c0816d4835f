#include <algorithm>
#include <cstring>
#include <string>

#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "cells/CodecHelpers.h"
#include "cells/DecodeDialledNumber.h"
#include "cells/DigitCodecs.h"
#include "cells/ImageLists.h"
#include "cells/MptCodecs.h"
#include "cells/MptNumbers.h"
#include "cells/NumericCodecs.h"
#include "cells/datCh.h"
#include "memmap/BitFields.h"
#include "memmap/CellBindingTable.h"
#include "memmap/CountedLists.h"
#include "memmap/DisplayTexts.h"
#include "memmap/FieldCodecs.h"
#include "memmap/ListPageSteps.h"
#include "memmap/ListRequests.h"
#include "memmap/ModelOnly.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"

namespace {

using namespace MptImage;

// The image for the number codecs, which read only the own numbering of it.
const uint8_t* Numbering(const CellCall& call) { return call.radio.NumberingImage(); }
int32_t Word(const CellCall& call, int32_t offset) {
  return static_cast<int32_t>(call.radio.Word(offset));
}
void SetWord(CellCall& call, int32_t offset, int32_t value) {
  call.radio.SetWord(offset, static_cast<uint32_t>(value));
}
bool FleetsOverlap(CellCall& call) {
  return CheckFleetOverlap(Numbering(call), call.radio.IsCps());
}
int32_t WordOf(const uint8_t* bytes) { return static_cast<int32_t>(ReadBigEndian(bytes, 2)); }

// ---- Own identity -------------------------------------------------------

void OwnNumberCps(CellCall& call) {
  MptCodecs::EditCpsIdent(call.capsule, Numbering(call), call.radio.At(kOwnIdent, 2),
                          datMptNum::kIndividual, false, false, call.result);
}

void OwnNumberMpt(CellCall& call) {
  MptCodecs::EditMptFleetMember(call.capsule, Numbering(call), call.radio.At(kOwnIdent, 2),
                                datMptNum::kIndividual, call.result);
}

// EditMptPrefix on a prefix byte.
struct PrefixField {
  int32_t cell;
  int32_t offset;
  ModelOnly model = ModelOnly::Both;
};

constexpr PrefixField kPrefixes[] = {
    {CL_Person_OwnPrefix, kOwnPrefix},
    {CL_CallOp_DespatcherPfix_Cps, kDespatcher, ModelOnly::Cps},
    {CL_CallOp_SdmPfix_Cps, kSdm, ModelOnly::Cps},
    {CL_CallEmer_EmergencyPfix_Cps, kEmergency, ModelOnly::Cps},
};

// A stored byte above the highest prefix is shown as the lowest one, with a
// warning: the radio would send a prefix that no number has.
void EditField(CellCall& call, const PrefixField& field) {
  if (ShownAsOtherModel(call, field.model)) return;
  uint8_t* prefix = call.radio.At(field.offset);
  MptCodecs::EditMptPrefix(call.capsule, Numbering(call), call.radio.IsCps(), prefix, call.result);
  datMptNum number = MakeMptNum(Numbering(call), datMptNum::kEither, call.radio.IsCps());
  number.SetPrefix(*prefix);
  call.capsule.Warning = !number.IsPrefixValid();
}

// EditCpsFleet: the own fleet numbers of the Cps numbering.
struct CpsFleetField {
  int32_t cell;
  int32_t offset;
  uint8_t list;
};

constexpr CpsFleetField kCpsFleets[] = {
    {CL_Person_DefaultIndFleet, kCpsFleetInd, datMptNum::kIndividual},
    {CL_Person_DefaultGrpFleet, kCpsFleetGrp, datMptNum::kGroup},
};

void EditField(CellCall& call, const CpsFleetField& field) {
  MptCodecs::EditCpsFleet(call.capsule, Numbering(call), call.radio.At(field.offset), field.list,
                          call.result);
}

// The own fleets of the Mpt numbering: a base ident, whose change moves the
// stored idents of the fleet along, and a highest member number.
struct FleetBaseField {
  int32_t cell;
  int32_t offset;
  bool group;
};

constexpr FleetBaseField kFleetBases[] = {
    {CL_Person_FleetInd, kFleetBaseInd, false},
    {CL_Person_FleetGrp, kFleetBaseGrp, true},
};

void EditField(CellCall& call, const FleetBaseField& field) {
  const int32_t before = Word(call, field.offset);
  if (MptCodecs::EditMptFleet(call.capsule, call.radio.At(field.offset, 2), call.result))
    ShiftFleetIdents(call.radio.Image(), field.group, before, Word(call, field.offset));
  if (FleetsOverlap(call)) call.capsule.Warning = true;
  call.repaint |= RF_All;
}

struct MemberRange {
  int32_t first;
  int32_t last;
  bool Holds(int32_t member) const { return member >= first && member <= last; }
};

// Member numbers have two or three digits; those between are refused.
struct LastMemberField {
  int32_t cell;
  int32_t offset;
  int32_t base;
  MemberRange two;
  MemberRange three;
  bool Holds(int32_t member) const { return two.Holds(member) || three.Holds(member); }
};

constexpr LastMemberField kLastMembers[] = {
    {CL_Person_LastInd, kLastMemberInd, kFleetBaseInd, {20, 89}, {200, 899}},
    {CL_Person_LastGrp, kLastMemberGrp, kFleetBaseGrp, {90, 99}, {900, 998}},
};

void EditField(CellCall& call, const LastMemberField& field) {
  if (!field.Holds(Word(call, field.offset))) SetWord(call, field.offset, field.two.first);
  const int32_t before = Word(call, field.offset);
  if (NumericCodecs::EditWord(call.capsule, call.radio.At(field.offset, 2), field.two.first,
                              field.three.last, call.result) &&
      !field.Holds(Word(call, field.offset))) {
    SetWord(call, field.offset, before);
    ShowText(call.capsule, std::to_string(before));
  }
  const int32_t member = Word(call, field.offset);
  const int32_t first = member <= 99 ? field.two.first : field.three.first;
  const int32_t ident = Word(call, field.base) + member - first;
  if (ident < 2 || ident > datMptNum::kHighestIdent || FleetsOverlap(call))
    call.capsule.Warning = true;
  call.repaint |= RF_All;
}

// ---- Call ranges (Cps) --------------------------------------------------

// One end of a call-range record; a range typed the wrong way round is
// swapped, and the cursor follows the typed value to the other end.
struct RangeEndField {
  int32_t cell;
  bool max;
  int32_t otherEnd;
};

constexpr RangeEndField kRangeEnds[] = {
    {CL_Person_CRangeInd_Min, false, CL_Person_CRangeInd_Max},
    {CL_Person_CRangeInd_Max, true, CL_Person_CRangeInd_Min},
    {CL_Person_CRangeGrp_Min, false, CL_Person_CRangeGrp_Max},
    {CL_Person_CRangeGrp_Max, true, CL_Person_CRangeGrp_Min},
};

void EditField(CellCall& call, const RangeEndField& field) {
  datCh& range = call.record;
  uint8_t* end = field.max ? range.RangeMax : range.RangeMin;
  if (!MptCodecs::EditCpsIdent(call.capsule, Numbering(call), end, range.RangeList, false, true,
                               call.result))
    return;
  range.Commit();
  if (WordOf(range.RangeMax) >= WordOf(range.RangeMin)) return;
  std::swap(range.RangeMin, range.RangeMax);
  range.Commit();
  call.capsule.GotoCellId = static_cast<uint32_t>(field.otherEnd);
  call.capsule.GotoRequest = 1;
}

// ---- Five-digit dialling table ------------------------------------------
// An entry: the short code (two ASCII digits and a zero byte, or three
// digits), the prefix and the fleet base ident. Entries are added at the end
// only, and the table keeps itself ordered.

constexpr uint32_t kRecheckAction = 90;
constexpr int32_t kCodeBytes = 3;
constexpr int32_t kPrefixAt = 3;
constexpr int32_t kFleetAt = 4;
constexpr int32_t kFleetBytes = 2;

// Three-digit codes first, then two-digit codes, each group in ascending order.
bool ComesBefore(const uint8_t* a, const uint8_t* b) {
  const bool threeA = a[2] != 0;
  const bool threeB = b[2] != 0;
  if (threeA != threeB) return threeA;
  return std::memcmp(a, b, 3) < 0;
}

// One step of carrying the row to its place; the repeated action 90 makes
// the next step.
void SortStep(CellCall& call) {
  indEditedRadio& radio = call.radio;
  const int32_t count = std::min(radio.Count(kFiveDigitList), kFiveDigitList.rows);
  const int32_t row = call.row;
  if (row >= count) return;
  uint8_t* entry = radio.Entry(kFiveDigitList, row);
  int32_t other = -1;
  if (row > 0 && ComesBefore(entry, radio.Entry(kFiveDigitList, row - 1)))
    other = row - 1;
  else if (row < count - 1 && ComesBefore(radio.Entry(kFiveDigitList, row + 1), entry))
    other = row + 1;
  if (other < 0) return;
  std::swap_ranges(entry, entry + kFiveDigitList.size, radio.Entry(kFiveDigitList, other));
  call.capsule.GotoRow = other;
  call.capsule.GotoRequest = 1;
  call.capsule.RepeatAction = kRecheckAction;
  call.repaint |= RF_Record;
}

// The text of a shown value is followed by one blank.
void AppendBlank(CellCall& call) {
  if (call.result == CR_None) call.capsule.DisplayText += ' ';
}

void FiveDigitNumber(CellCall& call) {
  NumericCodecs::ListRowNumber(call.capsule, 1, call.radio.Count(kFiveDigitList), call.result);
}

void FiveDigitCode(CellCall& call) {
  if (!kFiveDigitList.HasRow(call.row)) return;
  if (!PassedUpward(call, kFiveDigitList)) {
    const bool unused = call.row >= call.radio.Count(kFiveDigitList);
    uint8_t* code = EntryDrawing(call, kFiveDigitList, 0, kCodeBytes);
    if (MptCodecs::EditMemberCode(call.capsule, code, unused, call.result) && unused)
      Append(call, kFiveDigitList);
    if (call.capsule.Action != 0 || call.capsule.InputKind != IK_None) SortStep(call);
  }
  AppendBlank(call);
}

// The prefix and the fleet of an unused row hand the request on to the
// previous column, and so on to the code.
void FiveDigitPrefix(CellCall& call) {
  if (!kFiveDigitList.HasRow(call.row)) return;
  if (call.row >= call.radio.Count(kFiveDigitList)) {
    SendRequestTo(call, CL_Pers5digit_chars);
  } else {
    uint8_t* entry = EntryDrawing(call, kFiveDigitList, kPrefixAt, 1);
    NumericCodecs::EditByteOffset(call.capsule, entry + kPrefixAt, 0, 127, 200, call.result);
  }
  AppendBlank(call);
}

void FiveDigitFleet(CellCall& call) {
  if (!kFiveDigitList.HasRow(call.row)) return;
  if (call.row >= call.radio.Count(kFiveDigitList))
    SendRequestTo(call, CL_Pers5digit_pfix);
  else
    MptCodecs::EditMptFleet(call.capsule,
                            EntryDrawing(call, kFiveDigitList, kFleetAt, kFleetBytes) + kFleetAt,
                            call.result);
  AppendBlank(call);
}

// ---- Selectable groups, directory memories and status calls -------------
// Entries of the first two: a 12-character name, 32 dial nibbles, and the
// prefix and ident that the dial digits stand for.

constexpr int32_t kDialDigits = 12;
constexpr int32_t kDialNibbles = 32;
// The dial nibbles and the prefix and ident after them, which decoding the
// number writes.
constexpr int32_t kNumberBytes = kDialNibbles / 2 + 3;

// The name of a list entry: a display text padded with spaces.
struct EntryTextField {
  int32_t cell;
  const ListTable& list;
};

constexpr EntryTextField kEntryTexts[] = {
    {CL_SelGrp_Text, kSelectableGroups},
    {CL_DirM_Text, kDirectoryMemories},
    {CL_CallSC_Text, kStatusCalls},
};

void EditField(CellCall& call, const EntryTextField& field) {
  if (!field.list.HasRow(call.row)) return;
  EditDisplayText(call, EntryDrawing(call, field.list, 0, kDisplayTextLength), false);
}

void SelGroupNumber(CellCall& call) {
  if (!kSelectableGroups.HasRow(call.row)) return;
  uint8_t* entry = EntryDrawing(call, kSelectableGroups, kDialDigits, kNumberBytes);
  if (DigitCodecs::EditDialString(call.capsule, entry + kDialDigits, kDialNibbles, 10, false,
                                  call.result))
    call.repaint = RF_SameId;
  if (!DecodeDialledNumber(Numbering(call), entry, false, call.radio.IsCps()))
    call.capsule.Warning = true;
}

constexpr int32_t kDynamicRegrouping = 0xD78;

// Under Cps with dynamic regrouping the last directory memory is the
// regrouping's.
void DirMemoryRow(CellCall& call) {
  const bool regrouping = call.radio.IsCps() && *call.radio.At(kDynamicRegrouping) != 0;
  if (regrouping && call.row == kDirectoryMemories.rows - 1)
    ShowText(call.capsule, cmcGTex::Global().GetText("GI_AppInd_DirM_Dyn_Cps", 0));
  else
    ShowText(call.capsule, std::to_string(call.row + 1));
}

void DirMemoryNumber(CellCall& call) {
  if (!kDirectoryMemories.HasRow(call.row)) return;
  uint8_t* entry = EntryDrawing(call, kDirectoryMemories, kDialDigits, kNumberBytes);
  DigitCodecs::EditDialString(call.capsule, entry + kDialDigits, kDialNibbles, 16, true,
                              call.result);
}

// The status call sent as the query: byte 0xB6 holds its row, 0 for none,
// so row 0 cannot be the query. Only a choice that differs from the row's
// own changes the byte: picking "not the query" on another row keeps it.
constexpr int32_t kQueryRow = 0xB6;

void QueryStatusCall(CellCall& call) {
  uint8_t& query = *call.radio.At(kQueryRow);
  const int32_t shown = query == call.row ? 0 : 1;
  int32_t value = shown;
  if (call.capsule.Action == CA_Delete) {
    call.capsule.Action = CA_Edit;
    value = 1;
  }
  if (ChoiceCodecs::EditChoice(call.capsule, value, "GI_Sheet_Sel_Query", 0, call.result) &&
      value != shown) {
    query = static_cast<uint8_t>(value == 0 ? call.row : 0);
    call.repaint = RF_SameId;
  }
  if (query == 0) ShowOliveText(call, "GI_AppInd_NoQuery");
}

// ---- Call groups --------------------------------------------------------
// An entry: prefix and ident; its fourth byte is no cell's.

void CallGroupNumberColumn(CellCall& call) {
  NumericCodecs::ListRowNumber(call.capsule, 1, call.radio.Count(kCallGroupList), call.result);
}

void CallGroupNumber(CellCall& call) {
  if (!kCallGroupList.HasRow(call.row)) return;
  if (PassedUpward(call, kCallGroupList)) return;
  const bool unused = call.row >= call.radio.Count(kCallGroupList);
  uint8_t* entry = call.radio.Entry(kCallGroupList, call.row);
  const bool changed =
      call.radio.IsCps()
          ? MptCodecs::EditCpsFullNumber(call.capsule, Numbering(call), entry, call.result)
          : MptCodecs::EditMptFleetMember(call.capsule, Numbering(call), entry + 1,
                                          datMptNum::kGroup, call.result);
  if (!unused) return;
  if (changed) {
    Append(call, kCallGroupList);
  } else {
    call.capsule.Warning = false;
    if (call.result == CR_None) call.capsule.DisplayText.clear();
  }
}

// ---- Special numbers ----------------------------------------------------
// Prefix and ident of the despatcher, the emergency call and the short data
// message. Under Mpt the ident is a member of the own individual or group
// fleet, as the number's list selector says.

struct SpecialNumberField {
  int32_t cell;
  int32_t ident;
  BitField list;
};

constexpr SpecialNumberField kSpecialNumbers[] = {
    {CL_CallOp_DespatcherNumber, kDespatcher + 1, {kListSelectors, 1, 4, 2}},
    {CL_CallOp_SdmNumber, kSdm + 1, {kListSelectors, 1, 2, 2}},
    {CL_CallEmer_EmergencyNumber, kEmergency + 1, {kListSelectors, 1, 6, 2}},
};

void EditField(CellCall& call, const SpecialNumberField& field) {
  uint8_t* ident = call.radio.At(field.ident, 2);
  if (call.radio.IsCps()) {
    MptCodecs::EditCpsIdent(call.capsule, Numbering(call), ident, datMptNum::kEither, true, false,
                            call.result);
    return;
  }
  uint8_t list = static_cast<uint8_t>(ReadBits(call.radio, field.list));
  if (MptCodecs::EditMptMember(call.capsule, Numbering(call), ident, list, call.result))
    WriteBits(call.radio, field.list, list);
}

// ---- Call options -------------------------------------------------------

// A choice on a few bits, bound under one model or both. The option bits of
// 0x105B and 0x105C are one word, 0x105B its high byte.
struct OptionField {
  int32_t cell;
  BitField bits;
  const char* key;
  ModelOnly model = ModelOnly::Both;
};

constexpr const char* kYesNo = "GI_Sheet_Sel_Misc_YesNo";
constexpr const char* kEnable = "GI_Sheet_Sel_Misc_Enable";
constexpr const char* kEnableI = "GI_Sheet_Sel_Misc_Enable_I";
constexpr const char* kOnOff = "GI_Sheet_Sel_Misc_OnOff";

constexpr OptionField kOptions[] = {
    {CL_Person_RfPowerSelection, {0x1090, 1, 0, 2}, "GI_Sheet_Sel_Pers_RfPower"},
    {CL_CallOp_DirectDespatcher, {0x108E, 1, 7, 1}, kYesNo},
    {CL_CallOp_StatusSelect, {0x108E, 1, 6, 1}, kEnable},
    {CL_CallOp_CallBack, {0x108E, 1, 5, 1}, kEnable},
    {CL_CallOp_AlertonGTC, {0x108E, 1, 4, 1}, kEnable},
    {CL_CallOp_FOACSU, {0x105B, 2, 8, 1}, kEnableI},
    {CL_CallOp_QueueDelete, {0x1090, 1, 5, 1}, "GI_Sheet_Sel_QueueDel"},
    {CL_CallOp_PSTNCall, {0x105B, 2, 0, 1}, kEnableI},
    {CL_CallOp_LongPABX, {0x105B, 2, 1, 1}, kEnableI},
    {CL_CallOp_ShortPABX, {0x105B, 2, 2, 1}, kEnableI},
    {CL_CallOp_InterFleet, {0x105B, 2, 3, 1}, kEnableI, ModelOnly::Mpt},
    {CL_CallOp_InterFleetGrp, {0x105B, 2, 9, 1}, kEnableI, ModelOnly::Mpt},
    {CL_CallOp_SystemWide, {0x105B, 2, 4, 1}, kEnableI},
    {CL_CallOp_TechnicianCall, {0x108E, 1, 3, 1}, kEnable},
    {CL_CallOp_Divert3rdParty, {0x105B, 2, 5, 1}, kEnableI},
    {CL_CallOp_SDMCall, {0x105B, 2, 6, 1}, kEnableI},
    {CL_CallOp_IncludeCall, {0x105B, 2, 7, 1}, kEnableI},
    {CL_CallOp_DisplayPressel, {0x108E, 1, 0, 1}, kEnable},
    {CL_CallOp_GroupCallMaint_Cps, {0x108E, 1, 2, 1}, kOnOff, ModelOnly::Cps},
    {CL_CallOp_GroupCallCheckPfix_Cps,
     {0x108E, 1, 1, 1},
     "GI_Sheet_Sel_Misc_OnOff_I",
     ModelOnly::Cps},
    {CL_CallOp_Send8PABX_Cps, {0x108F, 1, 7, 1}, "GI_Sheet_Sel_Send8PABX", ModelOnly::Cps},
    {CL_CallOp_KilledEnable_Cps, {0x1014, 1, 1, 1}, kOnOff, ModelOnly::Cps},
};

void EditField(CellCall& call, const OptionField& field) {
  if (ShownAsOtherModel(call, field.model)) return;
  EditChoiceBits(call, field.bits, field.key);
}

void DynamicRegrouping(CellCall& call) {
  ChoiceCodecs::EditChoiceByte(
      call.capsule, call.radio.At(kDynamicRegrouping),
      call.radio.IsCps() ? "GI_Sheet_Sel_DynGrp_Cps" : "GI_Sheet_Sel_DynGrp_Mpt", call.result);
}

constexpr int32_t kAbbreviatedPstn = 0x10A5;

void AbbreviatedPstn(CellCall& call) {
  uint8_t* digits = call.radio.At(kAbbreviatedPstn);
  NumericCodecs::EditByteRange(call.capsule, digits, 0, 49, call.result);
  if (call.result == CR_None && *digits == 0)
    ShowText(call.capsule, cmcGTex::Global().GetText("GI_AppInd_AbbreviatedPSTN_Disable", 0));
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::PersonalityCells() {
  static const std::vector<CellBinding> table = [] {
    std::vector<CellBinding> bindings = {
        {CL_Person_OwnNumber_Cps, OwnNumberCps},   {CL_Person_OwnNumber_Mpt, OwnNumberMpt},
        {CL_Pers5digit_No, FiveDigitNumber},       {CL_Pers5digit_chars, FiveDigitCode},
        {CL_Pers5digit_pfix, FiveDigitPrefix},     {CL_Pers5digit_fin, FiveDigitFleet},
        {CL_SelGrp_Number, SelGroupNumber},        {CL_DirM_ChNo, DirMemoryRow},
        {CL_DirM_Number, DirMemoryNumber},         {CL_CallSC_Query, QueryStatusCall},
        {CL_CallGroup_No, CallGroupNumberColumn},  {CL_CallGroup_Number, CallGroupNumber},
        {CL_CallOp_DynRegroup, DynamicRegrouping}, {CL_CallOp_AbbreviatedPSTN, AbbreviatedPstn},
    };
    BindFields<kPrefixes>(bindings);
    BindFields<kCpsFleets>(bindings);
    BindFields<kFleetBases>(bindings);
    BindFields<kLastMembers>(bindings);
    BindFields<kRangeEnds>(bindings);
    BindFields<kEntryTexts>(bindings);
    BindFields<kSpecialNumbers>(bindings);
    BindFields<kOptions>(bindings);
    return bindings;
  }();
  return table;
}
