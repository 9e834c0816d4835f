#pragma once
// The memory map field by field, in address order: each field with the cell
// that edits it, or the normalisation that derives it or takes it from the
// template. The memory-map walk test asserts it cell by cell; the cell
// handler's fuzzer holds every edit to the fields of the cell it was made on.
#include <cstdint>
#include <utility>
#include <vector>

#include "cells/CellIds.h"
#include "image/cmcEeprom.h"

namespace memory_map_fields {

// Bit flags, so that a set of models and a single model share one type: kBothModels is kCps |
// kMpt, and Has() tests membership.
enum Models : uint8_t { kNoModel = 0, kCps = 1, kMpt = 2, kBothModels = 3 };

// Owners of a field that are not cells.
constexpr int32_t kTemplate = -1;    // taken from the template by the normalisation
// These markers share the owner member with cell ids, so code that drives cells has to tell them
// apart first.
constexpr int32_t kNormalised = -2;  // derived or cleared by the normalisation
// Given to the two message slots that have no cell.
constexpr int32_t kCarried = -3;     // inside a listed table, changed by nothing

// One mask serves every byte of the span. A field whose bytes need different masks has to be split
// into several spans.
struct Span {
  int32_t offset;
  int32_t size;
  uint8_t bits = 0xFF;  // the bits of each byte that belong to the field

  // One past the last byte: offset 0x0010 with size 3 ends at 0x0013, where the next field starts.
  int32_t End() const { return offset + size; }
};

struct Field {
  Field(Span s, int32_t o) : span(s), owner(o) {}

  Span span;
  int32_t owner;
  uint32_t category = CT_Null;
  int32_t entry = 0;            // bytes of one row; 0: the field has no rows
  bool anyRow = false;          // the cell may land on another row of its list
  int32_t countByte = -1;       // the list's count byte
  Models models = kBothModels;  // the models the cell is driven under
  bool modelOnly = false;       // under the other model the cell shows the model's text
  Models kept = kNoModel;       // the models under which the normalisation restores it
  bool displayOnly = false;     // the cell shows the field and edits nothing
  int32_t startCell = 0;        // a cell of the row that a text is typed into first
  const char* startText = "";
  std::vector<Span> also;  // further fields that the binding writes
  // Row numbers to drive, counted from 0. A field without a list is driven once, on row 0.
  std::vector<int32_t> rows = {0};

  // A list of rows of entry bytes; the first and the last row are driven.
  Field Rows(int32_t bytes) const {
    Field f = *this;
    f.entry = bytes;
    f.rows = {0, span.size / bytes - 1};
    return f;
  }
  Field In(uint32_t c) const {
    Field f = *this;
    f.category = c;
    return f;
  }
  Field OnRows(std::vector<int32_t> r) const {
    Field f = *this;
    f.rows = std::move(r);
    return f;
  }
  Field Sorted() const {
    Field f = *this;
    f.anyRow = true;
    return f;
  }
  Field Counted(int32_t count) const {
    Field f = Sorted();
    f.countByte = count;
    return f;
  }
  Field Under(Models m) const {
    Field f = *this;
    f.models = m;
    return f;
  }
  Field Only(Models m) const {
    Field f = Under(m);
    f.modelOnly = true;
    return f;
  }
  Field Kept(Models m) const {
    Field f = *this;
    f.kept = m;
    return f;
  }
  Field Shows() const {
    Field f = *this;
    f.displayOnly = true;
    return f;
  }
  Field StartedBy(int32_t cell, const char* text) const {
    Field f = *this;
    f.startCell = cell;
    f.startText = text;
    return f;
  }
  Field Also(std::vector<Span> spans) const {
    Field f = *this;
    f.also = std::move(spans);
    return f;
  }
};

// The default mask claims whole bytes. Cells that share a byte must pass their own bits, or an
// edit of one would be allowed to change the others.
inline Field CellAt(int32_t offset, int32_t size, int32_t cell, uint8_t bits = 0xFF) {
  return {{offset, size, bits}, cell};
}
// Restored under both models unless a later Kept() says otherwise.
inline Field TemplateAt(int32_t offset, int32_t size, uint8_t bits = 0xFF) {
  return Field{{offset, size, bits}, kTemplate}.Kept(kBothModels);
}
// Kept here means that normalisation sets the value again, not that the old value survives.
inline Field DerivedAt(int32_t offset, int32_t size, uint8_t bits = 0xFF) {
  return Field{{offset, size, bits}, kNormalised}.Kept(kBothModels);
}

// The list tables and their cells.
inline Field Channel(int32_t cell) {
  return CellAt(0x0260, 576, cell).In(CT_Conv).Rows(18).StartedBy(CL_PersConv_FreqRx, "146.5125");
}
inline Field BlockFrequency(int32_t cell) {
  return CellAt(0x04F4, 480, cell).In(CT_BlockFreq).Rows(12).Sorted();
}
inline Field Directory(int32_t cell) { return CellAt(0x06D4, 744, cell).In(CT_DirM).Rows(31); }
inline Field SelectableGroup(int32_t cell) {
  return CellAt(0x09BC, 496, cell).In(CT_SelGrp).Rows(31);
}
inline Field CallGroup(int32_t cell) {
  return CellAt(0x0D38, 64, cell).In(CT_Groups).Rows(4).Counted(0x0D37);
}
inline Field FiveDigit(int32_t cell) {
  return CellAt(0x0DC3, 240, cell)
      .In(CT_5Digit)
      .Rows(6)
      .Counted(0x0DC2)
      .Kept(kCps)
      .StartedBy(CL_Pers5digit_chars, "250");
}
inline Field HuntChannel(int32_t cell) {
  return CellAt(0x0ECF, 120, cell).In(CT_HuntCh).Rows(3).Counted(0x0ECE);
}
inline Field Aad(int32_t cell) {
  return CellAt(0x0F4A, 200, cell).In(CT_Aad).Rows(2).Counted(0x0F49);
}
inline Field PrefNdd(int32_t cell) {
  return CellAt(0x102C, 16, cell).In(CT_PrefNdd).Rows(4).Counted(0x102B);
}
// A count byte, written when a cell appends a row to its table.
inline Field CountOf(const Field& table) {
  Field count = table;
  count.span = {table.countByte, 1};
  count.entry = 0;
  count.countByte = -1;
  count.kept = kNoModel;
  count.startCell = 0;
  return count.Also({table.span});
}

// The special numbers: the Mpt list selector that each number cell writes.
constexpr int32_t kListSelectors = 0x112D;

// The 51 message slots from 0x1135, 12 bytes each, in slot order.
constexpr int32_t kMessages = 0x1135;
inline const int32_t kMessageSlots[] = {
    CL_Comm_OpeningText,
    CL_SysMes_Killed_Cps,
    CL_SysMes_Connected,
    CL_SysMes_OK,
    CL_SysMes_Aborted,
    CL_SysMes_Failed,
    CL_SysMes_SystemBusy,
    CL_SysMes_NoReply,
    CL_SysMes_Engaged,
    CL_SysMes_CallBack,
    CL_SysMes_ClearDown,
    CL_SysMes_Diverted,
    CL_SysMes_Invalid,
    CL_SysMes_Rejected,
    CL_SysMes_Cancelled,
    CL_SysMes_Timeout,
    CL_SysMes_Calling,
    CL_SysMes_Aborting,
    kCarried,
    CL_SysMes_Queued,
    CL_SysMes_Ringing,
    kCarried,
    CL_SysMes_Despatcher,
    CL_SysMes_Queue,
    CL_SysMes_Low,
    CL_SysMes_Timer,
    CL_SysMes_Alerting,
    CL_SysMes_OverVoltage,
    CL_SysMes_SystemWide,
    CL_SysMes_Group,
    CL_SysMes_DynamicGrp,
    CL_SysMes_InterFleet,
    CL_SysMes_PABX,
    CL_SysMes_Telephone,
    CL_SysMes_Password,
    CL_SysMes_Ch,
    CL_SysMes_LowBattery,
    CL_SysMes_Off,
    CL_SysMes_On,
    CL_SysMes_Auto,
    CL_SysMes_US_Backlight,
    CL_SysMes_US_Ringer,
    CL_SysMes_US_Beep,
    CL_SysMes_US_Contrast,
    CL_SysMes_US_Squelch,
    CL_SysMes_US_Afmin,
    CL_SysMes_US_Compander,
    CL_SysMes_US_Micgain,
    CL_SysMes_US_Voxgain,
    CL_SysMes_US_Voxdelay,
    CL_SysMes_US_Scrambler,
};

inline std::vector<Field> BuildMemoryMap() {
  std::vector<Field> map = {
      TemplateAt(0x0000, 2),  // identity 0x23 0x36
      TemplateAt(0x0002, 1), TemplateAt(0x0003, 1), TemplateAt(0x0008, 3),
      CellAt(0x000B, 1, CL_Maker_SQLDelay, 0x80), CellAt(0x000B, 1, CL_Maker_TXPolarity, 0x40),
      CellAt(0x000B, 1, CL_Maker_RXPolarity, 0x20), CellAt(0x000B, 1, CL_Maker_PLLReference, 0x04),
      TemplateAt(0x000B, 1, 0x03), CellAt(0x0010, 3, CL_Maker_IFFrequency),
      DerivedAt(0x0013, 2),  // from the PLL reference bit
      CellAt(0x0015, 1, CL_Maker_PSave_OffTimer), CellAt(0x0016, 1, CL_Maker_PSave_OnTimer1),
      CellAt(0x0017, 1, CL_Maker_PSave_OnTimer2), CellAt(0x0018, 1, CL_Maker_SignalDetectTimer),
      CellAt(0x0019, 1, CL_Maker_NoiseDetectTimer), CellAt(0x001A, 1, CL_Maker_SQLDelayResetTimer),
      CellAt(0x001B, 1, CL_Maker_TXPLLFastTimer), CellAt(0x001C, 1, CL_Maker_RXPLLFastTimer),
      CellAt(0x001D, 1, CL_Maker_TXMuteTimer), CellAt(0x001E, 1, CL_Maker_RXMuteTimer),
      CellAt(0x0020, 1, CL_Maker_Attack), CellAt(0x0021, 1, CL_Maker_Release),
      CellAt(0x0022, 1, CL_Maker_PS), CellAt(0x0023, 1, CL_Maker_Decode),
      CellAt(0x0024, 1, CL_Maker_Let), TemplateAt(0x0080, 8),  // maker text
      TemplateAt(0x0088, 1), CellAt(0x0090, 1, CL_Set_RingerLevel, 0xF0),
      CellAt(0x0090, 1, CL_Set_BeepLevel, 0x0F), CellAt(0x0091, 1, CL_Set_VoxDelay, 0xF0),
      CellAt(0x0091, 1, CL_Set_VoxGain, 0x0F), CellAt(0x0093, 1, CL_Set_SquelchLevel),
      CellAt(0x0094, 1, CL_Set_AFMinLevel), CellAt(0x0095, 1, CL_Set_MicGain),
      CellAt(0x0096, 1, CL_Set_Contrast), DerivedAt(0x0097, 1),  // first used conventional channel
      DerivedAt(0x0098, 1),  // first directory memory with a number
      DerivedAt(0x0099, 1),  // from the query row
      CellAt(0x009A, 1, CL_Set_Scrambler), CellAt(0x009E, 1, CL_Set_CompanderOn, 0x80),
      TemplateAt(0x009E, 1, 0x60), CellAt(0x009E, 1, CL_Set_Backlight, 0x03),
      TemplateAt(0x009F, 1, 0xE0), CellAt(0x00A0, 8, CL_Key_Trunk).Rows(1),
      CellAt(0x00A8, 8, CL_Key_Conve).Rows(1), CellAt(0x00B0, 2, CL_Comm_BeepFreq_Low),
      CellAt(0x00B2, 2, CL_Comm_BeepFreq_High1), CellAt(0x00B4, 2, CL_Comm_BeepFreq_High2),
      // Kept when it names no row of the status-call list.
      CellAt(0x00B6, 1, CL_CallSC_Query).In(CT_StCall).OnRows({0, 5, 31}).Kept(kBothModels),
      CellAt(0x00B9, 1, CL_Comm_TalkATimer), CellAt(0x00BA, 1, CL_Comm_TalkAIntervalTimer),
      CellAt(0x00BB, 1, CL_Comm_TOTTimer), CellAt(0x00BC, 1, CL_Comm_TOTPenaltyTimer),
      CellAt(0x00BF, 1, CL_Comm_CloneOutEnable, 0x80),
      CellAt(0x00BF, 1, CL_Comm_PasswordEnable, 0x40), TemplateAt(0x00BF, 1, 0x30),
      CellAt(0x00BF, 1, CL_Comm_StartupScreen, 0x08), CellAt(0x00DE, 1, CL_Set_SysInfoEnable, 0x80),
      CellAt(0x00DE, 1, CL_Set_BacklightEnable, 0x40),
      CellAt(0x00DE, 1, CL_Set_RingerSetEnable, 0x20),
      CellAt(0x00DE, 1, CL_Set_BeepLevelSetEnable, 0x10),
      TemplateAt(0x00DE, 1, 0x0C),  // enable bits 4 and 5
      CellAt(0x00DE, 1, CL_Set_ContrastEnable, 0x02),
      CellAt(0x00DE, 1, CL_Set_SquelchSetEnable, 0x01),
      CellAt(0x00DF, 1, CL_Set_AFMinLevelSetEnable, 0x80),
      CellAt(0x00DF, 1, CL_Set_CompanderEnable, 0x40),
      CellAt(0x00DF, 1, CL_Set_MicGainEnable, 0x20), CellAt(0x00DF, 1, CL_Set_VoxGainEnable, 0x10),
      CellAt(0x00DF, 1, CL_Set_VoxDelayEnable, 0x08),
      CellAt(0x00DF, 1, CL_Set_ScramblerEnable, 0x04),
      CellAt(0x00E0, 352, CL_Pcg).In(CT_CEdit).Rows(22), CellAt(0x0240, 16, CL_Comm_CloneComment1),
      CellAt(0x0250, 16, CL_Comm_CloneComment2), Channel(CL_PersConv_FreqRx),
      Channel(CL_PersConv_FreqTx), Channel(CL_PersConv_Nar), Channel(CL_PersConv_ToneRx),
      Channel(CL_PersConv_ToneTx), Channel(CL_PersConv_Tot), Channel(CL_PersConv_RfPower),
      Channel(CL_PersConv_Lockout),
      Channel(CL_PersConv_ScanTag),  // bit 5 of byte 12: set, scanned
      CellAt(0x04A4, 1, CL_Ctcss_LockoutPenaltyTimer), CellAt(0x04A5, 1, CL_Ctcss_BurstTimer),
      CellAt(0x04A6, 1, CL_Ctcss_CTCSSBurst, 0x80), CellAt(0x04A7, 2, CL_Ctcss_UserCTCSS),
      CellAt(0x04AD, 1, CL_DtmfDTMFDurationTimer), CellAt(0x04AE, 1, CL_Dtmf1stDigitDurationTimer),
      CellAt(0x04AF, 1, CL_DtmfAstaSharpDurationTimer),
      CellAt(0x04B4, 52, CL_DtmfCode).In(CT_Dtmf).Rows(13),
      CellAt(0x04E8, 1, CL_Scrm_SynchronousCapture, 0xC0),
      CellAt(0x04E8, 1, CL_Scrm_ToneStartTiming, 0x30), CellAt(0x04E8, 1, CL_Scrm_Type, 0x08),
      TemplateAt(0x04E8, 1, 0x04), CellAt(0x04E8, 1, CL_Scrm_GroupCode, 0x03),
      CellAt(0x04EA, 5, CL_Scrm_Code).In(CT_Scrm).Rows(1),
      CellAt(0x04EA, 5, CL_ScrmSel).Rows(1).Shows(), BlockFrequency(CL_NetBlock_FreqCH),
      BlockFrequency(CL_NetBlock_FreqRx), BlockFrequency(CL_NetBlock_FreqTx),
      BlockFrequency(CL_NetBlock_FreqStep), Directory(CL_DirM_ChNo).Shows(),
      Directory(CL_DirM_Number), Directory(CL_DirM_Text), SelectableGroup(CL_SelGrp_Number),
      SelectableGroup(CL_SelGrp_Text), CellAt(0x0BAC, 384, CL_CallSC_Text).In(CT_StCall).Rows(12),
      CellAt(0x0D2C, 1, CL_Person_OwnPrefix), CellAt(0x0D2D, 2, CL_Person_OwnNumber_Cps),
      CellAt(0x0D2D, 2, CL_Person_OwnNumber_Mpt), CountOf(CallGroup(CL_CallGroup_Number)),
      CallGroup(CL_CallGroup_No).Shows(), CallGroup(CL_CallGroup_Number),
      CellAt(0x0D78, 1, CL_CallOp_DynRegroup), DerivedAt(0x0D79, 64),  // cleared
      TemplateAt(0x0DB9, 1),                                           // model flag
      CellAt(0x0DBA, 2, CL_Person_FleetInd)
          .Kept(kCps)
          .Also({{0x0D2D, 2}, {0x0EB7, 2}, {0x0EBA, 2}, {0x0EBD, 2}}),
      CellAt(0x0DBC, 2, CL_Person_FleetGrp)
          .Kept(kCps)
          .Also({{0x0D38, 64}, {0x0EB7, 2}, {0x0EBA, 2}, {0x0EBD, 2}}),
      CellAt(0x0DBE, 2, CL_Person_LastInd).Kept(kCps),
      CellAt(0x0DC0, 2, CL_Person_LastGrp).Kept(kCps),
      CountOf(FiveDigit(CL_Pers5digit_chars)).Kept(kCps), FiveDigit(CL_Pers5digit_No).Shows(),
      FiveDigit(CL_Pers5digit_chars), FiveDigit(CL_Pers5digit_pfix), FiveDigit(CL_Pers5digit_fin),
      CellAt(0x0EB3, 3, CL_NetFleet_LargeFleet).Kept(kMpt),
      CellAt(0x0EB3, 3, CL_NetFleet_MiddleFleet).Kept(kMpt),
      CellAt(0x0EB3, 3, CL_NetFleet_SmallFleet).Kept(kMpt),
      CellAt(0x0EB6, 1, CL_CallOp_DespatcherPfix_Cps).Only(kCps).Kept(kMpt),
      CellAt(0x0EB7, 2, CL_CallOp_DespatcherNumber).Also({{kListSelectors, 1, 0x30}}),
      CellAt(0x0EB9, 1, CL_CallEmer_EmergencyPfix_Cps).Only(kCps).Kept(kMpt),
      CellAt(0x0EBA, 2, CL_CallEmer_EmergencyNumber).Also({{kListSelectors, 1, 0xC0}}),
      CellAt(0x0EBC, 1, CL_CallOp_SdmPfix_Cps).Only(kCps).Kept(kMpt),
      CellAt(0x0EBD, 2, CL_CallOp_SdmNumber).Also({{kListSelectors, 1, 0x0C}}),
      CellAt(0x0EBF, 1, CL_NetId_SyncWord), CellAt(0x0EC0, 2, CL_NetId_MinCHNumber),
      CellAt(0x0EC2, 2, CL_NetId_MaxCHNumber), CountOf(HuntChannel(CL_HuntNCh)),
      HuntChannel(CL_HuntNNo).Shows(), HuntChannel(CL_HuntNCh), CellAt(0x0F47, 1, CL_NetId_LZ),
      CellAt(0x0F48, 1, CL_NetId_LA), CountOf(Aad(CL_Aad_Type)), Aad(CL_Aad_No).Shows(),
      Aad(CL_Aad_Type), Aad(CL_Aad_Value),
      CellAt(0x1012, 1, CL_NetId_NetworkType, 0x80).Also({{0x1012, 1, 0x7F}}),
      CellAt(0x1012, 1, CL_NetId_NameNetOpid, 0x80).Shows(),
      CellAt(0x1012, 1, CL_NetId_OperatorID, 0x7F), CellAt(0x1013, 1, CL_NetId_ControlCHCategory),
      TemplateAt(0x1014, 1, 0xFC).Kept(kMpt),
      CellAt(0x1014, 1, CL_CallOp_KilledEnable_Cps, 0x02).Only(kCps).Kept(kMpt),
      TemplateAt(0x1014, 1, 0x01), CellAt(0x1015, 1, CL_ComprehensiveEnable, 0x01),
      CellAt(0x1018, 1, CL_RSSIMarginLM1), CellAt(0x1019, 1, CL_RSSIMarginLM2),
      CellAt(0x101A, 1, CL_RSSIMarginLM3), CellAt(0x101B, 1, CL_RSSIMarginLM4),
      TemplateAt(0x101C, 6), DerivedAt(0x1022, 2),  // from the counter NV
      CellAt(0x1024, 2, CL_TE_TH), CellAt(0x1026, 4, CL_TE_TL), CellAt(0x102A, 1, CL_TE_NS),
      CountOf(PrefNdd(CL_Ndd_Length)), PrefNdd(CL_Ndd_No).Shows(), PrefNdd(CL_Ndd_Length),
      PrefNdd(CL_Ndd_Value), PrefNdd(CL_Ndd_Prio), CellAt(0x103C, 4, CL_TE_TA),
      CellAt(0x1040, 4, CL_TE_TGI), CellAt(0x1044, 4, CL_TE_TN), CellAt(0x1048, 4, CL_TE_TT),
      CellAt(0x104C, 4, CL_TE_TW), CellAt(0x1050, 4, CL_TE_CLIM), CellAt(0x1054, 4, CL_TE_CLIME),
      CellAt(0x1058, 1, CL_TE_STEPCLIM), CellAt(0x1059, 1, CL_TE_NPON),
      CellAt(0x105A, 1, CL_TE_NPOFF),
      DerivedAt(0x105B, 1, 0x04),  // bit 10 of the call option word, cleared
      CellAt(0x105B, 1, CL_CallOp_InterFleetGrp, 0x02).Only(kMpt).Kept(kCps),
      CellAt(0x105B, 1, CL_CallOp_FOACSU, 0x01), CellAt(0x105C, 1, CL_CallOp_IncludeCall, 0x80),
      CellAt(0x105C, 1, CL_CallOp_SDMCall, 0x40), CellAt(0x105C, 1, CL_CallOp_Divert3rdParty, 0x20),
      CellAt(0x105C, 1, CL_CallOp_SystemWide, 0x10),
      CellAt(0x105C, 1, CL_CallOp_InterFleet, 0x08).Only(kMpt).Kept(kCps),
      CellAt(0x105C, 1, CL_CallOp_ShortPABX, 0x04), CellAt(0x105C, 1, CL_CallOp_LongPABX, 0x02),
      CellAt(0x105C, 1, CL_CallOp_PSTNCall, 0x01),
      CellAt(0x105D, 2, CL_NetId_RegistrationInformation), CellAt(0x105F, 2, CL_TE_TJ),
      CellAt(0x1061, 2, CL_NetId_HomeZone), CellAt(0x1063, 1, CL_TE_NV),
      CellAt(0x1064, 1, CL_TE_NC1), CellAt(0x1065, 1, CL_TE_NC2), CellAt(0x1066, 1, CL_TE_NX1),
      CellAt(0x1067, 1, CL_TE_NX2), CellAt(0x1068, 1, CL_TE_NZ1), CellAt(0x1069, 1, CL_TE_NZ2),
      CellAt(0x106A, 4, CL_TE_TS), CellAt(0x106E, 2, CL_TE_NT),
      CellAt(0x1070, 2, CL_NetId_FallBack_Ch), CellAt(0x1072, 2, CL_NetId_FallBack_Ndd),
      CellAt(0x1074, 1, CL_MAP27_Enable), TemplateAt(0x1086, 8),
      CellAt(0x108E, 1, CL_CallOp_DirectDespatcher, 0x80),
      CellAt(0x108E, 1, CL_CallOp_StatusSelect, 0x40), CellAt(0x108E, 1, CL_CallOp_CallBack, 0x20),
      CellAt(0x108E, 1, CL_CallOp_AlertonGTC, 0x10),
      CellAt(0x108E, 1, CL_CallOp_TechnicianCall, 0x08),
      CellAt(0x108E, 1, CL_CallOp_GroupCallMaint_Cps, 0x04).Only(kCps).Kept(kMpt),
      CellAt(0x108E, 1, CL_CallOp_GroupCallCheckPfix_Cps, 0x02).Only(kCps).Kept(kMpt),
      CellAt(0x108E, 1, CL_CallOp_DisplayPressel, 0x01),
      CellAt(0x108F, 1, CL_CallOp_Send8PABX_Cps, 0x80).Only(kCps).Kept(kMpt),
      CellAt(0x108F, 1, CL_Comm_DialledCallEnable, 0x40),
      CellAt(0x108F, 1, CL_Comm_ManualHunt_Cps, 0x20),
      CellAt(0x1090, 1, CL_NetId_FFSKModulation, 0x80), CellAt(0x1090, 1, CL_NetId_ChSpacing, 0x40),
      CellAt(0x1090, 1, CL_CallOp_QueueDelete, 0x20),
      CellAt(0x1090, 1, CL_Person_RfPowerSelection, 0x03),
      CellAt(0x10A5, 1, CL_CallOp_AbbreviatedPSTN), CellAt(0x10A6, 4, CL_TE_TB),
      CellAt(0x10AA, 4, CL_TE_TC), CellAt(0x10AE, 4, CL_TE_TI), CellAt(0x10B2, 2, CL_TE_TP),
      CellAt(0x10B4, 1, CL_TE_ND1), CellAt(0x10B5, 1, CL_TE_ND2), CellAt(0x10B6, 1, CL_TE_NE),
      CellAt(0x10B7, 1, CL_TE_NI), CellAt(0x10B8, 1, CL_TE_NR), CellAt(0x10B9, 1, CL_TE_NW),
      CellAt(0x10CA, 1, CL_TE_TSCLIM, 0x80), TemplateAt(0x10CF, 1),
      CellAt(0x10D0, 2, CL_Map27_ConnectionSpeed), CellAt(0x10D2, 4, CL_Map27_T0),
      DerivedAt(0x10D6, 4),  // from the line speed
      CellAt(0x10DA, 4, CL_Map27_T2), CellAt(0x10DE, 4, CL_Map27_T3),
      DerivedAt(0x10E2, 5),  // from T3, N3 and 0x10CF
      CellAt(0x10E7, 1, CL_Map27_N2), CellAt(0x10E8, 1, CL_Map27_N3),
      CellAt(0x10F1, 1, CL_Person_DefaultIndFleet).Under(kCps).Kept(kMpt),
      CellAt(0x10F2, 1, CL_Person_DefaultGrpFleet).Under(kCps).Kept(kMpt),
      CellAt(0x10F3, 1, CL_Comm_RSSIL0), CellAt(0x10F4, 1, CL_Comm_RSSIL2),
      CellAt(0x10FD, 24, CL_Person_CRangeInd_Min).In(CT_CRange_I).Rows(4),
      CellAt(0x10FD, 24, CL_Person_CRangeInd_Max).In(CT_CRange_I).Rows(4),
      CellAt(0x1115, 24, CL_Person_CRangeGrp_Min).In(CT_CRange_G).Rows(4),
      CellAt(0x1115, 24, CL_Person_CRangeGrp_Max).In(CT_CRange_G).Rows(4),
      CellAt(kListSelectors, 1, CL_CallEmer_EmergencyNumber, 0xC0).Under(kMpt).Also({{0x0EBA, 2}}),
      CellAt(kListSelectors, 1, CL_CallOp_DespatcherNumber, 0x30).Under(kMpt).Also({{0x0EB7, 2}}),
      CellAt(kListSelectors, 1, CL_CallOp_SdmNumber, 0x0C).Under(kMpt).Also({{0x0EBD, 2}}),
      DerivedAt(0x112E, 1),   // cleared
      TemplateAt(0x112F, 1),  // data revision
  };
  int32_t slot = 0;
  for (int32_t cell : kMessageSlots) {
    Field message = CellAt(kMessages + 12 * slot++, 12, cell);
    map.push_back(cell == CL_SysMes_Killed_Cps ? message.Only(kCps) : message);
  }
  return map;
}

// Built on the first call and shared from then on, so references to its fields stay valid for the
// rest of the run.
inline const std::vector<Field>& MemoryMap() {
  static const std::vector<Field> map = BuildMemoryMap();
  return map;
}

// True when the sets overlap: kBothModels with kMpt gives 3 & 2, which is not zero, while kCps
// with kMpt gives 0. kNoModel as either argument is never a match.
inline bool Has(Models set, Models model) { return (set & model) != 0; }

// Bits of the image, one mask byte per address.
using BitMap = std::vector<uint8_t>;

// The map must reach at least to span.End(), as addresses index it directly.
inline void Add(BitMap& map, const Span& span) {
  // Masks are joined by OR, so spans on the same byte add up: 0x80 and then 0x7F at 0x1012 permit
  // the whole byte, as for the network type cell.
  for (int32_t a = span.offset; a < span.End(); ++a) map[a] |= span.bits;
}

// The bits an input to the field's cell on the row may change: the row's
// entry of a list (the whole table where the cell may land on another row),
// the list's count byte and whatever else the binding writes. A cell that
// only shows its field changes nothing.
inline BitMap AllowedBits(const Field& f, int32_t row) {
  // Starts with nothing permitted, so a byte that no span names must stay unchanged.
  BitMap allowed(cmcEeprom::kImageSize, 0);
  // Leaves before the count byte and further spans are added, so a display cell of a counted list
  // permits no change at all.
  if (f.displayOnly) return allowed;
  // Row 2 of the channel table gives 18 bytes from 0x0260 + 2 * 18 = 0x0284. A sorted list or a
  // field without rows takes the whole span and ignores the row. The row is not checked against
  // the table, so callers pass one that exists.
  if (f.entry && !f.anyRow)
    Add(allowed, {f.span.offset + row * f.entry, f.entry, f.span.bits});
  else
    Add(allowed, f.span);
  // Added in full for any row, since an edit may append an entry or remove one.
  if (f.countByte >= 0) Add(allowed, {f.countByte, 1});
  // For the despatcher number this adds bits 0x30 of 0x112D to its own two bytes at 0x0EB7; the
  // other selectors in that byte stay protected.
  for (const Span& s : f.also) Add(allowed, s);
  return allowed;
}

}  // namespace memory_map_fields
