/*
 * Stores, shows and opens editors for fixed-width texts and user-defined characters held in the
 * caller's bytes. Each edit call takes the capsule's input first, then shows the field, and last
 * lets a key open an editor or popup, so the cell shows the new value at once. Typed text passes
 * through CharacterCodes, directly or by way of UnescapeText, so that a UTF-8 sequence takes one
 * byte of the field. An edit call returns true whenever it took input, even if the bytes come out
 * the same.
 */
#include "cells/TextCodecs.h"

#include <algorithm>
#include <cstdio>

#include "cells/CodecHelpers.h"
#include "cells/DisplayFont.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "cells/cmcPopupService.h"
#include "overlay/Printable.h"
#include "overlay/Utf8Text.h"

namespace {
constexpr uint8_t kSpace = 32;

// The character codes of a typed text, one for each character (a UTF-8
// sequence is one character): its code point when it is 255 or less, a space
// for any other. Only the first maxChars characters are taken.
std::vector<uint8_t> CharacterCodes(const std::string& text, size_t maxChars) {
  std::vector<uint8_t> codes;
  for (size_t i = 0; i < text.size() && codes.size() < maxChars;) {
    const size_t next = NextChar(text, i);
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    uint32_t code = lead;
    // The codes 128 to 255 are two bytes in UTF-8: C3 A9 gives 3 << 6 | 0x29 = 0xE9. A two-byte
    // code above 255 becomes a space when it is stored below.
    if (next - i == 2 && (lead & 0xE0) == 0xC0)
      code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
    else if (next - i > 1)
      code = kSpace;
    codes.push_back(code <= 255 ? static_cast<uint8_t>(code) : kSpace);
    i = next;
  }
  return codes;
}

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool TextCodecs::EditText(cmcCellCapsule& c, uint8_t* bytes, int32_t length, uint8_t& result) {
  bool changed = false;
  if (c.InputKind == IK_Typed || c.InputKind == IK_Picked) {
    const std::vector<uint8_t> typed = CharacterCodes(c.InputText, static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
      bytes[i] = i < static_cast<int32_t>(typed.size()) ? typed[i] : kSpace;
    changed = true;
  }
  // Runs without input too, so merely showing a cell can replace stored bytes and report a change.
  for (int32_t i = 0; i < length; ++i) {
    if (IsPrintable(bytes[i])) continue;
    bytes[i] = kSpace;
    changed = true;
  }
  std::string text(bytes, bytes + length);
  // In a field of spaces only, the search gives npos and adding 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  ShowText(c, text);
  if (c.Grid) {
    // Space is turned into Enter before the printable test, so it is not passed on as the first
    // typed character.
    const int32_t key = c.Action == CA_Space || c.Action == CA_Backspace ? CA_Edit : c.Action;
    if (key == CA_Edit || IsPrintable(key)) RequestEditor(c, key, result);
  }
  return changed;
}

bool TextCodecs::EditCharPattern(cmcCellCapsule& c, uint8_t* userPatterns, uint8_t& result) {
  const int32_t row = c.Cell->Row;
  // Keeps the record pointer within the table of user patterns.
  if (row < 0 || row >= DisplayFont::kUserCount) return false;
  uint8_t* record = userPatterns + row * DisplayFont::kRecordSize;
  bool changed = false;
  if (c.InputKind == IK_Picked) {
    std::fill(record, record + DisplayFont::kRecordSize, 0);
    const std::string& dots = c.InputText;
    // One character stands for one dot, row by row, eight to a byte from the highest bit; byte 0
    // of the record holds no dots. Dot 10 sets 0x20 in record[2]. Dots missing from a short text
    // stay cleared by the fill.
    for (size_t i = 0; i < dots.size() && i < DisplayFont::kRows * DisplayFont::kColumns; ++i)
      if (dots[i] != '0') record[1 + i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
    changed = true;
  }
  const std::vector<uint8_t> code = {static_cast<uint8_t>(DisplayFont::kFirstUserCode + row)};
  DisplayFont::DrawPatternText(c, code, 1, true, userPatterns);
  cmcPopupService* popups = cmcPopupService::Global();
  if (c.Grid && c.Action == CA_Edit && popups) {
    std::vector<uint8_t> dots;
    for (int r = 1; r <= DisplayFont::kRows; ++r)
      for (int col = 0; col < DisplayFont::kColumns; ++col)
        dots.push_back((record[r] >> (7 - col)) & 1);
    // Larger fonts enlarge the dots, but smaller ones never take them below kEditorDotSize: 150
    // percent gives 18, 80 percent still 12.
    const int32_t dotSize =
        std::max(kEditorDotSize, kEditorDotSize * popups->FontSizePercentage() / 100);
    if (popups->OpenCharEditor(c, dotSize, DisplayFont::kColumns, DisplayFont::kRows, dots))
      result = CR_Popup;
  }
  return changed;
}

bool TextCodecs::EditPatternText(cmcCellCapsule& c, uint8_t* bytes, int32_t length,
                                 const uint8_t* userPatterns, bool zeroTerminated,
                                 uint8_t& result) {
  bool changed = false;
  if (c.InputKind == IK_Typed || c.InputKind == IK_Picked) {
    std::vector<uint8_t> text = UnescapeText(c.InputText);
    // Pads a short text and cuts a long one, so that the copy fills exactly length bytes.
    text.resize(static_cast<size_t>(length), zeroTerminated ? 0 : kSpace);
    std::copy(text.begin(), text.end(), bytes);
    changed = true;
  }
  // A zero ends the shown text in both forms; trailing spaces are dropped only in the space-padded
  // one.
  std::vector<uint8_t> shown(bytes, std::find(bytes, bytes + length, 0));
  if (!zeroTerminated)
    while (!shown.empty() && shown.back() == kSpace) shown.pop_back();
  DisplayFont::DrawPatternText(c, shown, length, false, userPatterns);
  cmcPopupService* popups = cmcPopupService::Global();
  if (c.Grid && popups) {
    const int32_t key = c.Action == CA_Backspace ? CA_Edit : c.Action;
    if (key == CA_Edit || IsPrintable(key)) {
      const bool whole = key == CA_Edit;
      // A typed character replaces the whole text in the popup. Only the copy changes here, not
      // the stored bytes.
      if (!whole) shown.assign(1, static_cast<uint8_t>(key));
      if (popups->OpenTextPopup(c, shown, whole, length, userPatterns)) result = CR_Popup;
    }
  }
  return changed;
}

std::string TextCodecs::EscapeText(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size() && i < kMaxEscaped && !IsLowControl(bytes[i]); ++i) {
    const uint8_t b = bytes[i];
    if (b == '%') {
      text += "%%";
    } else if (NeedsEscape(b)) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", b);
      text += buf;
    } else {
      text += static_cast<char>(b);
    }
  }
  return text;
}

std::vector<uint8_t> TextCodecs::UnescapeText(const std::string& text) {
  const std::vector<uint8_t> in = CharacterCodes(text, kMaxEscaped);
  std::vector<uint8_t> out;
  for (size_t i = 0; i < in.size(); ++i) {
    // Tested before the hex form, so "%%41" gives the three characters %41 and not a percent sign
    // followed by A.
    if (in[i] == '%' && i + 1 < in.size() && in[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    if (in[i] == '%' && i + 2 < in.size() && HexValue(in[i + 1]) >= 0 && HexValue(in[i + 2]) >= 0) {
      const int value = HexValue(in[i + 1]) * 16 + HexValue(in[i + 2]);
      // A code from 0 to 15 is not accepted: "%0A" falls through and stays as three literal
      // characters.
      if (!IsLowControl(value)) {
        out.push_back(static_cast<uint8_t>(value));
        i += 2;
        continue;
      }
    }
    out.push_back(in[i] < 32 ? kSpace : in[i]);
  }
  return out;
}
