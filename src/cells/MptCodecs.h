#pragma once
#include <cstdint>

class cmcCellCapsule;

// The codecs of MPT1327 numbers: prefixes, idents, fleets and member numbers
// stored in the image. Each takes the capsule, the image, the location of the
// stored value, its parameters and the handler result, and returns true when
// it stored a value. Typed numbers that do not stand for a valid address are
// ignored; a stored value that is not valid is shown with a warning mark.
class MptCodecs {
 public:
  // A prefix byte, shown as prefix + 200, valid as the model variant's
  // numbering says.
  static bool EditMptPrefix(cmcCellCapsule& capsule, const uint8_t* image, bool cps,
                            uint8_t* prefixByte, uint8_t& result);
  // Mpt: a 16-bit ident of the own individual (list 0) or group (list 1)
  // fleet, shown and typed as its member number.
  static bool EditMptFleetMember(cmcCellCapsule& capsule, const uint8_t* image, uint8_t* identSlot,
                                 uint8_t list, uint8_t& result);
  // Mpt: as EditMptFleetMember, with the list in listByte; a typed member
  // number is taken as an individual one if it can be, else as a group one,
  // and listByte follows.
  static bool EditMptMember(cmcCellCapsule& capsule, const uint8_t* image, uint8_t* identSlot,
                            uint8_t& listByte, uint8_t& result);
  // Mpt: a 16-bit fleet base ident, shown and typed as the fleet number.
  static bool EditMptFleet(cmcCellCapsule& capsule, uint8_t* baseSlot, uint8_t& result);
  // Cps: an own fleet number byte.
  static bool EditCpsFleet(cmcCellCapsule& capsule, const uint8_t* image, uint8_t* fleetByte,
                           uint8_t list, uint8_t& result);
  // Cps: a 16-bit ident shown as fleet and member; with allowSpecial the
  // idents 8101 to 8191 are taken and shown as they are; with zeroBlank
  // ident 0 shows nothing.
  static bool EditCpsIdent(cmcCellCapsule& capsule, const uint8_t* image, uint8_t* identSlot,
                           uint8_t list, bool allowSpecial, bool zeroBlank, uint8_t& result);
  // Cps: a prefix byte and a 16-bit group ident, shown as the eight-digit number.
  static bool EditCpsFullNumber(cmcCellCapsule& capsule, const uint8_t* image, uint8_t* entry,
                                uint8_t& result);
  // A member number of 2 or 3 digits held as ASCII digits in three bytes
  // (a zero byte after two digits).
  static bool EditMemberCode(cmcCellCapsule& capsule, uint8_t* codeBytes, bool blank,
                             uint8_t& result);
};
