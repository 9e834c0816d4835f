/*
 * Shows and changes the receive or transmit tone of a channel record. EditTone offers a key or
 * pick to the polarity switch and the choice list first, and looks at typed text only when neither
 * has acted. Every change then goes through the same closing steps: "off" is brought to its stored
 * form, and a transmit tone that was equal follows the receive tone. Typed names are matched by
 * prefix against the overlay's tone list, whose item positions are the stored CTCSS indexes.
 */
#include "cells/ToneCodecs.h"

#include <cctype>
#include <cstdio>

#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "cells/CodecHelpers.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "overlay/Blanks.h"
#include "overlay/Printable.h"
#include "overlay/TextPieces.h"
#include "overlay/cmcGTex.h"

namespace {
std::string UpperCase(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

bool SameTone(const datChTone& a, const datChTone& b) {
  return a.Flags == b.Flags && a.CtcssIndex == b.CtcssIndex && a.DtcsCode == b.DtcsCode;
}

std::string DtcsText(const datChTone& t) {
  char buf[8];
  // The code holds three octal digits of three bits each: 19 is shown as "023N", and TakeTypedTone
  // turns "023" back into 19.
  std::snprintf(buf, sizeof buf, "%d%d%d%c", t.DtcsCode >> 6 & 7, t.DtcsCode >> 3 & 7,
                t.DtcsCode & 7, t.Inverted() ? 'i' : 'N');
  return buf;
}

void MakeCtcss(datChTone& t, int32_t index) {
  // The on flag is set even for kChoiceOff; EditTone clears it afterwards.
  t.Flags = datChTone::kOn;
  t.CtcssIndex = static_cast<int16_t>(index);
  t.DtcsCode = 0;
}

// Calls visit with the index and the text of every item of the overlay list
// key: comma-separated, over all its lines, counted from 0.
template <typename Visit>
void ForEachOverlayItem(const char* key, Visit visit) {
  int32_t index = 0;
  // Only a line that begins with '#' ends the list. The index runs on across lines: after a first
  // line of three items, the second line starts at 3.
  for (int32_t n = 0;; ++n) {
    const std::string line = cmcGTex::Global().GetText(key, n);
    if (!line.empty() && line[0] == '#') return;
    for (int field = 0;; ++field, ++index) {
      const std::optional<std::string> item = FieldOf(line, ',', field);
      if (!item) break;
      visit(index, *item);
    }
  }
}

int32_t OverlayItemCount(const char* key) {
  int32_t count = 0;
  ForEachOverlayItem(key, [&count](int32_t, const std::string&) { ++count; });
  return count;
}

// A CTCSS tone that is on with an index outside the tone list: the radio
// gets a tone that the list does not name.
bool UnlistedCtcss(const datChTone& t) {
  return t.On() && !t.Dtcs() &&
         (t.CtcssIndex < 0 || t.CtcssIndex >= OverlayItemCount("GI_AppItem_Ctcss"));
}

bool IsOctal(char ch) { return ch >= '0' && ch <= '7'; }

// Typed text: a DTCS code ("023", "023N", "023I") or the beginning of the
// name of a CTCSS tone, unique or at least two characters long.
bool TakeTypedTone(datChTone& t, std::string text) {
  TrimBlanks(text);
  text = UpperCase(text);
  // Tested before the tone names, so "100" is taken as a DTCS code, while "100.0" is looked up as
  // a name.
  const bool dtcs = (text.size() == 3 || text.size() == 4) && IsOctal(text[0]) &&
                    IsOctal(text[1]) && IsOctal(text[2]) &&
                    (text.size() == 3 || text[3] == 'N' || text[3] == 'I');
  if (dtcs) {
    t.Flags = datChTone::kOn | datChTone::kDtcs |
              (text.size() == 4 && text[3] == 'I' ? datChTone::kInverted : 0);
    t.DtcsCode =
        static_cast<uint16_t>((text[0] - '0') << 6 | (text[1] - '0') << 3 | (text[2] - '0'));
    t.CtcssIndex = 0;
    return true;
  }
  const ToneCodecs::ItemMatch match = ToneCodecs::MatchOverlayItem("GI_AppItem_Ctcss", text);
  // A single character that fits several names is refused and leaves the tone as it was; from two
  // characters on, the first match is taken.
  if (match.count == 1 || (match.count > 1 && text.size() >= 2)) {
    MakeCtcss(t, match.first);
    return true;
  }
  return false;
}
}  // namespace

ToneCodecs::ItemMatch ToneCodecs::MatchOverlayItem(const char* key, const std::string& text) {
  std::string wanted = text;
  TrimBlanks(wanted);
  wanted = UpperCase(wanted);
  ItemMatch match;
  if (wanted.empty()) return match;
  ForEachOverlayItem(key, [&](int32_t index, const std::string& item) {
    if (item.size() < wanted.size() || UpperCase(item.substr(0, wanted.size())) != wanted) return;
    if (match.count++ == 0) match.first = index;
  });
  return match;
}

bool ToneCodecs::EditTone(cmcCellCapsule& c, datCh& record, bool rx, uint8_t& result) {
  datChTone& t = rx ? record.RxTone : record.TxTone;
  // Must be found before anything is changed, since afterwards the two tones would differ.
  const bool equal = rx && SameTone(record.RxTone, record.TxTone);
  int32_t choice = !t.On() ? kChoiceOff : t.Dtcs() ? kChoiceDtcs : t.CtcssIndex;
  bool changed = false;
  bool requested = false;

  if (c.Grid && t.On() && t.Dtcs() && (c.Action == CA_Space || c.Action == CA_Backspace)) {
    t.Flags ^= datChTone::kInverted;
    // The key is used up here, so that the choice list does not act on it as well.
    c.Action = 0;
    changed = true;
  }
  // A pick made from the FlexDtcs cell selects no tone: it shows the present tone as a DTCS code
  // and hands it over for text editing.
  if (c.Context && c.Context->Cell && c.Context->Cell->CellId == FlexDtcs &&
      c.InputKind == IK_Picked) {
    if (c.OnEditText) {
      ShowText(c, DtcsText(t));
      c.OnEditText(c, 0);
      requested = true;
    }
  } else {
    uint8_t r = CR_None;
    if (ChoiceCodecs::EditChoiceInt(c, choice, "GI_Sheet_Sel_Ctcss", r)) {
      MakeCtcss(t, choice);
      changed = true;
    }
    if (r != CR_None) {
      result = r;
      requested = true;
    }
  }
  // Replaces the list's text for kChoiceDtcs with the code itself, including a polarity just
  // switched.
  if (t.On() && t.Dtcs()) ShowText(c, DtcsText(t));

  if (!changed && !requested) {
    if (c.InputKind == IK_Typed) {
      changed = TakeTypedTone(t, c.InputText);
    } else if (c.Grid && IsPrintable(c.Action)) {
      RequestEditor(c, c.Action, result);
      requested = true;
    }
  }
  // A chosen "off" arrives as index 52 with the on flag set. Clearing both fields, with DtcsCode
  // already 0 from MakeCtcss, gives "off" a single form that SameTone can compare.
  if (changed && !t.Dtcs() && t.CtcssIndex == kChoiceOff) {
    t.Flags = 0;
    t.CtcssIndex = 0;
  }
  c.Cell->SetHAlign(cmcCellObj::AlignRight);
  // Comes after the "off" step, so that the transmit tone receives the final form.
  if (equal && changed) record.TxTone = record.RxTone;
  if (UnlistedCtcss(t)) c.Warning = true;
  // The arrow stands for a transmit tone equal to the receive tone. It is left out while an editor
  // is requested, because it would overwrite the text to be edited.
  if (!rx && !requested && t.On() && SameTone(record.RxTone, record.TxTone)) {
    ShowText(c, "<-");
    c.Cell->SetHAlign(cmcCellObj::AlignCentre);
  }
  return changed;
}
