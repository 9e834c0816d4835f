#pragma once
#include <array>
#include <cstdint>
#include <string>

// An MPT1327 address (prefix and ident) together with the dialled form that
// stands for it (fleet and member number), under one of the two numbering
// plans of the model variants.
//
// Mpt: four-digit fleet numbers F for the base ident 2F - 4000, member
// numbers of two or three digits. Cps: two-digit fleet numbers laid out over
// the idents 1 to 8100 by a table of four blocks, three-digit members.
class datMptNum {
 public:
  static constexpr uint8_t kMpt = 0;
  static constexpr uint8_t kCps = 1;
  static constexpr uint8_t kIndividual = 0;
  static constexpr uint8_t kGroup = 1;
  static constexpr uint8_t kEither = 2;
  static constexpr int32_t kHighestIdent = 8100;

  struct FleetMember {
    int32_t fleet;
    int32_t member;
  };

  // Cps always shows the prefix with the offset and three-digit members.
  datMptNum(uint8_t mode, int32_t prefixOffset, int32_t threeDigit);

  uint8_t GetMode() const { return Mode; }
  void SetList(uint8_t list);
  uint8_t GetList() const { return List; }
  int32_t GetThreeDigit() const { return ThreeDigit; }
  void SetThreeDigit(int32_t flag);

  // Mpt: base idents and highest idents of the own fleets; Cps: the own
  // fleet numbers with 899 and 999.
  void SetBases(int32_t baseInd, int32_t baseGrp, int32_t maxInd, int32_t maxGrp);
  void SetMaxGrp(int32_t v) { MaxGrp = v; }
  // Each block end is brought into 0..10 and made no lower than the one before.
  void SetBlocks(int32_t a, int32_t b, int32_t c);
  std::array<int32_t, 3> GetBlocks() const { return {BlockEnd[0], BlockEnd[1], BlockEnd[2]}; }
  // Of the group fleet for the group list, else of the individual one.
  int32_t GetBase() const;
  int32_t GetMax() const;

  void SetPrefix(int32_t p);
  int32_t GetPrefix() const { return Prefix; }
  void SetPrefixShown(int32_t n);
  int32_t GetPrefixShown() const;
  bool IsPrefixValid() const;

  // The dialled form: Mpt fleet number and member number; Cps the same.
  void SetFleetMember(int32_t fleet, int32_t member);
  // Mpt: base ident and member number. Cps has no such form.
  void SetBaseMember(int32_t base, int32_t member);
  // The stored form: Mpt base ident and member offset; Cps fleet and member number.
  void SetFleetMemberRaw(int32_t fleet, int32_t member);
  // Mpt only; fatal under Cps.
  void SetBy_FNRealID(int32_t base, int32_t ident);
  // Cps only; fatal under Mpt.
  void SetBy_ID(int32_t ident);

  int32_t GetFleet() const { return Fleet; }
  int32_t GetMember() const { return Member; }
  int32_t GetIdent() const { return Ident; }
  int32_t GetFleetShown() const;
  int32_t GetMemberShown() const;

  bool CheckIdent();
  bool IsComplete();
  // Cps entry of a dialled number of 3 (member), 5 (fleet, member) or 8
  // (prefix, fleet, member) digits; blanks are ignored, anything else
  // changes nothing.
  void SetByText(const std::string& text, uint8_t list);

  // Between member numbers and offsets from the first member of the list.
  int32_t MemberToOffset(int32_t member, uint8_t list) const;
  int32_t OffsetToMember(int32_t offset, uint8_t list) const;

  // Cps block table: fleet 0 and member 0 for an ident in no block, 0 for a
  // fleet and member that no ident stands for.
  FleetMember DecodeIdent(int32_t ident) const;
  int32_t EncodeIdent(int32_t fleet, int32_t member) const;

 private:
  static constexpr uint8_t kPrefixSet = 0x01;
  static constexpr uint8_t kIdentValid = 0x02;

  bool MemberOffsetInRange(int32_t offset) const;
  bool CheckMptIdent() const;
  bool CheckCpsIdent() const;
  void ComputeBlocks();
  int32_t FirstMember(uint8_t list) const;

  uint8_t Mode;
  int32_t PrefixOffset;
  int32_t ThreeDigit;
  uint8_t List = kEither;
  std::array<int32_t, 4> BlockEnd = {0, 0, 0, 10};
  struct FleetRange {
    int32_t first;
    int32_t last;
  };
  std::array<FleetRange, 4> BlockFleets = {};
  std::array<int32_t, 4> BlockLimit = {};
  int32_t BaseInd = -1;
  int32_t BaseGrp = -1;
  int32_t MaxInd = -1;
  int32_t MaxGrp = -1;
  uint8_t Flags = 0;
  int32_t Prefix = 0;
  int32_t Fleet;
  int32_t Member;
  int32_t Ident = 0;
};
