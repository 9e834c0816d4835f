#include "memmap/ListPages.h"

#include "cells/CellIds.h"
#include "cells/ImageLists.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "memmap/ListPageSteps.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"

namespace {

constexpr int32_t kStatusQuery = 0xB6;  // row of the query status call, 0: none

int32_t Action(const CellCall& call) { return call.capsule.Action; }

bool Deleting(const CellCall& call) { return Action(call) == CA_Delete; }

// The entries of a context menu act on the row of the grid's current cell.
void TakeContextRow(CellCall& call) {
  const cmcCellCapsule* context = call.capsule.Context;
  if (!context || !context->Cell) return;
  call.kind = indActiveCell::ListKindOf(context->Cell->Category);
  call.row = context->Cell->Row;
  call.record.Load(call.kind, call.row);
}

void CallRanges(CellCall& call, const ListTable& list, bool group) {
  const int32_t row = call.row;
  if (Deleting(call) && (group || call.record.Valid())) {
    if (list.HasRow(row))
      ConfirmedDeletion(call, "GI_AppMess_CRange_Delete",
                        [&] { RestoreRow(call.radio, list, row); });
    call.record.Reload();
    call.handled = !group;
  } else if (IsCarry(Action(call))) {
    CarryRow(call, list, 0, list.rows - 1);
    call.handled = true;
  }
}

// Carries within the whole table; unless down_on_last, a carry down on the
// last row is left to the cell.
void CarryInTable(CellCall& call, const ListTable& list, bool down_on_last) {
  if (!down_on_last && Action(call) == CA_CarryDown && call.row == list.rows - 1) return;
  CarryRow(call, list, 0, list.rows - 1);
  call.handled = true;
}

// A list whose deleted rows go back to the template's, every row in use.
void RestoringList(CellCall& call, const ListTable& list, const char* question,
                   bool down_on_last = true) {
  if (!list.HasRow(call.row)) return;
  if (Deleting(call)) {
    ConfirmedDeletion(call, question, [&] { RestoreRow(call.radio, list, call.row); });
    call.record.Reload();
  } else if (IsCarry(Action(call))) {
    CarryInTable(call, list, down_on_last);
  }
}

// A paste takes nothing from a buffer that holds anything but a character.
void CharacterCopy(CellCall& call) {
  indEditedRadio& radio = call.radio;
  uint8_t* entry = radio.Entry(kUserCharacters, call.row);
  if (Action(call) == CA_Copy) {
    radio.PutCopyBuffer(datCh::kCEdit, entry, kUserCharacters.size);
  } else {
    radio.GetCopyBuffer(datCh::kCEdit, entry, kUserCharacters.size);
    call.repaint |= RF_Record;
  }
  call.handled = true;
}

void Characters(CellCall& call) {
  if (!kUserCharacters.HasRow(call.row)) return;
  if (Action(call) == CA_Copy || Action(call) == CA_Paste)
    CharacterCopy(call);
  else
    RestoringList(call, kUserCharacters, "GI_AppMess_Confirm_CEdit_Delete");
}

void Scrambler(CellCall& call) {
  if (kScramblerCodes.HasRow(call.row) && IsCarry(Action(call)))
    CarryInTable(call, kScramblerCodes, false);
}

// A list whose used rows are the first count rows.
void UsedRows(CellCall& call, const CountedList& list, const char* question, bool carries) {
  const int32_t row = call.row;
  if (!list.HasRow(row)) return;
  const int32_t count = call.radio.Count(list);
  if (Deleting(call) && row < count) {
    ConfirmedDeletion(call, question, [&] { CloseGap(call.radio, list, row); });
  } else if (carries && IsCarry(Action(call))) {
    const bool up = Action(call) == CA_CarryUp;
    if (up ? row < count : row < count - 1) {
      CarryRow(call, list, 0, list.rows - 1);
      call.handled = true;
    }
  }
}

void CountedByByte(CellCall& call, const CountedList& list, const char* question) {
  UsedRows(call, list, question, true);
  call.beyond = call.row >= call.radio.Count(list);
}

void CountedByRecord(CellCall& call, const CountedList& list, const char* question) {
  UsedRows(call, list, question, true);
  call.record.Reload();
  call.beyond = call.row >= call.record.Count;
}

// Drawing the row number, or the value of an unused row, reads the count
// alone. The type cell notes the whole entry, so each byte of a row stays
// read by one of its cells.
void NoteAadRead(const CellCall& call) {
  const int32_t cell = call.capsule.Cell->CellId;
  const bool count_only =
      cell == CL_Aad_No || (cell == CL_Aad_Value && call.row >= call.record.Count);
  if (count_only && OnlyDraws(call.capsule))
    call.radio.NoteRead(kAadList.countByte, 1);
  else
    NoteRecordRead(call);
}

void AadEntries(CellCall& call) {
  CountedByRecord(call, kAadList, "GI_AppMess_Aad_Delete");
  NoteAadRead(call);
}

// The table keeps itself sorted, so it has no carry; its unused rows always
// equal the template's.
void FiveDigit(CellCall& call) {
  UsedRows(call, kFiveDigitList, "GI_AppMess_5Digit_Delete", false);
  call.beyond = call.row >= call.radio.Count(kFiveDigitList);
  if (call.beyond && kFiveDigitList.HasRow(call.row))
    RestoreRow(call.radio, kFiveDigitList, call.row);
}

// Rows 0 and 31 stay in place; the query byte follows the row it names.
void StatusCalls(CellCall& call) {
  if (Deleting(call)) {
    call.handled = true;
    return;
  }
  if (!IsCarry(Action(call))) return;
  const bool up = Action(call) == CA_CarryUp;
  const int32_t row = call.row;
  if (up ? (row < 2 || row > 30) : (row < 1 || row > 29)) return;
  CarryRow(call, kStatusCalls, 0, kStatusCalls.rows - 1);
  call.handled = true;
  const int32_t moved_to = up ? row - 1 : row + 1;
  uint8_t& query = *call.radio.At(kStatusQuery);
  if (query == row)
    query = static_cast<uint8_t>(moved_to);
  else if (query == moved_to)
    query = static_cast<uint8_t>(row);
}

// Drawing a frequency or the step of an unused row shows it blank: only the
// channel number, which marks the row unused, is read. The channel number
// cell notes the whole entry, so each byte of a row stays read by one of its
// cells.
void NoteBlockFrequencyRead(const CellCall& call) {
  if (!call.record.Valid() && call.capsule.Cell->CellId != CL_NetBlock_FreqCH &&
      OnlyDraws(call.capsule) && kBlockFrequencies.HasRow(call.row))
    call.radio.NoteRead(kBlockFrequencies.EntryOffset(call.row), datCh::kBlockChannelBytes);
  else
    NoteRecordRead(call);
}

// The list keeps itself sorted by channel number: no carry, and no count byte.
void BlockFrequencies(CellCall& call) {
  const int32_t row = call.row;
  if (Deleting(call) && call.record.Valid() && kBlockFrequencies.HasRow(row))
    ConfirmedDeletion(call, "GI_AppMess_BlockFreq_Delete",
                      [&] { RemoveRow(call.radio, kBlockFrequencies, row); });
  call.record.Reload();
  NoteBlockFrequencyRead(call);
  call.beyond = !call.record.Valid();
  call.capsule.MarkPlace = MP_AfterText;
}

struct ListStage {
  uint32_t category;
  void (*run)(CellCall& call);
  // Whether the stage notes itself what of its record a cell reads.
  bool notes_record = false;
};

constexpr ListStage kStages[] = {
    {CT_PopupMenu, TakeContextRow},
    {CT_CRange_I, [](CellCall& c) { CallRanges(c, kIndividualRanges, false); }},
    {CT_CRange_G, [](CellCall& c) { CallRanges(c, kGroupRanges, true); }},
    {CT_5Digit, FiveDigit},
    {CT_SelGrp,
     [](CellCall& c) { RestoringList(c, kSelectableGroups, "GI_AppMess_SelGroup_Delete"); }},
    {CT_DirM,
     [](CellCall& c) { RestoringList(c, kDirectoryMemories, "GI_AppMess_Call_Memory_Delete"); }},
    {CT_StCall, StatusCalls},
    {CT_Groups, [](CellCall& c) { CountedByByte(c, kCallGroupList, "GI_AppMess_Groups_Delete"); }},
    {CT_HuntCh,
     [](CellCall& c) { CountedByByte(c, kHuntChannelList, "GI_AppMess_HuntCh_Delete"); }},
    {CT_PrefNdd, [](CellCall& c) { CountedByRecord(c, kPrefNddList, "GI_AppMess_Ndd_Delete"); }},
    {CT_Aad, AadEntries, true},
    {CT_BlockFreq, BlockFrequencies, true},
    {CT_Conv, RunChannelListStage, true},
    {CT_Scrm, Scrambler},
    {CT_Dtmf,
     [](CellCall& c) { RestoringList(c, kDtmfMemories, "GI_AppMess_Dtmf_Delete", false); }},
    {CT_CEdit, Characters},
};

const ListStage* StageOf(uint32_t category) {
  for (const ListStage& stage : kStages)
    if (stage.category == category) return &stage;
  return nullptr;
}

}  // namespace

void RunListStage(CellCall& call) {
  if (const ListStage* stage = StageOf(call.capsule.Cell->Category)) stage->run(call);
}

bool ListStageNotesRecord(uint32_t category) {
  const ListStage* stage = StageOf(category);
  return stage && stage->notes_record;
}
