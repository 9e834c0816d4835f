#include "cells/MptCodecs.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "cells/CodecHelpers.h"
#include "cells/MptNumbers.h"
#include "cells/NumericCodecs.h"
#include "cells/cmcCellCapsule.h"
#include "overlay/DecimalText.h"

namespace {
int32_t Word(const uint8_t* bytes) { return static_cast<int32_t>(ReadBigEndian(bytes, 2)); }
void PutWord(uint8_t* bytes, int32_t value) {
  WriteBigEndian(bytes, 2, static_cast<uint32_t>(value));
}

bool Typed(const cmcCellCapsule& c) { return c.InputKind == IK_Typed; }

uint8_t BeginEdit(cmcCellCapsule& c) { return NumericCodecs::BeginNumericEdit(c, true, false); }

// An editor is never offered on the dashes of an invalid value; a typed
// first character stays.
void NoDashesToEdit(cmcCellCapsule& c, uint8_t result) {
  if (c.Warning && result == CR_EditText && c.DisplayText.size() > 1) ShowText(c, "");
}

// The own fleet of a list under Mpt: its number object, base ident and
// highest member number.
struct OwnFleet {
  datMptNum num;
  int32_t base;
  int32_t lastMember;
};

// Any list other than the group list is treated as the individual one. Base, last member and
// number object have to come from the same list, or members would be counted from the wrong ident.
OwnFleet OwnFleetOf(const uint8_t* image, uint8_t list) {
  using namespace MptImage;
  const bool group = list == datMptNum::kGroup;
  return {MakeMptNum(image, group ? datMptNum::kGroup : datMptNum::kIndividual, false),
          Word(image + (group ? kFleetBaseGrp : kFleetBaseInd)),
          Word(image + (group ? kLastMemberGrp : kLastMemberInd))};
}

bool StoreMember(const uint8_t* image, uint8_t* slot, uint8_t list, int32_t member) {
  OwnFleet own = OwnFleetOf(image, list);
  own.num.SetBaseMember(own.base, member);
  // The slot is written after the check, so a refused member leaves it as it was and EditMptMember
  // can go on to try the other list.
  if (!own.num.CheckIdent()) return false;
  PutWord(slot, own.num.GetIdent());
  return true;
}

void ShowMember(cmcCellCapsule& c, const uint8_t* image, const uint8_t* slot, uint8_t list,
                uint8_t& result) {
  OwnFleet own = OwnFleetOf(image, list);
  own.num.SetBy_FNRealID(own.base, Word(slot));
  // An ident can pass the check and still lie beyond the fleet's highest member; it is then shown
  // as dashes too.
  const bool valid = own.num.CheckIdent() && own.num.GetMemberShown() <= own.lastMember;
  c.Warning = !valid;
  ShowText(c, valid ? std::to_string(own.num.GetMemberShown()) : "---");
  result = BeginEdit(c);
  if (result != CR_EditText) return;
  // The caret is noted before the text is filtered, because the filter may shorten the text; the
  // caret is then held within the new length.
  const int32_t caret = c.SelStart;
  KeepChars(c.DisplayText, "");
  if (caret == 0)
    ShowText(c, c.DisplayText);
  else
    c.SelStart = std::min<int32_t>(caret, static_cast<int32_t>(c.DisplayText.size()));
}

// Two-digit codes begin with 2 or 9, and so do three-digit ones: 25 and 250 pass, 100 does not.
bool IsMemberCode(int32_t n) {
  return (n >= 20 && n <= 29) || (n >= 90 && n <= 99) || (n >= 200 && n <= 299) ||
         (n >= 900 && n <= 999);
}

bool IsSpecialIdent(int32_t ident) { return ident >= 8101 && ident <= 8191; }
}  // namespace

bool MptCodecs::EditMptPrefix(cmcCellCapsule& c, const uint8_t* image, bool cps,
                              uint8_t* prefixByte, uint8_t& result) {
  datMptNum num = MakeMptNum(image, datMptNum::kEither, cps);
  bool changed = false;
  if (Typed(c)) {
    // The attempt is made on a copy. A header-style example: 201 typed gives the prefix byte 1.
    datMptNum typed = num;
    typed.SetPrefixShown(ParseNumber(c.InputText));
    if (typed.IsPrefixValid()) {
      *prefixByte = static_cast<uint8_t>(typed.GetPrefix());
      changed = true;
    }
  }
  // The object was set up with the radio's own prefix, so the prefix of this cell has to replace
  // it before showing.
  num.SetPrefix(*prefixByte);
  // An invalid stored prefix is displayed as prefix 0, while the byte in the image keeps its
  // value.
  if (!num.IsPrefixValid()) num.SetPrefix(0);
  char text[16];
  std::snprintf(text, sizeof text, "%03d", num.GetPrefixShown());
  ShowText(c, text);
  result = BeginEdit(c);
  return changed;
}

bool MptCodecs::EditMptFleetMember(cmcCellCapsule& c, const uint8_t* image, uint8_t* identSlot,
                                   uint8_t list, uint8_t& result) {
  // The store is attempted for typed input alone; the slot is shown again whatever the outcome.
  const bool changed = Typed(c) && StoreMember(image, identSlot, list, ParseNumber(c.InputText));
  ShowMember(c, image, identSlot, list, result);
  return changed;
}

bool MptCodecs::EditMptMember(cmcCellCapsule& c, const uint8_t* image, uint8_t* identSlot,
                              uint8_t& listByte, uint8_t& result) {
  bool changed = false;
  if (Typed(c)) {
    const int32_t member = ParseNumber(c.InputText);
    for (uint8_t list : {datMptNum::kIndividual, datMptNum::kGroup}) {
      if (!StoreMember(image, identSlot, list, member)) continue;
      listByte = list;
      changed = true;
      break;
    }
  }
  ShowMember(c, image, identSlot,
             listByte == datMptNum::kGroup ? datMptNum::kGroup : datMptNum::kIndividual, result);
  return changed;
}

bool MptCodecs::EditMptFleet(cmcCellCapsule& c, uint8_t* baseSlot, uint8_t& result) {
  bool changed = false;
  if (Typed(c)) {
    // Each fleet number stands for two idents: 2001 gives base 2, and 2000 gives 0, which is
    // refused. The 64-bit product cannot overflow for a large typed number.
    const int64_t base = 2 * static_cast<int64_t>(ParseNumber(c.InputText)) - 4000;
    if (base >= 2 && base <= datMptNum::kHighestIdent) {
      PutWord(baseSlot, static_cast<int32_t>(base));
      changed = true;
    }
  }
  const int32_t stored = Word(baseSlot);
  c.Warning = stored < 2 || stored > datMptNum::kHighestIdent;
  // The reverse of the typed conversion: 2 / 2 + 2000 = 2001. An odd stored base such as 3 also
  // shows 2001. An out-of-range base still shows its number, with the warning set.
  ShowText(c, std::to_string(stored / 2 + 2000));
  result = BeginEdit(c);
  return changed;
}

bool MptCodecs::EditCpsFleet(cmcCellCapsule& c, const uint8_t* image, uint8_t* fleetByte,
                             uint8_t list, uint8_t& result) {
  datMptNum num = MakeMptNum(image, list, true);
  const bool group = list == datMptNum::kGroup;
  bool changed = false;
  if (Typed(c) && c.InputText.size() == 2) {
    datMptNum typed = num;
    // A fleet alone is no complete number, so a member is appended to make one that can be
    // checked: 25 becomes 25200 for individuals or 25900 for groups. The member is not stored.
    typed.SetByText(c.InputText + (group ? "900" : "200"), list);
    if (typed.CheckIdent()) {
      *fleetByte = static_cast<uint8_t>(typed.GetFleetShown());
      changed = true;
    }
  }
  // The stored byte is checked with the same members as typed input, so both are judged alike.
  num.SetFleetMember(*fleetByte, group ? 900 : 200);
  c.Warning = !num.CheckIdent();
  ShowText(c, std::to_string(num.GetFleetShown()));
  result = BeginEdit(c);
  return changed;
}

bool MptCodecs::EditCpsIdent(cmcCellCapsule& c, const uint8_t* image, uint8_t* identSlot,
                             uint8_t list, bool allowSpecial, bool zeroBlank, uint8_t& result) {
  datMptNum num = MakeMptNum(image, list, true);
  num.SetBy_ID(Word(identSlot));
  bool changed = false;
  if (Typed(c) && c.InputText.size() <= 5) {
    const int32_t n = ParseNumber(c.InputText);
    // This test comes before the split into fleet and member, so that 8105 is stored as ident 8105
    // and not read as a fleet number.
    if (allowSpecial && IsSpecialIdent(n)) {
      PutWord(identSlot, n);
      changed = true;
    } else {
      // The copy starts from the stored ident, so whatever the text does not set is taken from
      // there.
      datMptNum typed = num;
      typed.SetByText(c.InputText, list);
      if (typed.CheckIdent()) {
        PutWord(identSlot, typed.GetIdent());
        changed = true;
      }
    }
  }
  const int32_t stored = Word(identSlot);
  num.SetBy_ID(stored);
  // The order of the cases matters: a blank zero and the special idents are settled before the
  // ordinary check, which might turn them into dashes.
  if (zeroBlank && stored == 0)
    ShowText(c, "");
  else if (allowSpecial && IsSpecialIdent(stored))
    ShowText(c, std::to_string(stored));
  else if (num.CheckIdent())
    ShowText(c, std::to_string(num.GetFleet()) + std::to_string(num.GetMember()));
  else {
    c.Warning = true;
    ShowText(c, "---");
  }
  result = BeginEdit(c);
  NoDashesToEdit(c, result);
  return changed;
}

bool MptCodecs::EditCpsFullNumber(cmcCellCapsule& c, const uint8_t* image, uint8_t* entry,
                                  uint8_t& result) {
  datMptNum num = MakeMptNum(image, datMptNum::kGroup, true);
  bool changed = false;
  if (Typed(c) && c.InputText.size() <= 8) {
    datMptNum typed = num;
    // The entry carries its own prefix, which replaces the radio's prefix given by the setup.
    typed.SetPrefix(entry[0]);
    typed.SetBy_ID(Word(entry + 1));
    typed.SetByText(c.InputText, datMptNum::kGroup);
    // Prefix and ident are written together or not at all, so an entry never mixes an old prefix
    // with a new ident.
    if (typed.IsComplete()) {
      entry[0] = static_cast<uint8_t>(typed.GetPrefix());
      PutWord(entry + 1, typed.GetIdent());
      changed = true;
    }
  }
  num.SetPrefix(entry[0]);
  num.SetBy_ID(Word(entry + 1));
  if (num.IsComplete()) {
    // The parts are joined without separators: prefix 201, fleet 25 and member 900 show as
    // 20125900.
    ShowText(c, std::to_string(num.GetPrefixShown()) + std::to_string(num.GetFleet()) +
                    std::to_string(num.GetMember()));
  } else {
    c.Warning = true;
    ShowText(c, "--------");
  }
  result = BeginEdit(c);
  NoDashesToEdit(c, result);
  return changed;
}

bool MptCodecs::EditMemberCode(cmcCellCapsule& c, uint8_t* codeBytes, bool blank, uint8_t& result) {
  bool changed = false;
  if (Typed(c)) {
    const int32_t n = ParseNumber(c.InputText);
    if (IsMemberCode(n)) {
      const std::string digits = std::to_string(n);
      codeBytes[2] = 0;
      std::copy(digits.begin(), digits.end(), codeBytes);
      changed = true;
    }
  }
  const std::string stored(reinterpret_cast<const char*>(codeBytes),
                           std::find(codeBytes, codeBytes + 3, 0) - codeBytes);
  ShowText(c, blank ? std::string() : std::to_string(DecimalOf(stored)));
  result = BeginEdit(c);
  return changed;
}
