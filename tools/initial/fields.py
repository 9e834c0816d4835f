"""The field table: every field of the memory image that the initial files
describe, in address order, named as the memory map names it (cell names,
or the names of the fields that no cell edits). Values are in the cell's
terms; see the codecs for each form."""

from . import derived as d
from .codecs import (Decimal, DialString, Dtmf, Flag, Frequency, Hex, IfFrequency, MemberCode, MptFleet,
                     Number, OneOf, Offset, Prefix, Ranges, Scaled, Seconds, Signed, Text, Tone)
from .layout import bit, block, byte, long, table, word
from .numbering import EITHER, GROUP, INDIVIDUAL, CpsFleet, CpsIdent, MptMember, NetworkRange

MODELS = ("cps", "mpt")

BYTE = Number(0, 255)
WORD = Number(0, 0xFFFF)
CHANNEL = Number(0, 1023)
IDENT = Number(0, 8191)
TIMER_MS = Decimal(1000)    # a byte of milliseconds, set in seconds
TIMER_10MS = Decimal(100)   # a byte of 10 ms units, set in seconds

MESSAGE_SLOTS = (
    "CL_Comm_OpeningText", "CL_SysMes_Killed_Cps", "CL_SysMes_Connected", "CL_SysMes_OK",
    "CL_SysMes_Aborted", "CL_SysMes_Failed", "CL_SysMes_SystemBusy", "CL_SysMes_NoReply",
    "CL_SysMes_Engaged", "CL_SysMes_CallBack", "CL_SysMes_ClearDown", "CL_SysMes_Diverted",
    "CL_SysMes_Invalid", "CL_SysMes_Rejected", "CL_SysMes_Cancelled", "CL_SysMes_Timeout",
    "CL_SysMes_Calling", "CL_SysMes_Aborting", "SysMes_Slot18", "CL_SysMes_Queued",
    "CL_SysMes_Ringing", "SysMes_Slot21", "CL_SysMes_Despatcher", "CL_SysMes_Queue",
    "CL_SysMes_Low", "CL_SysMes_Timer", "CL_SysMes_Alerting", "CL_SysMes_OverVoltage",
    "CL_SysMes_SystemWide", "CL_SysMes_Group", "CL_SysMes_DynamicGrp", "CL_SysMes_InterFleet",
    "CL_SysMes_PABX", "CL_SysMes_Telephone", "CL_SysMes_Password", "CL_SysMes_Ch",
    "CL_SysMes_LowBattery", "CL_SysMes_Off", "CL_SysMes_On", "CL_SysMes_Auto",
    "CL_SysMes_US_Backlight", "CL_SysMes_US_Ringer", "CL_SysMes_US_Beep", "CL_SysMes_US_Contrast",
    "CL_SysMes_US_Squelch", "CL_SysMes_US_Afmin", "CL_SysMes_US_Compander",
    "CL_SysMes_US_Micgain", "CL_SysMes_US_Voxgain", "CL_SysMes_US_Voxdelay",
    "CL_SysMes_US_Scrambler",
)

# Enable bit array at 0xDE: bit n is bit 7 - n mod 8 of byte 0xDE + n div 8.
ENABLE_BITS = (
    "CL_Set_SysInfoEnable", "CL_Set_BacklightEnable", "CL_Set_RingerSetEnable",
    "CL_Set_BeepLevelSetEnable", "EnableBit4", "EnableBit5", "CL_Set_ContrastEnable",
    "CL_Set_SquelchSetEnable", "CL_Set_AFMinLevelSetEnable", "CL_Set_CompanderEnable",
    "CL_Set_MicGainEnable", "CL_Set_VoxGainEnable", "CL_Set_VoxDelayEnable",
    "CL_Set_ScramblerEnable",
)


def maker_settings():
    return [
        block("IdentityMark", 0x0000, 2, Text()),
        byte("Identity_0002", 0x0002, OneOf(1)),
        byte("Identity_0003", 0x0003, Hex()),
        block("Identity_0008", 0x0008, 3, Hex()),
        bit("CL_Maker_SQLDelay", 0x000B, 7, Flag()),
        bit("CL_Maker_TXPolarity", 0x000B, 6, Flag()),
        bit("CL_Maker_RXPolarity", 0x000B, 5, Flag()),
        bit("CL_Maker_PLLReference", 0x000B, 2, Flag()),
        byte("Template_000B_Bits1to0", 0x000B, Number(0, 3), bits=(1, 0)),
        block("CL_Maker_IFFrequency", 0x0010, 3, IfFrequency()),
        word("PllReferenceBytes", 0x0013, derive=d.pll_bytes),
        byte("CL_Maker_PSave_OffTimer", 0x0015, TIMER_10MS),
        byte("CL_Maker_PSave_OnTimer1", 0x0016, TIMER_10MS),
        byte("CL_Maker_PSave_OnTimer2", 0x0017, TIMER_10MS),
        byte("CL_Maker_SignalDetectTimer", 0x0018, TIMER_MS),
        byte("CL_Maker_NoiseDetectTimer", 0x0019, TIMER_MS),
        byte("CL_Maker_SQLDelayResetTimer", 0x001A, TIMER_MS),
        byte("CL_Maker_TXPLLFastTimer", 0x001B, TIMER_MS),
        byte("CL_Maker_RXPLLFastTimer", 0x001C, TIMER_MS),
        byte("CL_Maker_TXMuteTimer", 0x001D, TIMER_MS),
        byte("CL_Maker_RXMuteTimer", 0x001E, TIMER_MS),
        byte("CL_Maker_Attack", 0x0020, BYTE),
        byte("CL_Maker_Release", 0x0021, BYTE),
        byte("CL_Maker_PS", 0x0022, BYTE),
        byte("CL_Maker_Decode", 0x0023, Offset(1, 12, 11)),
        byte("CL_Maker_Let", 0x0024, TIMER_MS),
        block("MakerText", 0x0080, 8, Text()),
        byte("Identity_0088", 0x0088, OneOf(5)),
    ]


def user_settings():
    fields = [
        byte("CL_Set_RingerLevel", 0x0090, Number(0, 15), bits=(7, 4)),
        byte("CL_Set_BeepLevel", 0x0090, Number(0, 15), bits=(3, 0)),
        byte("CL_Set_VoxDelay", 0x0091, Number(0, 15), bits=(7, 4)),
        byte("CL_Set_VoxGain", 0x0091, Number(0, 15), bits=(3, 0)),
        byte("CL_Set_SquelchLevel", 0x0093, BYTE),
        byte("CL_Set_AFMinLevel", 0x0094, BYTE),
        byte("CL_Set_MicGain", 0x0095, BYTE),
        byte("CL_Set_Contrast", 0x0096, BYTE),
        byte("FirstConvChannel", 0x0097, derive=d.first_conv_channel),
        byte("FirstDirMemory", 0x0098, derive=d.first_dir_memory),
        byte("QueryStatusDerived", 0x0099, derive=d.query_derived),
        byte("CL_Set_Scrambler", 0x009A, Number(0, 5)),
        bit("CL_Set_CompanderOn", 0x009E, 7, Flag()),
        byte("Template_009E_Bits6to5", 0x009E, Number(0, 3), bits=(6, 5)),
        byte("CL_Set_Backlight", 0x009E, Number(0, 3), bits=(1, 0)),
        byte("Template_009F_Bits7to5", 0x009F, Number(0, 7), bits=(7, 5)),
    ]
    fields += table("CL_Key_Trunk", 0x00A0, 8, 1, [byte("", 0, BYTE)])
    fields += table("CL_Key_Conve", 0x00A8, 8, 1, [byte("", 0, BYTE)])
    fields += [
        word("CL_Comm_BeepFreq_Low", 0x00B0, Number(400, 3000)),
        word("CL_Comm_BeepFreq_High1", 0x00B2, Number(400, 3000)),
        word("CL_Comm_BeepFreq_High2", 0x00B4, Number(400, 3000)),
        byte("CL_CallSC_Query", 0x00B6, Number(0, 31)),
        byte("CL_Comm_TalkATimer", 0x00B9, BYTE),
        byte("CL_Comm_TalkAIntervalTimer", 0x00BA, BYTE),
        byte("CL_Comm_TOTTimer", 0x00BB, BYTE),
        byte("CL_Comm_TOTPenaltyTimer", 0x00BC, BYTE),
        bit("CL_Comm_CloneOutEnable", 0x00BF, 7, Flag()),
        bit("CL_Comm_PasswordEnable", 0x00BF, 6, Flag()),
        byte("Template_00BF_Bits5to4", 0x00BF, Number(0, 3), bits=(5, 4)),
        bit("CL_Comm_StartupScreen", 0x00BF, 3, Flag()),
    ]
    fields += [bit(name, 0x00DE + n // 8, 7 - n % 8, Flag()) for n, name in enumerate(ENABLE_BITS)]
    fields += table("CT_CEdit", 0x00E0, 16, 22, [block("CL_Pcg", 0, 22, Hex())])
    fields += [
        block("CL_Comm_CloneComment1", 0x0240, 16, Text()),
        block("CL_Comm_CloneComment2", 0x0250, 16, Text()),
    ]
    return fields


def conventional():
    fields = table("CT_Conv", 0x0260, 32, 18, [
        long("RxFreq", 0, Frequency()),
        long("TxFreq", 4, Frequency()),
        word("RxTone", 8, Tone()),
        word("TxTone", 10, Tone()),
        bit("Empty", 12, 7, Flag()),
        bit("TxInhibit", 12, 6, Flag()),
        bit("ScanTag", 12, 5, Flag()),
        bit("Tot", 12, 4, Flag()),
        byte("Lockout", 12, Number(0, 3), bits=(3, 2)),
        byte("RfPower", 12, Number(0, 2), bits=(1, 0)),
        bit("Narrow", 13, 7, Flag()),
        byte("Byte13Bits6to0", 13, Number(0, 127), bits=(6, 0)),
        block("Bytes14to17", 14, 4, Hex()),
    ])
    fields += [
        byte("CL_Ctcss_LockoutPenaltyTimer", 0x04A4, BYTE),
        byte("CL_Ctcss_BurstTimer", 0x04A5, TIMER_10MS),
        bit("CL_Ctcss_CTCSSBurst", 0x04A6, 7, Flag()),
        word("CL_Ctcss_UserCTCSS", 0x04A7, Decimal(10, 600, 3000)),
        byte("CL_DtmfDTMFDurationTimer", 0x04AD, TIMER_10MS),
        byte("CL_Dtmf1stDigitDurationTimer", 0x04AE, TIMER_10MS),
        byte("CL_DtmfAstaSharpDurationTimer", 0x04AF, TIMER_10MS),
    ]
    fields += table("CT_Dtmf", 0x04B4, 4, 13, [block("CL_DtmfCode", 0, 13, Dtmf(24))])
    fields += [
        byte("CL_Scrm_SynchronousCapture", 0x04E8, Number(0, 3), bits=(7, 6)),
        byte("CL_Scrm_ToneStartTiming", 0x04E8, Number(0, 3), bits=(5, 4)),
        bit("CL_Scrm_Type", 0x04E8, 3, Flag()),
        bit("Template_04E8_Bit2", 0x04E8, 2, Flag()),
        byte("CL_Scrm_GroupCode", 0x04E8, Offset(0, 3, 1), bits=(1, 0)),
    ]
    fields += table("CT_Scrm", 0x04EA, 5, 1, [byte("CL_Scrm_Code", 0, BYTE)])
    return fields


def dial_entries(name, address, rows, max_digits, star_hash, prefix):
    return table(name, address, rows, 31, [
        block(f"{prefix}_Text", 0, 12, Text()),
        block(f"{prefix}_Number", 12, 16, DialString(max_digits, star_hash)),
        byte("Prefix", 28, derive=d.dialled_prefix(star_hash)),
        word("Ident", 29, derive=d.dialled_ident(star_hash)),
    ])


def special_number(model, prefix_name, prefix_address, number_name, selector):
    """A prefix byte and ident word; under Mpt the prefix is the own prefix and
    the ident a member of the own fleet that the list selector names."""
    if model == "cps":
        return [byte(prefix_name, prefix_address, Prefix()),
                word(number_name, prefix_address + 1, CpsIdent(EITHER, special=True))]
    return [byte(prefix_name, prefix_address, derive=d.own_prefix),
            word(number_name, prefix_address + 1, MptMember(selector=selector))]


def personality(model):
    fields = table("CT_BlockFreq", 0x04F4, 40, 12, [
        word("Channel", 0, CHANNEL),
        long("RxFreq", 2, Frequency()),
        long("TxFreq", 6, Frequency()),
        word("Step", 10, Signed(-32768, 32767)),
    ])
    fields += dial_entries("CT_DirM", 0x06D4, 24, 16, True, "CL_DirM")
    fields += dial_entries("CT_SelGrp", 0x09BC, 16, 10, False, "CL_SelGrp")
    fields += table("CT_StCall", 0x0BAC, 32, 12, [block("CL_CallSC_Text", 0, 12, Text())])
    fields.append(byte("CL_Person_OwnPrefix", 0x0D2C, Prefix()))
    if model == "cps":
        fields.append(word("CL_Person_OwnNumber_Cps", 0x0D2D, CpsIdent(INDIVIDUAL)))
    else:
        fields.append(word("CL_Person_OwnNumber_Mpt", 0x0D2D, MptMember(INDIVIDUAL)))
    fields.append(byte("CT_Groups.Count", 0x0D37, Number(0, 16)))
    group_prefix = byte("Prefix", 0, Prefix()) if model == "cps" else byte(
        "Prefix", 0, derive=lambda image, model, entry: d.own_prefix(image, model))
    fields += table("CT_Groups", 0x0D38, 16, 4, [
        group_prefix, word("Ident", 1, IDENT), byte("Byte3", 3, Hex())])
    fields += [
        byte("CL_CallOp_DynRegroup", 0x0D78, BYTE),
        block("Cleared_0D79", 0x0D79, 64, derive=d.zero),
        byte("ModelFlag", 0x0DB9, Number(1, 255) if model == "cps" else OneOf(0)),
        word("CL_Person_FleetInd", 0x0DBA, MptFleet()),
        word("CL_Person_FleetGrp", 0x0DBC, MptFleet()),
        word("CL_Person_LastInd", 0x0DBE, Ranges((20, 89), (200, 899))),
        word("CL_Person_LastGrp", 0x0DC0, Ranges((90, 99), (900, 998))),
        byte("CT_5Digit.Count", 0x0DC2, Number(0, 40)),
    ]
    fields += table("CT_5Digit", 0x0DC3, 40, 6, [
        block("CL_Pers5digit_chars", 0, 3, MemberCode()),
        byte("CL_Pers5digit_pfix", 3, Prefix()),
        word("CL_Pers5digit_fin", 4, MptFleet()),
    ])
    fields += [
        byte("CL_NetFleet_LargeFleet", 0x0EB3, Number(0, 10)),
        byte("CL_NetFleet_MiddleFleet", 0x0EB4, Number(0, 10)),
        byte("CL_NetFleet_SmallFleet", 0x0EB5, Number(0, 10)),
    ]
    fields += special_number(model, "CL_CallOp_DespatcherPfix_Cps", 0x0EB6,
                             "CL_CallOp_DespatcherNumber", "ListSelector_Despatcher")
    fields += special_number(model, "CL_CallEmer_EmergencyPfix_Cps", 0x0EB9,
                             "CL_CallEmer_EmergencyNumber", "ListSelector_Emergency")
    fields += special_number(model, "CL_CallOp_SdmPfix_Cps", 0x0EBC,
                             "CL_CallOp_SdmNumber", "ListSelector_Sdm")
    return fields


def network():
    fields = [
        byte("CL_NetId_SyncWord", 0x0EBF, BYTE),
        word("CL_NetId_MinCHNumber", 0x0EC0, Number(1, 1023)),
        word("CL_NetId_MaxCHNumber", 0x0EC2, Number(1, 1023)),
        byte("CT_HuntCh.Count", 0x0ECE, Number(0, 40)),
    ]
    fields += table("CT_HuntCh", 0x0ECF, 40, 3, [word("CL_HuntNCh", 0, CHANNEL), byte("Byte2", 2, Hex())])
    fields += [
        byte("CL_NetId_LZ", 0x0F47, NetworkRange(4, 9)),
        byte("CL_NetId_LA", 0x0F48, NetworkRange(4, 9)),
        byte("CT_Aad.Count", 0x0F49, Number(0, 100)),
    ]
    fields += table("CT_Aad", 0x0F4A, 100, 2, [
        word("AadType", 0, Number(0, 3), bits=(15, 14)),
        word("Value", 0, Number(0, 1023), bits=(9, 0)),
    ])
    fields += [
        bit("CL_NetId_NetworkType", 0x1012, 7, Flag()),
        byte("CL_NetId_OperatorID", 0x1012, NetworkRange(127, 3), bits=(6, 0)),
        byte("CL_NetId_ControlCHCategory", 0x1013, BYTE),
        bit("CL_CallOp_KilledEnable_Cps", 0x1014, 1, Flag()),
        bit("Template_1014_Bit0", 0x1014, 0, Flag()),
        bit("CL_ComprehensiveEnable", 0x1015, 0, Flag()),
        byte("CL_RSSIMarginLM1", 0x1018, Number(0, 30, 3)),
        byte("CL_RSSIMarginLM2", 0x1019, Number(0, 30, 3)),
        byte("CL_RSSIMarginLM3", 0x101A, Number(0, 30, 3)),
        byte("CL_RSSIMarginLM4", 0x101B, Number(0, 30, 3)),
        word("Template_101C", 0x101C, WORD),
        word("Template_101E", 0x101E, WORD),
        word("Template_1020", 0x1020, WORD),
        word("NvDerived", 0x1022, derive=d.nv_derived),
    ]
    return fields


def timers(model):
    fields = [
        word("CL_TE_TH", 0x1024, Scaled(0, 100, 106.6667)),
        long("CL_TE_TL", 0x1026, Seconds(0, 320, 5)),
        byte("CL_TE_NS", 0x102A, Number(1, 10)),
        byte("CT_PrefNdd.Count", 0x102B, Number(0, 4)),
    ]
    fields += table("CT_PrefNdd", 0x102C, 4, 4, [
        word("Value", 0, Number(0, 1023), bits=(9, 0)),
        byte("NddLength", 2, Number(0, 9)),
        byte("NddPrio", 3, Number(1, 10)),
    ])
    fields += [
        long("CL_TE_TA", 0x103C, Seconds(0, 60)),
        long("CL_TE_TGI", 0x1040, Seconds(1, 15)),
        long("CL_TE_TN", 0x1044, Seconds(0, 10)),
        long("CL_TE_TT", 0x1048, Seconds(0, 60)),
        long("CL_TE_TW", 0x104C, Seconds(0, 60)),
        long("CL_TE_CLIM", 0x1050, Seconds(0, 3599)),
        long("CL_TE_CLIME", 0x1054, Number(0, 0xFFFFFFFF)),
        byte("CL_TE_STEPCLIM", 0x1058, OneOf(0, 2) if model == "cps" else OneOf(0, 1)),
        byte("CL_TE_NPON", 0x1059, Number(1, 5)),
        byte("CL_TE_NPOFF", 0x105A, Number(1, 5)),
    ]
    return fields


def call_options():
    """The call option word 0x105B (high byte) and 0x105C."""
    names = ("CL_CallOp_PSTNCall", "CL_CallOp_LongPABX", "CL_CallOp_ShortPABX",
             "CL_CallOp_InterFleet", "CL_CallOp_SystemWide", "CL_CallOp_Divert3rdParty",
             "CL_CallOp_SDMCall", "CL_CallOp_IncludeCall", "CL_CallOp_FOACSU",
             "CL_CallOp_InterFleetGrp")
    fields = [word(name, 0x105B, Flag(), bits=(n, n)) for n, name in enumerate(names)]
    fields.append(word("CallOptionBit10", 0x105B, bits=(10, 10), derive=d.zero))
    return fields


def network_and_map27(model):
    fields = call_options() + [
        word("CL_NetId_RegistrationInformation", 0x105D, Number(0, 0x7FFF)),
        word("CL_TE_TJ", 0x105F, Seconds(0, 60)),
        word("CL_NetId_HomeZone", 0x1061, NetworkRange(15, 511)),
        byte("CL_TE_NV", 0x1063, Number(1, 16)),
        byte("CL_TE_NC1", 0x1064, BYTE),
        byte("CL_TE_NC2", 0x1065, BYTE),
        byte("CL_TE_NX1", 0x1066, BYTE),
        byte("CL_TE_NX2", 0x1067, BYTE),
        byte("CL_TE_NZ1", 0x1068, BYTE),
        byte("CL_TE_NZ2", 0x1069, BYTE),
        long("CL_TE_TS", 0x106A, Seconds(0, 10)),
        word("CL_TE_NT", 0x106E, Scaled(103, 1236, 1000 * (1 / 1200))),
        word("CL_NetId_FallBack_Ch", 0x1070, CHANNEL),
        word("CL_NetId_FallBack_Ndd", 0x1072, NetworkRange(15, 511)),
        byte("CL_MAP27_Enable", 0x1074, BYTE),
        byte("Template_1086", 0x1086, BYTE),
        word("Template_1087", 0x1087, WORD),
        word("Template_1089", 0x1089, WORD),
        word("Template_108B", 0x108B, WORD),
        byte("Template_108D", 0x108D, BYTE),
    ]
    options_108e = ("CL_CallOp_DisplayPressel", "CL_CallOp_GroupCallCheckPfix_Cps",
                    "CL_CallOp_GroupCallMaint_Cps", "CL_CallOp_TechnicianCall",
                    "CL_CallOp_AlertonGTC", "CL_CallOp_CallBack", "CL_CallOp_StatusSelect",
                    "CL_CallOp_DirectDespatcher")
    fields += [bit(name, 0x108E, n, Flag()) for n, name in enumerate(options_108e)]
    fields += [
        bit("CL_CallOp_Send8PABX_Cps", 0x108F, 7, Flag()),
        bit("CL_Comm_DialledCallEnable", 0x108F, 6, Flag()),
        bit("CL_Comm_ManualHunt_Cps", 0x108F, 5, Flag()),
        bit("CL_NetId_FFSKModulation", 0x1090, 7, Flag()),
        bit("CL_NetId_ChSpacing", 0x1090, 6, Flag()),
        bit("CL_CallOp_QueueDelete", 0x1090, 5, Flag()),
        byte("CL_Person_RfPowerSelection", 0x1090, Number(0, 3), bits=(1, 0)),
        byte("CL_CallOp_AbbreviatedPSTN", 0x10A5, Number(0, 49)),
        long("CL_TE_TB", 0x10A6, Seconds(0, 60)),
        long("CL_TE_TC", 0x10AA, Seconds(0, 120)),
        long("CL_TE_TI", 0x10AE, Seconds(0, 60)),
        word("CL_TE_TP", 0x10B2, Seconds(0, 60)),
        byte("CL_TE_ND1", 0x10B4, Number(1, 9)),
        byte("CL_TE_ND2", 0x10B5, Number(1, 9)),
        byte("CL_TE_NE", 0x10B6, Number(1, 64)),
        byte("CL_TE_NI", 0x10B7, Number(1, 64)),
        byte("CL_TE_NR", 0x10B8, Number(1, 64)),
        byte("CL_TE_NW", 0x10B9, Number(1, 32)),
        bit("CL_TE_TSCLIM", 0x10CA, 7, Flag()),
        byte("Template_10CF", 0x10CF, BYTE),
        word("CL_Map27_ConnectionSpeed", 0x10D0, WORD),
        long("CL_Map27_T0", 0x10D2, Number(0, 15000)),
        long("Map27SpeedDerived", 0x10D6, derive=d.map27_speed_derived),
        long("CL_Map27_T2", 0x10DA, Number(0, 15000)),
        long("CL_Map27_T3", 0x10DE, Number(0, 15000)),
        long("Map27T3N3Derived", 0x10E2, derive=d.map27_t3_n3_derived),
        byte("Map27Derived_10E6", 0x10E6, derive=d.map27_10e6_derived),
        byte("CL_Map27_N2", 0x10E7, Number(0, 20)),
        byte("CL_Map27_N3", 0x10E8, BYTE),
        byte("CL_Person_DefaultIndFleet", 0x10F1, CpsFleet(INDIVIDUAL)),
        byte("CL_Person_DefaultGrpFleet", 0x10F2, CpsFleet(GROUP)),
        byte("CL_Comm_RSSIL0", 0x10F3, Signed(-120, -100)),
        byte("CL_Comm_RSSIL2", 0x10F4, Signed(-100, -70)),
    ]
    return fields


def ranges_and_texts():
    fields = []
    for name, address in (("CT_CRange_I", 0x10FD), ("CT_CRange_G", 0x1115)):
        fields += table(name, address, 6, 4, [word("RangeMin", 0, IDENT), word("RangeMax", 2, IDENT)])
    fields += [
        byte("ListSelector_Emergency", 0x112D, Number(0, 1), bits=(7, 6)),
        byte("ListSelector_Despatcher", 0x112D, Number(0, 1), bits=(5, 4)),
        byte("ListSelector_Sdm", 0x112D, Number(0, 1), bits=(3, 2)),
        byte("Cleared_112E", 0x112E, derive=d.zero),
        byte("DataRevision", 0x112F, OneOf(2)),
    ]
    fields += [block(name, 0x1135 + 12 * slot, 12, Text(zero_terminated=True))
               for slot, name in enumerate(MESSAGE_SLOTS)]
    fields.append(block("Unmapped", 0x1399, 0x2000 - 0x1399, Hex()))
    return fields


def fields(model):
    """Every field of the model's image, in address order."""
    return (maker_settings() + user_settings() + conventional() + personality(model)
            + network() + timers(model) + network_and_map27(model) + ranges_and_texts())
