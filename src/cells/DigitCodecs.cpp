#include "cells/DigitCodecs.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "cells/CodecHelpers.h"
#include "cells/cmcCellCapsule.h"
#include "overlay/Nibbles.h"

namespace {
constexpr char kDtmfChars[] = "0123456789ABCD*#";
constexpr uint8_t kEnd = 0xF;

bool IsDtmfKey(int32_t key) {
  return IsDigitKey(key) || (key >= 'a' && key <= 'f') || (key >= 'A' && key <= 'F') ||
         key == '*' || key == '#';
}

int DtmfValue(char c) {
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Star and hash share 14 and 15 with the letters E and F, so a typed E is shown as a star.
  if (c == '*') return 14;
  if (c == '#') return 15;
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

int DialValue(char c, bool starHash) {
  if (c >= '0' && c <= '9') return c - '0';
  if (starHash && c == '*') return 10;
  if (starHash && c == '#') return 11;
  return kEnd;
}

// Sets nibbles from..to-1 to 0xF; true when one of them was something else.
bool EndFrom(uint8_t* nibbles, int32_t from, int32_t to) {
  bool changed = false;
  for (int32_t i = std::max(from, 0); i < to; ++i) {
    changed |= GetNibble(nibbles, i) != kEnd;
    SetNibble(nibbles, i, kEnd);
  }
  return changed;
}

// Space and Backspace count as Enter; Enter and the string's characters
// start the in-place editor.
void DigitKeys(cmcCellCapsule& c, bool (*typable)(int32_t), uint8_t& result) {
  if (!c.Grid) return;
  const int32_t key = c.Action == CA_Space || c.Action == CA_Backspace ? CA_Edit : c.Action;
  if (key == CA_Edit || typable(key)) RequestEditor(c, key, result);
}
}  // namespace

bool DigitCodecs::EditDtmf(cmcCellCapsule& c, uint8_t* digits, uint8_t* length, int32_t maxDigits,
                           uint8_t& result) {
  bool changed = false;
  if (c.InputKind == IK_Typed) {
    std::string typed = c.InputText;
    KeepChars(typed, "abcdefABCDEF*#");
    if (static_cast<int32_t>(typed.size()) > maxDigits)
      typed.resize(static_cast<size_t>(maxDigits));
    // Clears every place, so no digits of a longer earlier string stay behind the new end.
    for (int32_t i = 0; i < maxDigits; ++i) SetNibble(digits, i, 0);
    for (size_t i = 0; i < typed.size(); ++i)
      SetNibble(digits, static_cast<int>(i), DtmfValue(typed[i]));
    *length = static_cast<uint8_t>(typed.size());
    changed = true;
  }
  // A stored length above the limit is cut before the loop below reads by it.
  if (*length > maxDigits) {
    *length = static_cast<uint8_t>(maxDigits);
    changed = true;
  }
  std::string text;
  for (int i = 0; i < *length; ++i) text += kDtmfChars[GetNibble(digits, i)];
  ShowText(c, text);
  DigitKeys(c, IsDtmfKey, result);
  return changed;
}

bool DigitCodecs::EditDialString(cmcCellCapsule& c, uint8_t* nibbles, int32_t count,
                                 int32_t maxTyped, bool starHash, uint8_t& result) {
  bool changed = false;
  if (c.InputKind == IK_Typed) {
    std::string typed = c.InputText;
    KeepChars(typed, "*#");
    EndFrom(nibbles, 0, count);
    const int32_t n = std::min({static_cast<int32_t>(typed.size()), maxTyped, count});
    // Without starHash a typed star or hash is stored as 0xF and so ends the string: 12*3 is kept
    // as 12.
    for (int32_t i = 0; i < n; ++i) SetNibble(nibbles, i, DialValue(typed[i], starHash));
    changed = true;
  }
  // Also without typing, places past maxTyped are ended; this counts as a change when they held
  // anything else.
  changed |= EndFrom(nibbles, maxTyped, count);
  std::string text;
  int32_t i = 0;
  for (; i < count; ++i) {
    const int v = GetNibble(nibbles, i);
    if (v <= 9)
      text += static_cast<char>('0' + v);
    else if (starHash && (v == 10 || v == 11))
      text += v == 10 ? '*' : '#';
    else
      break;
  }
  // i is at the first half-byte not shown: 1, 2, 0xF, 3 shows 12, and the 3 behind it becomes 0xF.
  changed |= EndFrom(nibbles, i, count);
  ShowText(c, text);
  DigitKeys(
      c, [](int32_t key) { return IsDigitKey(key) || key == '*' || key == '#'; }, result);
  return changed;
}
