#pragma once
#include <array>
#include <cstdint>

// A squelch tone of a conventional channel: a CTCSS tone by its index in the
// tone list, or a DTCS code with its polarity.
struct datChTone {
  static constexpr uint8_t kOn = 0x01;
  static constexpr uint8_t kDtcs = 0x02;
  static constexpr uint8_t kInverted = 0x04;

  bool On() const { return Flags & kOn; }
  bool Dtcs() const { return Flags & kDtcs; }
  bool Inverted() const { return Flags & kInverted; }

  uint8_t Flags = 0;
  int16_t CtcssIndex = 0;
  uint16_t DtcsCode = 0;  // 0 to 511
};

// The decoded form of one entry of a list in a memory image. It works on the
// image's bytes directly; only Store changes them, and only in the bits that
// the record's kind decodes. Rows outside a list are neither read nor written.
class datCh {
 public:
  // Record kinds.
  static constexpr uint8_t kNone = 0;
  static constexpr uint8_t kConv = 1;       // conventional channel
  static constexpr uint8_t kAad = 2;        // abbreviated dialling
  static constexpr uint8_t kPrefNdd = 3;    // dialling prefix
  static constexpr uint8_t kBlockFreq = 4;  // network block frequency
  static constexpr uint8_t kRangeInd = 5;   // individual call range
  static constexpr uint8_t kRangeGrp = 6;   // group call range
  static constexpr uint8_t kCEdit = 7;      // character pattern: no decoded record
  static constexpr uint8_t kStCall = 8;     // status call: no decoded record

  // Flag bits.
  static constexpr uint8_t kValid = 0x01;
  static constexpr uint8_t kTxInhibit = 0x04;
  static constexpr uint8_t kNarrow = 0x08;
  static constexpr uint8_t kScanTag = 0x10;

  explicit datCh(uint8_t* image) : Image(image) { Reset(); }

  // Whether the kind decodes a record of its own (kConv to kRangeGrp).
  static bool HasRecord(uint8_t kind) { return kind >= kConv && kind <= kRangeGrp; }

  // Every field 0 except Image, then Valid set.
  void Reset();
  // Kinds without a record of their own decode the conventional layout.
  void Load(uint8_t kind, int32_t row);
  // The bytes of the image that Load(kind, row) reads: the entry and, for a
  // counted list, its count byte. Spans of length 0 for a row outside the list.
  struct Span {
    int32_t offset = 0;
    int32_t length = 0;
  };
  static std::array<Span, 2> LoadedBytes(uint8_t kind, int32_t row);
  // The byte of a conventional entry whose bits Valid, TxInhibit, ScanTag,
  // Tot, Lockout and RfPower decode.
  static constexpr int32_t kConvFlagsByte = 12;
  // The bytes that start a block frequency entry: its channel number, 0 for
  // an unused entry.
  static constexpr int32_t kBlockChannelBytes = 2;
  // Kind 0 stores as the record's own kind.
  void Store(uint8_t kind, int32_t row);
  void Reload() { Load(Kind, Row); }
  void Commit();
  void SetImage(uint8_t* image) { Image = image; }

  bool Valid() const { return Flags & kValid; }
  bool TxInhibit() const { return Flags & kTxInhibit; }
  bool Narrow() const { return Flags & kNarrow; }
  bool ScanTag() const { return Flags & kScanTag; }
  void SetValid(bool on) { SetFlag(kValid, on); }
  void SetTxInhibit(bool on) { SetFlag(kTxInhibit, on); }
  void SetNarrow(bool on) { SetFlag(kNarrow, on); }
  void SetScanTag(bool on) { SetFlag(kScanTag, on); }

  uint8_t Kind = kNone;
  int32_t Row = 0;
  uint8_t* Image = nullptr;
  int32_t Count = 0;    // used entries (abbreviated dialling, dialling prefix)
  int32_t Channel = 0;  // block frequency
  uint8_t Flags = 0;
  int32_t RxFreq = 0;  // Hz
  int32_t TxFreq = 0;
  int32_t Step = 0;  // block frequency: channel step code
  datChTone RxTone;
  datChTone TxTone;
  uint8_t Tot = 0;           // 0 or 1
  uint8_t RfPower = 0;       // 0 to 2
  uint8_t Lockout = 0;       // 0 to 3
  uint8_t AadType = 0;       // 0 to 3
  uint8_t NddLength = 0;     // 0 to 9
  uint16_t Value = 0;        // 0 to 1023
  uint8_t NddPrio = 0;       // 1 to 10
  uint8_t RangeList = 0;     // 0 individual, 1 group
  uint8_t RangeMin[2] = {};  // big-endian idents
  uint8_t RangeMax[2] = {};

 private:
  datCh() = default;
  void SetFlag(uint8_t bit, bool on) { Flags = on ? Flags | bit : Flags & ~bit; }
  void LoadConv(const uint8_t* e);
  void StoreConv(uint8_t* e) const;
  void LoadCounted(uint8_t kind, const uint8_t* e);
  void StoreCounted(uint8_t kind, uint8_t* e) const;
  void LoadBlockFreq(const uint8_t* e);
  void StoreBlockFreq(uint8_t* e);
  void LoadRange(uint8_t kind, const uint8_t* e);
  void StoreRange(uint8_t* e);
};
