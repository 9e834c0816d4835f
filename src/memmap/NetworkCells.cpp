#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "cells/CodecHelpers.h"
#include "cells/FrequencyCodecs.h"
#include "cells/ImageLists.h"
#include "cells/MptNumbers.h"
#include "cells/NumericCodecs.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "memmap/BitFields.h"
#include "memmap/CellBindingTable.h"
#include "memmap/CellRows.h"
#include "memmap/CountedLists.h"
#include "memmap/FieldCodecs.h"
#include "memmap/ListPageSteps.h"
#include "memmap/ListRequests.h"
#include "memmap/UserConfirms.h"
#include "memmap/WorkingFrequency.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"

namespace {

// Network type (bit 7) and operator identity (bits 6-0). The type is 0 for a
// regional network and 1 for a national one; several limits follow it.
constexpr BitField kNetworkType = {0x1012, 1, 7, 1};
constexpr BitField kOperatorId = {0x1012, 1, 0, 7};
constexpr int32_t kLZ = 0xF47;
// LA and LZ are digit counts, edited here as plain bytes and used again to limit the values of AAD
// entries.
constexpr int32_t kLA = 0xF48;
constexpr int32_t kFallbackChannel = 0x1070;
constexpr int32_t kMinChannel = 0xEC0;
constexpr int32_t kMaxChannel = 0xEC2;
constexpr int32_t kHighestChannel = 1023;

bool National(const indEditedRadio& radio) { return ReadBits(radio, kNetworkType) != 0; }

// EditByteClamped or EditWordClamped from 0 to the limit of the network type.
struct NetworkLimitField {
  int32_t cell;
  int32_t offset;
  uint8_t bytes;  // 1 or 2
  int32_t maxRegional;
  int32_t maxNational;
};

// EditByte from 0 to 30 in steps of 3.
struct MarginField {
  int32_t cell;
  int32_t offset;
};

void EditField(CellCall& call, const NetworkLimitField& field) {
  // Looked up on every call, so a change of network type moves the limit at once: the home zone
  // goes from 15 to 511.
  const int32_t max = National(call.radio) ? field.maxNational : field.maxRegional;
  uint8_t* at = call.radio.At(field.offset, field.bytes);
  if (field.bytes == 1)
    NumericCodecs::EditByteClamped(call.capsule, at, 0, max, call.result);
  else
    NumericCodecs::EditWordClamped(call.capsule, at, 0, max, call.result);
}

void EditField(CellCall& call, const MarginField& field) {
  NumericCodecs::EditByte(call.capsule, call.radio.At(field.offset), 0, 30, 0, 3, nullptr, false,
                          call.result);
}

// The last two numbers are the regional and the national maximum. 15 and 511 are the largest
// values of 4 and 9 bits, in line with the digit limits 4 and 9.
constexpr NetworkLimitField kNetworkLimits[] = {
    {CL_NetId_LA, kLA, 1, 4, 9},
    {CL_NetId_LZ, kLZ, 1, 4, 9},
    {CL_NetId_HomeZone, 0x1061, 2, 15, 511},
    {CL_NetId_FallBack_Ndd, 0x1072, 2, 15, 511},
};

constexpr WordField kWords[] = {
    {CL_NetId_RegistrationInformation, 0x105D, 0, 0x7FFF},
};

constexpr ChoiceByteField kChoiceBytes[] = {
    {CL_NetId_ControlCHCategory, 0x1013, "GI_Sheet_Sel_ControlCategory"},
    {CL_NetId_SyncWord, 0xEBF, "GI_Sheet_Sel_SyncCodeword"},
};

constexpr ChoiceBitsField kChoiceBits[] = {
    {CL_NetId_FFSKModulation, {0x1090, 1, 7, 1}, "GI_Sheet_Sel_FFSK_Modulation"},
    {CL_NetId_ChSpacing, {0x1090, 1, 6, 1}, "GI_Sheet_Sel_ChSpacing"},
    {CL_ComprehensiveEnable, {0x1015, 1, 0, 1}, "GI_Sheet_Sel_Misc_Enable_I"},
};

constexpr MarginField kRssiMargins[] = {
    {CL_RSSIMarginLM1, 0x1018},
    {CL_RSSIMarginLM2, 0x1019},
    {CL_RSSIMarginLM3, 0x101A},
    {CL_RSSIMarginLM4, 0x101B},
};

// ---- Network identity and channels

// A national network has operator identities 0 to 3 only.
constexpr int32_t kHighestNationalOperatorId = 3;

int32_t StoredOperatorId(const indEditedRadio& radio) {
  return static_cast<int32_t>(ReadBits(radio, kOperatorId));
}

void LimitOperatorId(indEditedRadio& radio) {
  if (National(radio) && StoredOperatorId(radio) > kHighestNationalOperatorId)
    WriteBits(radio, kOperatorId, 0);
}

void NetworkType(CellCall& call) {
  // The rest runs after a change only. The identity is then fitted to the new type, and all cells
  // are repainted because limits and labels depend on it.
  if (!EditChoiceBits(call, kNetworkType, "GI_Sheet_Sel_NetworkType")) return;
  LimitOperatorId(call.radio);
  call.repaint = RF_All;
}

void OperatorIdLabel(CellCall& call) {
  // The label's second line is the one for a national network.
  const int line = National(call.radio) ? 1 : 0;
  ShowText(call.capsule, cmcGTex::Global().GetText("GI_AppInd_NameNetOpid", line));
}

// A stored identity above the national limit stays until the type or the
// identity is changed, and warns while it stays.
void OperatorId(CellCall& call) {
  const int32_t max = National(call.radio) ? kHighestNationalOperatorId : 127;
  int32_t id = StoredOperatorId(call.radio);
  if (NumericCodecs::EditInt(call.capsule, id, 0, max, call.result)) {
    WriteBits(call.radio, kOperatorId, static_cast<uint32_t>(id));
    LimitOperatorId(call.radio);
    call.repaint = RF_All;
  }
  call.capsule.Warning = StoredOperatorId(call.radio) > max;
}

void FallbackChannel(CellCall& call) {
  NumericCodecs::EditWord(call.capsule, call.radio.At(kFallbackChannel, 2), 0, kHighestChannel,
                          call.result);
  // The note is left out while an editor is requested, so it does not become part of the text to
  // edit.
  if (call.radio.Word(kFallbackChannel) == 0 && !EditorRequested(call))
    AppendNote(call, "GI_AppInd_FallbackChOff");
}

// The lowest and highest channel numbers bound each other. A stored pair the
// wrong way round still gives each end a range from low to high.
void MinChannel(CellCall& call) {
  // A stored maximum of 0 gives the range 1 to 1, and one above 1023 counts as 1023.
  const int32_t max = static_cast<int32_t>(call.radio.Word(kMaxChannel));
  NumericCodecs::EditWord(call.capsule, call.radio.At(kMinChannel, 2), 1,
                          std::clamp(max, 1, kHighestChannel), call.result);
}

void MaxChannel(CellCall& call) {
  // A stored minimum above 1023 gives the range 1023 to 1023 and not an inverted one.
  const int32_t min = static_cast<int32_t>(call.radio.Word(kMinChannel));
  NumericCodecs::EditWord(call.capsule, call.radio.At(kMaxChannel, 2),
                          std::min(min, kHighestChannel), kHighestChannel, call.result);
}

// Both ends belong to the range.
bool OutsideChannelRange(const indEditedRadio& radio, int32_t channel) {
  return channel < static_cast<int32_t>(radio.Word(kMinChannel)) ||
         channel > static_cast<int32_t>(radio.Word(kMaxChannel));
}

// ---- Fleet-size blocks of the Cps numbering

using BlockEnds = std::array<int32_t, 3>;

BlockEnds StoredBlocks(const indEditedRadio& radio) {
  const uint8_t* at = radio.At(MptImage::kBlockEnds, 3);
  return {at[0], at[1], at[2]};
}

void StoreBlocks(indEditedRadio& radio, const BlockEnds& blocks) {
  uint8_t* at = radio.At(MptImage::kBlockEnds, 3);
  // The narrowing loses nothing as long as the ends went through InOrder, which keeps them between
  // 0 and 10. Both callers see to that.
  for (size_t i = 0; i < blocks.size(); ++i) at[i] = static_cast<uint8_t>(blocks[i]);
}

// Block ends from 0 to 10, none below the one before.
BlockEnds InOrder(const indEditedRadio& radio, const BlockEnds& blocks) {
  datMptNum number = MakeMptNum(radio.NumberingImage(), datMptNum::kEither, radio.IsCps());
  number.SetBlocks(blocks[0], blocks[1], blocks[2]);
  return number.GetBlocks();
}

// While the question is open, every cell of the blocks shows the new ends.
void ConfirmBlocks(CellCall& call, const BlockEnds& blocks) {
  // This is the state shared with FleetBlock, which shows the pending ends in place of the stored
  // ones while it is set.
  std::optional<BlockEnds>& pending = call.radio.PendingBlockEnds;
  pending = blocks;
  // Must come after pending is set and before the question, or the user would be asked about ends
  // that the sheet does not show yet.
  if (call.capsule.OnRepaint) call.capsule.OnRepaint(call.capsule, RF_All);
  if (UserConfirms("GI_AppMess_Confirm_CpsFleet")) StoreBlocks(call.radio, blocks);
  // Cleared after either answer. Otherwise the cells would go on showing the proposal and ignore
  // the stored ends.
  pending.reset();
}

// Large, middle and small fleets: the first three block ends.
void FleetBlock(CellCall& call) {
  cmcCellCapsule& c = call.capsule;
  // Relies on the three cell ids being consecutive in the order large, middle, small, which gives
  // the indices 0, 1 and 2.
  const size_t block = static_cast<size_t>(c.Cell->CellId - CL_NetFleet_LargeFleet);
  BlockEnds blocks;
  indEditedRadio& radio = call.radio;
  // Pending ends are not stored here, since the user may still refuse them.
  if (radio.PendingBlockEnds) {
    blocks = *radio.PendingBlockEnds;
  } else {
    blocks = InOrder(radio, StoredBlocks(radio));
    // Ends found out of order are corrected in the image even when the cell is merely displayed.
    StoreBlocks(radio, blocks);
  }
  if (c.InputKind == IK_Typed) {
    blocks[block] = ParseNumber(c.InputText);
    Clamp(0, 10, blocks[block]);
    blocks = InOrder(radio, blocks);
    // Typing the value already stored asks no question. A change to one end can move its
    // neighbours, so the whole set is compared.
    if (blocks != StoredBlocks(radio)) ConfirmBlocks(call, blocks);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%2d", blocks[block]);
  ShowText(c, text);
  if (c.Grid) {
    // Space and backspace open the editor just as a plain edit does.
    const int32_t key = c.Action == CA_Space || c.Action == CA_Backspace ? CA_Edit : c.Action;
    if (IsDigitKey(key) || key == CA_Edit) OfferEditor(c, key, call.result);
  }
  call.repaint = RF_All;
}

// ---- Block frequencies: 40 records, the used ones sorted by channel number

constexpr uint32_t kResortAction = 65;

// The record of a neighbouring row. Drawing a row reads only the channel
// numbers of its neighbours; an action may read or move their whole entries.
std::optional<datCh> BlockRecord(indEditedRadio& radio, int32_t row, bool draws) {
  if (!kBlockFrequencies.HasRow(row)) return std::nullopt;
  const std::array<datCh::Span, 2> loaded = datCh::LoadedBytes(datCh::kBlockFreq, row);
  const int32_t read = draws ? datCh::kBlockChannelBytes : loaded[0].length;
  datCh record(
      radio.ImageAccessing({{loaded[0].offset, read}, {loaded[1].offset, loaded[1].length}}));
  record.Load(datCh::kBlockFreq, row);
  return record;
}

bool BlockChannelWarns(const indEditedRadio& radio, const datCh& record, int32_t row,
                       const std::optional<datCh>& previous, const std::optional<datCh>& next) {
  // An unused row warns in row 0 only, where it means that the list is empty.
  if (!record.Valid()) return row == 0;
  const int32_t channel = record.Channel;
  // Since the used rows are sorted, duplicates stand next to each other and comparing the
  // neighbours finds them. Row 0 must also hold the lowest channel: with a minimum of 10, a first
  // record of 12 warns.
  return (previous && previous->Channel == channel) || (next && next->Channel == channel) ||
         OutsideChannelRange(radio, channel) ||
         (row == 0 && channel != static_cast<int32_t>(radio.Word(kMinChannel)));
}

constexpr const char* kStepList = "GI_Sheet_Sel_ChStep";

// The step of a row just started: the row above's, or the first of the list
// for the first row.
int32_t StepOfNewRow(const std::optional<datCh>& previous) {
  if (previous) return previous->Step;
  const auto steps = ChoiceCodecs::ChoiceItems(kStepList, Flex0);
  return steps.empty() ? 0 : steps.front().first;
}

bool IsListedStep(int32_t step) {
  const auto steps = ChoiceCodecs::ChoiceItems(kStepList, Flex0);
  return std::any_of(steps.begin(), steps.end(),
                     [step](const auto& item) { return item.first == step; });
}

// One step of sorting: the record changes places with a neighbour that
// should follow it (above) or precede it (below); the sheet repeats the step
// on the record's new row.
void SortStep(CellCall& call, std::optional<datCh>& previous, std::optional<datCh>& next) {
  // Example: with channels 5, 9 and 12, changing the last to 3 swaps it with 9, then with 5 on the
  // repeated action. The third pass finds nothing to swap and ends the chain.
  datCh& record = call.record;
  const int32_t row = call.row;
  datCh* other = nullptr;
  // Strict comparisons leave equal channels where they are; otherwise two duplicates would change
  // places without end.
  if (previous && record.Channel < previous->Channel)
    other = &*previous;
  else if (next && next->Valid() && next->Channel < record.Channel)
    other = &*next;
  if (!other) return;
  const int32_t to = other->Row;
  record.Store(datCh::kBlockFreq, to);
  other->Store(datCh::kBlockFreq, row);
  call.capsule.GotoRow = to;
  call.capsule.GotoRequest = 1;
  call.capsule.RepeatAction = kResortAction;
  call.repaint |= RF_Neighbours;
}

void BlockChannel(CellCall& call) {
  cmcCellCapsule& c = call.capsule;
  datCh& record = call.record;
  const bool draws = OnlyDraws(c);
  std::optional<datCh> previous = BlockRecord(call.radio, call.row - 1, draws);
  std::optional<datCh> next = BlockRecord(call.radio, call.row + 1, draws);
  // Only the first free row can be started.
  if (!record.Valid() && previous && !previous->Valid()) {
    SendRequestUp(call);
    return;
  }
  c.Warning = BlockChannelWarns(call.radio, record, call.row, previous, next);
  const bool acting = c.Action != 0 || c.InputKind == IK_Typed;
  if (record.Valid() || acting) {
    const bool started = !record.Valid();
    if (NumericCodecs::EditNumber(c, record.Channel, 1, kHighestChannel, 0, 1,
                                  started ? "" : nullptr, false, call.result)) {
      if (started) record.Step = StepOfNewRow(previous);
      record.Commit();
    }
  }
  if (!record.Valid() && !EditorRequested(call))
    c.DisplayText.clear();
  else
    c.DisplayText += ' ';
  if (record.Valid() && acting) SortStep(call, previous, next);
  if (c.Action != 0) call.repaint |= RF_SameId;
}

// The frequencies and the step of an unused row send the request to its
// channel number, which starts the row.
void BlockFrequency(CellCall& call) {
  datCh& record = call.record;
  if (!record.Valid()) {
    SendRequestTo(call, CL_NetBlock_FreqCH);
    return;
  }
  const bool rx = call.capsule.Cell->CellId == CL_NetBlock_FreqRx;
  if (FrequencyCodecs::EditFrequency(call.capsule, record, rx, call.result)) record.Commit();
  const int32_t frequency = rx ? record.RxFreq : record.TxFreq;
  // Off the block's channel raster, or outside the working frequencies.
  call.capsule.Warning =
      (FrequencyCodecs::StepKind(frequency) & FrequencyCodecs::StepKind(record.Step)) == 0 ||
      OutsideWorkingFrequencies(call.radio.FrequencyPlan, frequency);
}

void BlockStep(CellCall& call) {
  datCh& record = call.record;
  if (!record.Valid()) {
    SendRequestTo(call, CL_NetBlock_FreqCH);
    return;
  }
  if (ChoiceCodecs::EditChoiceInt(call.capsule, record.Step, kStepList, call.result))
    record.Commit();
  call.capsule.Warning = !IsListedStep(record.Step);
}

// ---- Counted lists: AAD entries, hunt channels, preferential NDD entries

// 2^bits - 1, within the ten bits that the entries hold.
int32_t TenBitLimit(int32_t bits) { return bits >= 10 ? 1023 : (1 << bits) - 1; }

// A change on the first free row of a list record appends it to the list.
void AppendRecord(CellCall& call, datCh& record) {
  // This raises the count in the record alone. Both callers call Commit afterwards, and that order
  // must stay so that the new count is included.
  ++record.Count;
  call.repaint |= RF_All;
}

void AadNumber(CellCall& call) {
  NumericCodecs::ListRowNumber(call.capsule, 1, call.record.Count, call.result);
}

void AadType(CellCall& call) {
  datCh& record = call.record;
  // Count is also the index of the first free row. That row is edited here, while later ones pass
  // the request upward.
  if (call.row > record.Count) {
    SendRequestUp(call);
    return;
  }
  int32_t type = record.AadType;
  if (ChoiceCodecs::EditChoiceInt(call.capsule, type, "GI_Sheet_Sel_AadType", call.result)) {
    record.AadType = static_cast<uint8_t>(type);
    // Compared before the count rises: with 3 entries, a change on row 3 makes it the fourth
    // entry.
    if (call.row == record.Count) AppendRecord(call, record);
    record.Commit();
  } else if (call.row == record.Count) {
    // Without a change the free row stays blank and does not show the type left in its record.
    call.capsule.DisplayText.clear();
  }
}

// Type 2 entries are area codes of LA digits, type 3 ones of LZ digits.
int32_t AadValueLimit(const indEditedRadio& radio, uint8_t type) {
  // An LA of 4 digits allows values up to 15, one of 9 digits up to 511.
  if (type == 2) return TenBitLimit(*radio.At(kLA));
  if (type == 3) return TenBitLimit(*radio.At(kLZ));
  return National(radio) ? 511 : 15;
}

void AadValue(CellCall& call) {
  datCh& record = call.record;
  // The first free row is sent away too, unlike in the type cell, because the limit of a value
  // depends on a type chosen before it.
  if (call.row >= record.Count) {
    SendRequestTo(call, CL_Aad_Type);
    return;
  }
  const int32_t max = AadValueLimit(call.radio, record.AadType);
  int32_t value = record.Value;
  if (NumericCodecs::EditNumber(call.capsule, value, 0, max, 0, 1, nullptr, false, call.result)) {
    record.Value = static_cast<uint16_t>(value);
    record.Commit();
  }
  // A later change of LA, LZ or network type can leave a stored value above its limit. It is kept
  // and marked, not cut down.
  call.capsule.Warning = record.Value > max;
}

// Hunt channels: entries of 3 bytes, a channel number word and one byte that
// no cell edits.

void HuntNumber(CellCall& call) {
  NumericCodecs::ListRowNumber(call.capsule, 1, call.radio.Count(kHuntChannelList), call.result);
}

void HuntChannel(CellCall& call) {
  cmcCellCapsule& c = call.capsule;
  if (PassedUpward(call, kHuntChannelList)) return;
  indEditedRadio& radio = call.radio;
  const int32_t entry = kHuntChannelList.EntryOffset(call.row);
  const bool free = call.row == radio.Count(kHuntChannelList);
  int32_t channel = free ? 0 : static_cast<int32_t>(radio.Word(entry));
  if (NumericCodecs::EditNumber(c, channel, 1, kHighestChannel, 0, 1, free ? "" : nullptr, false,
                                call.result)) {
    radio.SetWord(entry, static_cast<uint32_t>(channel));
    if (free) Append(call, kHuntChannelList);
  }
  if (free && !EditorRequested(call)) c.DisplayText.clear();
  // The first free row still holds the template's word, which is no channel
  // of the list; only an empty list warns there.
  const bool used = call.row < radio.Count(kHuntChannelList);
  c.Warning = radio.Count(kHuntChannelList) == 0 ||
              (used && OutsideChannelRange(radio, static_cast<int32_t>(radio.Word(entry))));
}

// The digits of an NDD: up to 9 in a national network, 4 in a regional one.
int32_t NddDigitLimit(const indEditedRadio& radio) { return National(radio) ? 9 : 4; }

void NddNumber(CellCall& call) {
  NumericCodecs::ListRowNumber(call.capsule, 1, call.record.Count, call.result);
}

void NddLength(CellCall& call) {
  datCh& record = call.record;
  if (call.row > record.Count) {
    SendRequestUp(call);
    return;
  }
  const bool free = call.row == record.Count;
  const int32_t max = NddDigitLimit(call.radio);
  if (NumericCodecs::EditByte(call.capsule, &record.NddLength, 0, max, 0, 1, free ? "" : nullptr,
                              false, call.result)) {
    // The record has to be lengthened before Commit, as in the AAD type cell.
    if (free) AppendRecord(call, record);
    record.Commit();
  } else if (free && !EditorRequested(call)) {
    call.capsule.DisplayText.clear();
  }
  // A row appended just above already counts as used here. A length of 7 entered in a national
  // network warns once the network is regional, where 4 is the limit.
  if (call.row < record.Count) call.capsule.Warning = record.NddLength > max;
}

void NddValue(CellCall& call) {
  datCh& record = call.record;
  // A value needs a length first, so the first free row is handed on as well.
  if (call.row >= record.Count) {
    SendRequestTo(call, CL_Ndd_Length);
    return;
  }
  // The shorter of the two lengths decides: a stored length of 9 in a regional network counts as 4
  // and allows values up to 15. A length of 0 leaves 0 as the only value.
  const int32_t max = TenBitLimit(std::min<int32_t>(record.NddLength, NddDigitLimit(call.radio)));
  int32_t value = record.Value;
  if (NumericCodecs::EditInt(call.capsule, value, 0, max, call.result)) {
    record.Value = static_cast<uint16_t>(value);
    record.Commit();
  }
  // Checked after the edit; a value made too large by a shorter length stays stored and is marked.
  call.capsule.Warning = record.Value > max;
}

void NddPriority(CellCall& call) {
  datCh& record = call.record;
  // On an unused row the request goes to the value cell, from there to the length cell, and then
  // upward to the first free row.
  if (call.row >= record.Count) {
    SendRequestTo(call, CL_Ndd_Value);
    return;
  }
  // The priority does not depend on the network type; its range is always 1 to 10.
  if (NumericCodecs::EditByteRange(call.capsule, &record.NddPrio, 1, 10, call.result))
    record.Commit();
}

}  // namespace

const std::vector<CellBinding>& CellBindingTable::NetworkCells() {
  static const std::vector<CellBinding> cells = [] {
    // Cells that share a handler, such as the three fleet blocks, are told apart inside it by
    // their cell id.
    std::vector<CellBinding> bindings = {
        {CL_NetId_NetworkType, NetworkType},
        {CL_NetId_NameNetOpid, OperatorIdLabel},
        {CL_NetId_OperatorID, OperatorId},
        {CL_NetId_FallBack_Ch, FallbackChannel},
        {CL_NetId_MinCHNumber, MinChannel},
        {CL_NetId_MaxCHNumber, MaxChannel},
        {CL_NetFleet_LargeFleet, FleetBlock},
        {CL_NetFleet_MiddleFleet, FleetBlock},
        {CL_NetFleet_SmallFleet, FleetBlock},
        {CL_NetBlock_FreqCH, BlockChannel},
        {CL_NetBlock_FreqRx, BlockFrequency},
        {CL_NetBlock_FreqTx, BlockFrequency},
        {CL_NetBlock_FreqStep, BlockStep},
        {CL_Aad_No, AadNumber},
        {CL_Aad_Type, AadType},
        {CL_Aad_Value, AadValue},
        {CL_HuntNNo, HuntNumber},
        {CL_HuntNCh, HuntChannel},
        {CL_Ndd_No, NddNumber},
        {CL_Ndd_Length, NddLength},
        {CL_Ndd_Value, NddValue},
        {CL_Ndd_Prio, NddPriority},
    };
    // The overloads of EditField decide how the rows of each table are edited, so a new kind of
    // row needs its own overload.
    BindFields<kNetworkLimits>(bindings);
    BindFields<kWords>(bindings);
    BindFields<kChoiceBytes>(bindings);
    BindFields<kChoiceBits>(bindings);
    BindFields<kRssiMargins>(bindings);
    return bindings;
  }();
  return cells;
}
