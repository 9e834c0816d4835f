/*
 * Turns the dial string of an entry into a prefix and an ident, stored behind it in the same
 * entry. CollectDigits gathers the digits and may rewrite the string in place; the number object
 * then interprets them, by itself when cps is set and through DecodeMpt otherwise. A failed
 * decoding stores a zero address, so that the entry does not keep an earlier one.
 */
#include "cells/DecodeDialledNumber.h"

#include <string>

#include "cells/CodecHelpers.h"
#include "cells/MptNumbers.h"
#include "cells/cmcPackedBcd.h"
#include "overlay/DecimalText.h"
#include "overlay/Nibbles.h"

namespace {
constexpr int kDialAt = 12;
constexpr int kDialNibbles = 32;
constexpr int kAddressAt = 28;
constexpr uint8_t kEnd = 0xF;

enum class Collected { Digits, StarOrHash };

// Whether the half-bytes of the dial string from n on are end half-bytes.
bool EndsFrom(const uint8_t* dial, int n) {
  for (; n < kDialNibbles; ++n)
    if (GetNibble(dial, n) != kEnd) return false;
  return true;
}

// The leading digits of the dial string; the rest of it is rewritten as end
// half-bytes, except when a star or hash stops the collection.
Collected CollectDigits(uint8_t* dial, bool starHash, std::string& digits) {
  int n = 0;
  for (; n < kDialNibbles && GetNibble(dial, n) <= 9; ++n)
    digits += static_cast<char>('0' + GetNibble(dial, n));
  if (n == kDialNibbles || EndsFrom(dial, n)) return Collected::Digits;
  const uint8_t stop = GetNibble(dial, n);
  if (starHash && (stop == 10 || stop == 11)) return Collected::StarOrHash;
  // With starHash false, the half-bytes 1, 2, 10, 5 become 1, 2 and 30 end half-bytes; the 5
  // behind the stop is lost.
  cmcPackedBcd cleaned;
  for (char digit : digits) cleaned.AppendByte(static_cast<uint8_t>(digit - '0'));
  cleaned.AppendRepeated(kEnd, kDialNibbles - n);
  cleaned.WriteNibbles(dial);
  return Collected::Digits;
}

int32_t Number(const std::string& digits, size_t at, size_t count) {
  return DecimalOf(std::string_view(digits).substr(at, count));
}

// The number object is set up for the group list.
bool DecodeMpt(datMptNum& num, const std::string& digits) {
  size_t at = 0;
  // Nine digits split as 3 + 4 + 2 and ten as 3 + 4 + 3: prefix, fleet, member. Six or seven lack
  // the prefix, and two or three are a member alone.
  if (digits.size() == 9 || digits.size() == 10) {
    num.SetPrefixShown(Number(digits, 0, 3));
    at = 3;
  }
  const size_t left = digits.size() - at;
  int32_t fleet = 0;
  const bool explicitFleet = left == 6 || left == 7;
  if (explicitFleet) {
    fleet = Number(digits, at, 4);
    at += 4;
    num.SetThreeDigit(left - 4 == 3 ? 1 : 0);
    num.SetMaxGrp(datMptNum::kHighestIdent);
  } else {
    fleet = num.GetBase() / 2 + 2000;  // the own group fleet's number
  }
  const size_t rest = digits.size() - at;
  if (rest != 2 && rest != 3) return false;
  // A member dialled alone must have the length already set in the number object; with a fleet
  // dialled, the member's length has set ThreeDigit instead.
  if (!explicitFleet && rest != (num.GetThreeDigit() ? 3u : 2u)) return false;
  num.SetFleetMember(fleet, Number(digits, at, rest));
  return num.IsComplete();
}

void StoreAddress(uint8_t* entry, int32_t prefix, int32_t ident) {
  entry[kAddressAt] = static_cast<uint8_t>(prefix);
  WriteBigEndian(entry + kAddressAt + 1, 2, static_cast<uint32_t>(ident));
}
}  // namespace

bool DecodeDialledNumber(const uint8_t* image, uint8_t* entry, bool starHash, bool cps) {
  datMptNum num = MakeMptNum(image, datMptNum::kGroup, cps);
  std::string digits;
  bool ok = CollectDigits(entry + kDialAt, starHash, digits) == Collected::Digits;
  // An empty dial string counts as success with a zero address, so it must not reach the decoders.
  if (ok && digits.empty()) {
    StoreAddress(entry, 0, 0);
    return true;
  }
  if (ok && cps) {
    num.SetByText(digits, datMptNum::kGroup);
    ok = num.IsComplete();
  } else if (ok) {
    ok = DecodeMpt(num, digits);
  }
  if (ok)
    StoreAddress(entry, num.GetPrefix(), num.GetIdent());
  else
    StoreAddress(entry, 0, 0);
  return ok;
}
