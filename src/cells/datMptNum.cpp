/*
 * Converts between a number as prefix, fleet and member and the ident it stands for. In kCps mode
 * four blocks of units decide how idents divide into fleets, and EncodeIdent and DecodeIdent go
 * through them; otherwise Fleet is a base ident, Member an offset, and the ident is their sum. The
 * setters that compute an ident finish in CheckIdent, which records the result in kIdentValid.
 * That result depends on the list, bases and blocks, so these are set before the number.
 */
#include "cells/datMptNum.h"

#include <algorithm>

#include "overlay/Blanks.h"
#include "overlay/DecimalText.h"
#include "platform/FatalError.h"

namespace {
// The Cps ident range is 10 units of 810 idents; each block lays out this
// many fleets on a unit.
constexpr int32_t kUnitIdents = 810;
constexpr int32_t kUnits = 10;
// The 810 idents of a unit give fleets of 405, 270 or 135 in the last three blocks; the first
// block splits its units unevenly.
constexpr std::array<int32_t, 4> kFleetsPerUnit = {2, 2, 3, 6};
constexpr int32_t kFirstFleet = 20;

bool AllDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int32_t NumberAt(const std::string& text, size_t at, size_t count) {
  return DecimalOf(std::string_view(text).substr(at, count));
}
}  // namespace

datMptNum::datMptNum(uint8_t mode, int32_t prefixOffset, int32_t threeDigit)
    : Mode(mode),
      PrefixOffset(mode == kCps ? 1 : prefixOffset),
      ThreeDigit(mode == kCps ? 1 : threeDigit),
      Fleet(mode == kCps ? 20 : 2),
      Member(mode == kCps ? 200 : 20) {
  ComputeBlocks();
}

void datMptNum::SetList(uint8_t list) {
  List = list;
  // The same ident may be invalid in another list, so the flag stays off until the next
  // CheckIdent.
  Flags &= ~kIdentValid;
}

void datMptNum::SetThreeDigit(int32_t flag) {
  if (Mode != kCps) ThreeDigit = flag;
}

void datMptNum::SetBases(int32_t baseInd, int32_t baseGrp, int32_t maxInd, int32_t maxGrp) {
  BaseInd = baseInd;
  BaseGrp = baseGrp;
  MaxInd = maxInd;
  MaxGrp = maxGrp;
}

void datMptNum::SetBlocks(int32_t a, int32_t b, int32_t c) {
  // Each end is held at or above the one before it, and the last is fixed so that the blocks cover
  // all units. SetBlocks(2, 1, 5) gives the ends 2, 2, 5 and 10, which leaves the second block
  // empty.
  BlockEnd[0] = std::clamp(a, 0, kUnits);
  BlockEnd[1] = std::clamp(b, BlockEnd[0], kUnits);
  BlockEnd[2] = std::clamp(c, BlockEnd[1], kUnits);
  BlockEnd[3] = kUnits;
  ComputeBlocks();
}

void datMptNum::ComputeBlocks() {
  for (size_t i = 0; i < BlockEnd.size(); ++i) {
    const int32_t start = i == 0 ? 0 : BlockEnd[i - 1];
    const int32_t end = BlockEnd[i];
    const int32_t t = kFleetsPerUnit[i];
    if (start == end) {
      // A limit of 0 marks an empty block, which both conversions skip.
      BlockFleets[i] = {0, 0};
      BlockLimit[i] = 0;
    } else {
      // Fleets are numbered as if all earlier units had this block's density, which leaves gaps.
      // Ends 2, 2, 5 and 10 give fleets 20 to 23, none, 26 to 34 and 50 to 79.
      BlockFleets[i] = {start * t + kFirstFleet, end * t + kFirstFleet - 1};
      BlockLimit[i] = end * kUnitIdents;
    }
  }
}

int32_t datMptNum::GetBase() const { return List == kGroup ? BaseGrp : BaseInd; }
int32_t datMptNum::GetMax() const { return List == kGroup ? MaxGrp : MaxInd; }

void datMptNum::SetPrefix(int32_t p) {
  Prefix = p;
  Flags |= kPrefixSet;
}

// With PrefixOffset 1, the prefixes 0 to 127 are shown as 200 to 327.
void datMptNum::SetPrefixShown(int32_t n) { SetPrefix(PrefixOffset == 1 ? n - 200 : n); }
int32_t datMptNum::GetPrefixShown() const { return PrefixOffset == 1 ? Prefix + 200 : Prefix; }

bool datMptNum::IsPrefixValid() const {
  return (Flags & kPrefixSet) && Prefix >= 0 && Prefix <= 127;
}

void datMptNum::SetFleetMember(int32_t fleet, int32_t member) {
  if (Mode == kCps)
    SetFleetMemberRaw(fleet, member);
  else
    SetFleetMemberRaw(2 * fleet - 4000, MemberToOffset(member, List));
}

void datMptNum::SetBaseMember(int32_t base, int32_t member) {
  if (Mode == kCps)
    Flags &= ~kIdentValid;
  else
    SetFleetMemberRaw(base, MemberToOffset(member, List));
}

void datMptNum::SetFleetMemberRaw(int32_t fleet, int32_t member) {
  Fleet = fleet;
  Member = member;
  // EncodeIdent returns 0 for a number without an ident, and CheckIdent then refuses it.
  Ident = Mode == kCps ? EncodeIdent(fleet, member) : fleet + member;
  CheckIdent();
}

void datMptNum::SetBy_FNRealID(int32_t base, int32_t ident) {
  if (Mode == kCps) FatalError("SetBy_FNRealID\nNo support function.");
  Fleet = base;
  Ident = ident;
  Member = ident - base;
  CheckIdent();
}

void datMptNum::SetBy_ID(int32_t ident) {
  if (Mode != kCps) FatalError("SetBy_ID\nNo support function.");
  Ident = ident;
  const FleetMember fm = DecodeIdent(ident);
  Fleet = fm.fleet;
  Member = fm.member;
  CheckIdent();
}

int32_t datMptNum::GetFleetShown() const { return Mode == kCps ? Fleet : Fleet / 2 + 2000; }

int32_t datMptNum::GetMemberShown() const {
  return Mode == kCps ? Member : OffsetToMember(Member, List);
}

bool datMptNum::CheckIdent() {
  const bool valid = Mode == kCps ? CheckCpsIdent() : CheckMptIdent();
  if (valid)
    Flags |= kIdentValid;
  else
    Flags &= ~kIdentValid;
  return valid;
}

bool datMptNum::CheckMptIdent() const {
  // Fleet is a base ident here, so it has the same bounds as Ident; GetMax follows the current
  // list.
  return Ident >= 2 && Ident <= kHighestIdent && MemberOffsetInRange(Member) && Fleet >= 2 &&
         Fleet <= kHighestIdent && Ident <= GetMax();
}

// Idents above the numbering plan decode as if they were its last ident, so
// they are refused here rather than shown as a number they do not stand for.
bool datMptNum::CheckCpsIdent() const {
  if (Ident == 0 || Ident > kHighestIdent) return false;
  // Members from 900 up are groups, and the kind must match the list unless either is accepted.
  return List == kEither || (DecodeIdent(Ident).member >= 900) == (List == kGroup);
}

// Checks again instead of trusting the flag, because SetBases and SetBlocks leave it as it was.
bool datMptNum::IsComplete() { return IsPrefixValid() && CheckIdent(); }

void datMptNum::SetByText(const std::string& typed, uint8_t list) {
  std::string text = typed;
  RemoveBlanks(text);
  if (!AllDigits(text)) return;
  int32_t prefix = GetPrefixShown();
  int32_t fleet = 0;
  int32_t member = 0;
  // The length alone tells the parts: 3 digits are a member, 5 add the fleet and 8 the prefix. Any
  // other length, empty text included, leaves the number unchanged.
  switch (text.size()) {
    case 3:
      member = NumberAt(text, 0, 3);
      // A member alone takes its fleet from the bases, and under kEither 900 and above count as
      // groups.
      fleet = list == kGroup || (list == kEither && member >= 900) ? BaseGrp : BaseInd;
      break;
    case 5:
      fleet = NumberAt(text, 0, 2);
      member = NumberAt(text, 2, 3);
      break;
    case 8:
      prefix = NumberAt(text, 0, 3);
      fleet = NumberAt(text, 3, 2);
      member = NumberAt(text, 5, 3);
      break;
    default:
      return;
  }
  SetPrefixShown(prefix);
  SetFleetMemberRaw(fleet, member);
}

int32_t datMptNum::FirstMember(uint8_t list) const {
  if (list == kGroup) return ThreeDigit ? 900 : 90;
  return ThreeDigit ? 200 : 20;
}

int32_t datMptNum::MemberToOffset(int32_t member, uint8_t list) const {
  return member - FirstMember(list);
}

int32_t datMptNum::OffsetToMember(int32_t offset, uint8_t list) const {
  return offset + FirstMember(list);
}

bool datMptNum::MemberOffsetInRange(int32_t offset) const {
  // The highest members are therefore 998 and 899 with three digits, 99 and 89 with two.
  const int32_t highest = List == kGroup ? (ThreeDigit ? 98 : 9) : (ThreeDigit ? 699 : 69);
  return offset >= 0 && offset <= highest;
}

datMptNum::FleetMember datMptNum::DecodeIdent(int32_t ident) const {
  // SetBy_ID keeps the unclamped ident, so CheckIdent still sees the real value.
  const int32_t id = std::clamp(ident, 1, kHighestIdent);
  const int32_t k = id - 1;
  for (size_t i = 0; i < BlockLimit.size(); ++i) {
    if (BlockLimit[i] < id) continue;
    if (i == 0) {
      // Two fleets per unit: 700 individuals and 100 groups, then a fleet of
      // ten groups.
      const int32_t u = k / kUnitIdents;
      const int32_t n = k % kUnitIdents;
      // The last ten idents of a unit are groups 900 to 909 of the odd fleet. Ident 1531 has u 1
      // and n 720, so it is fleet 22, member 920.
      if (n >= 800) return {2 * u + kFirstFleet + 1, 900 + (n - 800)};
      return {2 * u + kFirstFleet, n < 700 ? 200 + n : 900 + (n - 700)};
    }
    const int32_t z = kUnitIdents / kFleetsPerUnit[i];
    const int32_t n = k % z;
    // Seven eighths, rounded down: 354, 236 or 118 individuals, leaving 51, 34 or 17 groups.
    const int32_t individuals = 7 * z / 8;
    return {k / z + kFirstFleet, n < individuals ? 200 + n : 900 + (n - individuals)};
  }
  return {0, 0};
}

int32_t datMptNum::EncodeIdent(int32_t fleet, int32_t member) const {
  for (size_t i = 0; i < BlockFleets.size(); ++i) {
    if (BlockLimit[i] == 0 || fleet < BlockFleets[i].first || fleet > BlockFleets[i].last) continue;
    int32_t first = 0;
    int32_t groupBase = 0;
    if (i == 0) {
      // Both fleets of a unit share its first ident, 811 for fleets 22 and 23.
      first = (fleet - kFirstFleet) / 2 * kUnitIdents + 1;
      groupBase = first + (fleet % 2 == 0 ? 700 : 800);
    } else {
      const int32_t z = kUnitIdents / kFleetsPerUnit[i];
      first = (fleet - kFirstFleet) * z + 1;
      groupBase = first + 7 * z / 8;
    }
    const int32_t ident =
        member >= 200 && member <= 899 ? first + member - 200 : groupBase + member - 900;
    if (ident < 1 || ident > kHighestIdent) return 0;
    const FleetMember back = DecodeIdent(ident);
    // Decoding back rejects members the fleet does not have: fleet 23, member 205 gives 816, which
    // belongs to fleet 22, so the result is 0.
    return back.fleet == fleet && back.member == member ? ident : 0;
  }
  return 0;
}
