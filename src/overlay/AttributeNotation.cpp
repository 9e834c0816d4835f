/*
 * Turns names and comma-separated font specifications into colour values and font attributes.
 * ApplyFontSpec walks kFieldRules in step with the fields, so a rule's position in that table
 * decides which field it gets. The rules for names go through the public lookup functions, and
 * height and size share ApplyMeasure. A rule writes straight into the font and reports whether it
 * recognised its field, so a bad field neither stops the later ones nor undoes the earlier ones.
 */
#include "overlay/AttributeNotation.h"

#include <algorithm>
#include <limits>
#include <string>

#include "overlay/Blanks.h"
#include "overlay/DecimalText.h"
#include "overlay/TextPieces.h"
#include "overlay/cmcHash.h"

namespace {

// Plain colours hold red in the lowest byte and blue in the third, so clRed is 0x0000FF. Values
// from 0x80000000 up carry the index of a Windows system colour in the low byte: clBtnFace ends in
// 0x0F, which is COLOR_BTNFACE.
struct ColorName {
  const char* name;
  TColor value;
};

// "clHightlightText" is the notation's spelling.
constexpr ColorName kColorNames[] = {
    {"clAqua", 0xFFFF00},
    {"clBlack", 0x000000},
    {"clBlue", 0xFF0000},
    {"clDkGray", 0x808080},
    {"clFuchsia", 0xFF00FF},
    {"clGray", 0x808080},
    {"clGreen", 0x008000},
    {"clLime", 0x00FF00},
    {"clLtGray", 0xC0C0C0},
    {"clMaroon", 0x000080},
    {"clNavy", 0x800000},
    {"clOlive", 0x008080},
    {"clPurple", 0x800080},
    {"clRed", 0x0000FF},
    {"clSilver", 0xC0C0C0},
    {"clTeal", 0x808000},
    {"clWhite", 0xFFFFFF},
    {"clYellow", 0x00FFFF},
    {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},
    {"clInactiveBorder", 0x8000000B},
    {"clAppWorkSpace", 0x8000000C},
    {"clHighlight", 0x8000000D},
    {"clHightlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},
    {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},
    {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},
};

template <typename T>
struct NamedValue {
  const char* name;
  T value;
};

constexpr NamedValue<int32_t> kCharsetNames[] = {
    {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

constexpr NamedValue<uint8_t> kStyleNames[] = {
    {"fsBold", datFont::fsBold},
    {"fsItalic", datFont::fsItalic},
    {"fsUnderline", datFont::fsUnderline},
    {"fsStrikeOut", datFont::fsStrikeOut},
};

constexpr NamedValue<uint8_t> kPitchNames[] = {
    {"fpDefault", datFont::fpDefault},
    {"fpVariable", datFont::fpVariable},
    {"fpFixed", datFont::fpFixed},
};

// Built on the first call and shared afterwards. The cast to int32_t makes the system colours
// negative; ColorByName casts them back to TColor.
const cmcHash& ColorTable() {
  static const cmcHash table = [] {
    cmcHash t(101);
    for (const ColorName& c : kColorNames) t.Add(c.name, static_cast<int32_t>(c.value));
    return t;
  }();
  return table;
}

// Compares the whole text with each name in turn. The value is written only on a match, so a
// failed lookup leaves the caller's attribute as it was.
template <typename T, size_t N>
bool Lookup(const NamedValue<T> (&names)[N], std::string_view text, T& value) {
  for (const NamedValue<T>& n : names) {
    if (text == n.name) {
      value = n.value;
      return true;
    }
  }
  return false;
}

// The text without the blanks and tabs that follow it.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool ApplyCharset(std::string_view field, datFont& font) {
  return CharsetByName(WithoutTrailingBlanks(SkipBlanks(field)), font.charset);
}

// Only leading blanks are dropped, so blanks inside or after the face name stay part of it. A
// field of nothing but blanks is refused and keeps the old name.
bool ApplyFace(std::string_view field, datFont& font) {
  const std::string_view face = SkipBlanks(field);
  if (face.empty()) return false;
  font.name = std::string(face);
  return true;
}

// No blanks are removed here, unlike for the character set, so the field must be the bare colour
// name.
bool ApplyColor(std::string_view field, datFont& font) { return ColorByName(field, font.color); }

// A number, or '%' and a percentage of the current value; 0 leaves the value.
bool ApplyMeasure(std::string_view field, int32_t& value) {
  const std::string_view text = SkipBlanks(field);
  int64_t result;
  if (!text.empty() && text.front() == '%') {
    // The product is formed in 64 bits, as two 32-bit factors could overflow. The division cuts
    // toward zero: a height of -13 with %150 gives -1950 / 100 = -19.
    result = int64_t{value} * DecimalOf(text.substr(1)) / 100;
    // A percentage that comes to 0 is raised to 1, since 0 counts as no value below: 10 with %5
    // gives 50 / 100 = 0 and so 1.
    if (result == 0) result = 1;
  } else {
    result = DecimalOf(text);
  }
  // A plain field gets here with 0 when it has no digits or says 0; it then counts as not
  // recognised.
  if (result == 0) return false;
  // Only a percentage can leave the 32-bit range, because DecimalOf already stays within it.
  value = static_cast<int32_t>(std::clamp<int64_t>(result, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
  return true;
}

bool ApplyHeight(std::string_view field, datFont& font) { return ApplyMeasure(field, font.height); }
bool ApplySize(std::string_view field, datFont& font) { return ApplyMeasure(field, font.size); }

// The first recognised name replaces the font's styles; unknown names are skipped.
bool ApplyStyles(std::string_view field, datFont& font) {
  bool all_known = true;
  bool cleared = false;
  for (int i = 0;; ++i) {
    const std::optional<std::string> part = FieldOf(field, '+', i);
    if (!part) break;
    uint8_t style;
    if (!StyleByName(WithoutTrailingBlanks(SkipBlanks(*part)), style)) {
      all_known = false;
      continue;
    }
    // The old styles are dropped only once a known name turns up, so a field of unknown names
    // alone keeps them. A bold font given "fsItalic+x" becomes italic without bold, and the result
    // is still false because of the x.
    if (!cleared) font.styles = 0;
    cleared = true;
    font.styles = static_cast<uint8_t>(font.styles | style);
  }
  return all_known;
}

bool ApplyPitch(std::string_view field, datFont& font) {
  // Only trailing blanks are cut, so a blank before the name makes the pitch unknown.
  return PitchByName(WithoutTrailingBlanks(field), font.pitch);
}

using FieldRule = bool (*)(std::string_view, datFont&);
constexpr FieldRule kFieldRules[] = {ApplyCharset, ApplyFace,   ApplyColor, ApplyHeight,
                                     ApplySize,    ApplyStyles, ApplyPitch};

}  // namespace

bool ColorByName(std::string_view text, TColor& color) {
  const cmcHash::Node* node = ColorTable().Find(std::string(text));
  if (node == nullptr) return false;
  color = static_cast<TColor>(node->value);
  return true;
}

bool CharsetByName(std::string_view text, int32_t& charset) {
  return Lookup(kCharsetNames, text, charset);
}

bool StyleByName(std::string_view text, uint8_t& style) { return Lookup(kStyleNames, text, style); }

bool PitchByName(std::string_view text, uint8_t& pitch) { return Lookup(kPitchNames, text, pitch); }

bool ApplyFontSpec(std::string_view spec, datFont& font) {
  bool recognised = true;
  int n = 0;
  // The loop is bounded by the rules, so a field past the last rule is never looked at and does
  // not affect the result.
  for (FieldRule rule : kFieldRules) {
    const std::optional<std::string> field = FieldOf(spec, ',', n++);
    // A missing field ends the specification, while an empty one only skips its rule: ",,clRed"
    // passes over character set and face and sets the colour alone.
    if (!field) break;
    if (!field->empty() && !rule(*field, font)) recognised = false;
  }
  return recognised;
}

void AssignFont(datFont* destination, const datFont* source) {
  if (destination && source) *destination = *source;
}
