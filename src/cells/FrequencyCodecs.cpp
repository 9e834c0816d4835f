#include "cells/FrequencyCodecs.h"

#include <cstdio>
#include <string>

#include "cells/CodecHelpers.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "platform/cmcCanvas.h"

namespace {
std::string FrequencyText(int32_t f) {
  char buf[24];
  // The last hertz digit is dropped, so 145012500 becomes 145.01250.
  std::snprintf(buf, sizeof buf, "%d.%05d", f / 1000000, f % 1000000 / 10);
  return buf;
}

// A typed frequency in megahertz, on a raster; -1 when it lies on none or
// the text holds no digit (it is no frequency, not 0 MHz).
int32_t TypedFrequency(const std::string& text) {
  if (text.find_first_of("0123456789") == std::string::npos) return -1;
  double v = ReadTypedReal(text, ".") * 1000000 + 0.5;
  if (v > FrequencyCodecs::kMaxFrequency + 0.5) v = FrequencyCodecs::kMaxFrequency + 0.5;
  return FrequencyCodecs::SnapToStep(static_cast<int32_t>(v));
}

void ShowCentred(cmcCellCapsule& c, const char* text) {
  ShowText(c, text);
  c.Cell->SetHAlign(cmcCellObj::AlignCentre);
}
}  // namespace

int FrequencyCodecs::StepKind(int32_t f) {
  return (f % 5000 == 0 ? 1 : 0) | (f % 6250 == 0 ? 2 : 0);
}

int32_t FrequencyCodecs::SnapToStep(int32_t f) {
  const int32_t base = f - f % 1000;
  // This completes a frequency typed without its last digits: 145006000 fits neither raster, but
  // 145006250 is a multiple of 6250. For 145001000 all four offsets fail.
  for (int32_t offset = 0; offset < 1000; offset += 250)
    if (StepKind(base + offset) != 0) return base + offset;
  return -1;
}

bool FrequencyCodecs::EditFrequency(cmcCellCapsule& c, datCh& record, bool rx, uint8_t& result) {
  int32_t f = rx ? record.RxFreq : record.TxFreq;
  bool inhibited = rx ? !record.Valid() : record.TxInhibit();
  // Equality is taken before anything is stored, since afterwards it could not tell whether TX was
  // following RX.
  const bool equal = record.RxFreq == record.TxFreq;
  bool changed = false;
  if (c.InputKind == IK_Typed) {
    const int32_t snapped = TypedFrequency(c.InputText);
    if (snapped != -1) {
      f = snapped;
      inhibited = false;
      changed = true;
    }
  }
  Clamp(0, kMaxFrequency, f);
  if (changed && rx && equal) record.TxFreq = f;

  c.Cell->SetHAlign(cmcCellObj::AlignRight);
  const std::string text = FrequencyText(f);
  if (inhibited)
    ShowCentred(c, "Inhibit");
  else
    ShowText(c, text);

  bool editor = false;
  if (c.Grid) {
    int32_t key = c.Action;
    if (key == CA_Space || key == CA_Backspace) {
      if (rx)
        key = CA_Edit;
      else
        inhibited = !inhibited;
      changed = true;
    }
    editor = true;
    if (key == '.') {
      ShowText(c, text);
      // For 145.01250 the selection starts at 4 and covers the 5 decimals.
      c.SelStart = static_cast<int32_t>(text.find('.')) + 1;
      c.SelLength = static_cast<int32_t>(text.size()) - c.SelStart;
    } else if (key == '=' && !rx) {
      ShowText(c, FrequencyText(record.RxFreq));
    } else if (IsDigitKey(key)) {
      RequestEditor(c, key, result);
    } else if (key == CA_Edit) {
      ShowText(c, record.Valid() ? text : std::string());
    } else {
      editor = false;
    }
    if (editor) result = CR_EditText;
  }

  if (rx) {
    record.RxFreq = f;
    // Validity can be gained here but not lost: a typed RX frequency makes an invalid record
    // valid.
    record.SetValid(record.Valid() || !inhibited);
  } else {
    record.TxFreq = f;
    record.SetTxInhibit(inhibited);
  }

  if (!record.Valid() && !editor)
    ShowText(c, "");
  else if (!rx && !inhibited && !editor && record.TxFreq == record.RxFreq)
    ShowCentred(c, "<-");
  else if (inhibited && !editor && c.Canvas)
    c.Canvas->SetFontColor(clRgbOlive);
  return changed;
}
