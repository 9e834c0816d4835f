#include "cells/cmcCellObj.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cells/CellIds.h"
#include "cells/CellNameTable.h"
#include "overlay/AttributeNotation.h"
#include "overlay/Blanks.h"
#include "overlay/DecimalText.h"
#include "overlay/TextPieces.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "overlay/cmcLoadCache.h"
#include "platform/FatalError.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr size_t kMaxLoopValueChars = 6;
constexpr size_t kLoopVariableLength = 4;  // "@chN"

// The index of the first target character (ASCII) that no backslash
// escapes, from index from on; npos when there is none. By bytes: no byte of
// a multi-byte character is ASCII, so the search stops only where a scan by
// characters would.
size_t FindUnescaped(std::string_view text, char target, size_t from = 0) {
  while (from < text.size()) {
    const size_t hit = text.find(target, from);
    const size_t escape = text.substr(0, hit).find('\\', from);
    if (escape == kNone) return hit;
    from = escape + 2;  // past the escaped character's first byte
  }
  return kNone;
}

// Before and After split at a found index: a|b gives a and b, while npos gives the whole text here
// and nothing from After.
std::string_view Before(std::string_view text, size_t end) {
  return end == kNone ? text : text.substr(0, end);
}

std::string_view After(std::string_view text, size_t end) {
  return end == kNone ? std::string_view() : text.substr(end + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool StartsWith(std::string_view text, char first) {
  return !text.empty() && text.front() == first;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The loop variable named at the start of text ("@chN", N one digit not
// followed by another); a use without loop variables or with a bad N is fatal.
int32_t& LoopVariable(int32_t* loop_vars, std::string_view text) {
  const bool valid = StartsWith(text, "@ch") && text.size() > 3 && IsDigit(text[3]) &&
                     (text.size() == 4 || !IsDigit(text[4]));
  // ConfigurationError must not return, since the next line uses the pointer and the digit. N can
  // be 0 to 9, so the caller's array needs ten entries.
  if (!valid || loop_vars == nullptr) ConfigurationError("Ch No. Error");
  return loop_vars[text[3] - '0'];
}

// The text after the first '=', or none.
std::optional<std::string_view> ValueOf(std::string_view item) {
  const size_t eq = item.find('=');
  if (eq == kNone) return std::nullopt;
  return item.substr(eq + 1);
}

// Every backslash removed, the character after it kept.
std::string WithoutEscapes(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '\\') ++i;
    if (i >= text.size()) break;
    const size_t next = NextChar(text, i);
    out.append(text.substr(i, next - i));
    i = next;
  }
  return out;
}

// The switch characters of an attribute string; '!' before one clears its bit.
struct Switch {
  char c;
  bool behaviour;  // a bit of the behaviour byte, else of the style byte
  uint8_t bit;
};
// A character found neither here nor in the alignment strings of ApplySwitch is ignored.
constexpr Switch kSwitches[] = {
    {'W', false, cmcCellObj::kFitWidth},  {'H', false, cmcCellObj::kFitHeight},
    {'+', false, cmcCellObj::kJoinLeft},  {'B', false, cmcCellObj::kUnderline},
    {'S', true, cmcCellObj::kSelectable}, {'T', true, cmcCellObj::kTail},
};

// What switches do to the style and behaviour bytes: each masked bit takes
// its value. A character that is no switch does nothing.
struct SwitchEffect {
  uint8_t style_mask = 0;
  uint8_t style_value = 0;
  uint8_t behaviour_mask = 0;
  uint8_t behaviour_value = 0;

  static uint8_t Masked(uint8_t byte, uint8_t mask, uint8_t value) {
    return static_cast<uint8_t>((byte & ~mask) | value);
  }

  // This effect followed by next, as one.
  void Then(const SwitchEffect& next) {
    style_value = Masked(style_value, next.style_mask, next.style_value);
    style_mask |= next.style_mask;
    behaviour_value = Masked(behaviour_value, next.behaviour_mask, next.behaviour_value);
    behaviour_mask |= next.behaviour_mask;
  }

  void ApplyTo(cmcCellObj& cell) const {
    cell.style = Masked(cell.style, style_mask, style_value);
    cell.behaviour = Masked(cell.behaviour, behaviour_mask, behaviour_value);
  }
};

SwitchEffect EffectOf(char c, bool on) {
  static constexpr std::string_view kHAlign = "<^>";
  static constexpr std::string_view kVAlign = "~-_";
  SwitchEffect effect;
  if (const size_t a = kHAlign.find(c); a != kNone) {
    effect.style_mask = cmcCellObj::kHAlignBits;
    effect.style_value = static_cast<uint8_t>(a);
    return effect;
  }
  if (const size_t a = kVAlign.find(c); a != kNone) {
    effect.style_mask = cmcCellObj::kVAlignBits;
    effect.style_value = static_cast<uint8_t>(a << cmcCellObj::kVAlignShift);
    return effect;
  }
  for (const Switch& s : kSwitches) {
    if (s.c != c) continue;
    const uint8_t value = on ? s.bit : 0;
    if (s.behaviour) {
      effect.behaviour_mask = s.bit;
      effect.behaviour_value = value;
    } else {
      effect.style_mask = s.bit;
      effect.style_value = value;
    }
    break;
  }
  return effect;
}

// Pieces of text joined in order: a view of the only piece, a copy only once
// a second piece comes. Not copied: the view may point at its own copy.
class JoinedText {
 public:
  JoinedText() = default;
  JoinedText(const JoinedText&) = delete;
  JoinedText& operator=(const JoinedText&) = delete;

  void Append(std::string_view piece) {
    if (piece.empty()) return;
    if (text_.empty()) {
      text_ = piece;
      return;
    }
    if (copy_.empty()) copy_.assign(text_);
    copy_.append(piece);
    text_ = copy_;
  }
  std::string_view Text() const { return text_; }

 private:
  std::string_view text_;
  std::string copy_;
};

// Goes through an attribute string in order: on_switch(c, on) for each
// switch character, on_item(text) for each item in parentheses.
template <typename OnSwitch, typename OnItem>
void ScanAttributes(std::string_view attributes, OnSwitch on_switch, OnItem on_item) {
  bool negate = false;
  for (size_t i = 0; i < attributes.size();) {
    const bool clear = negate;
    negate = false;
    const char c = attributes[i];
    if (c == '(') {
      const size_t end = FindUnescaped(attributes, ')', i + 1);
      on_item(attributes.substr(i + 1, end == kNone ? kNone : end - i - 1));
      i = end == kNone ? attributes.size() : end + 1;
      continue;
    }
    if (c == '\\' && i + 1 < attributes.size()) {
      i = NextChar(attributes, i + 1);
      continue;
    }
    if (c == '!')
      negate = true;
    else
      on_switch(c, !clear);
    i = NextChar(attributes, i);
  }
}

// A cell model's attribute string as the steps it takes, scanned once for
// each load of the overlay; every cell that names the model takes them again.
// The switches between two items are one step.
struct ModelSteps {
  struct Step {
    bool is_item;
    SwitchEffect switches;
    size_t from;  // an item's place in the text
    size_t length;
  };
  std::string text;
  std::vector<Step> steps;
};

ModelSteps ParseModel(cmcGTex& table, const std::string& name) {
  ModelSteps model;
  model.text = table.GetText("CellModel_" + name, 0);
  const std::string_view text = model.text;
  ScanAttributes(
      text,
      [&model](char c, bool on) {
        if (model.steps.empty() || model.steps.back().is_item)
          model.steps.push_back({false, {}, 0, 0});
        model.steps.back().switches.Then(EffectOf(c, on));
      },
      [&model, text](std::string_view item) {
        const auto from = static_cast<size_t>(item.data() - text.data());
        model.steps.push_back({true, {}, from, item.size()});
      });
  return model;
}

class DefinitionParser {
 public:
  explicit DefinitionParser(cmcCellObj& cell) : cell_(cell) {}

  void Apply(std::string_view definition) {
    JoinedText attributes;
    JoinedText caption;
    SplitBraces(definition, attributes, caption);
    ApplyAttributes(attributes.Text());
    cell_.Caption = CaptionOf(caption.Text());
  }

 private:
  // A brace is ASCII, so it is never a byte of a multi-byte character.
  static void SplitBraces(std::string_view definition, JoinedText& attributes,
                          JoinedText& caption) {
    bool inside = false;
    for (size_t i = 0; i < definition.size();) {
      if (definition[i] == '{' || definition[i] == '}') {
        inside = definition[i++] == '{';
        continue;
      }
      const size_t brace =
          std::min({definition.find('{', i), definition.find('}', i), definition.size()});
      (inside ? attributes : caption).Append(definition.substr(i, brace - i));
      i = brace;
    }
  }

  void ApplyAttributes(std::string_view attributes) {
    ScanAttributes(
        attributes, [this](char c, bool on) { ApplySwitch(c, on); },
        [this](std::string_view item) { ApplyItem(item); });
  }

  void ApplySwitch(char c, bool on) { EffectOf(c, on).ApplyTo(cell_); }

  // Every item kind but the named ones has its own first character.
  void ApplyItem(std::string_view item) {
    if (item.empty()) return;
    switch (item.front()) {
      case '$':
        return ApplyModel(item.substr(1));
      case '%':
        return ApplyReference(item.substr(1));
      case '@':
        if (StartsWith(item, "@ch")) ApplyLoopItem(item);
        return;
      default:
        return ApplyNamedItem(item);
    }
  }

  // The names differ in their first letter but for Font and Flag.
  void ApplyNamedItem(std::string_view item) {
    switch (item.front()) {
      case 'C':
        return ApplyColor(item);
      case 'F':
        if (StartsWith(item, "Font")) return ApplyFont(item);
        if (StartsWith(item, "Flag")) ApplyFlag(item);
        return;
      case 'I':
        return ApplyImageIndex(item);
      case 'P':
        return ApplyPopupMenu(item);
      default:
        return;
    }
  }

  void ApplyColor(std::string_view item) {
    if (!StartsWith(item, "Color")) return;
    if (const auto value = ValueOf(item)) ColorByName(*value, cell_.Color);
  }

  void ApplyImageIndex(std::string_view item) {
    if (!StartsWith(item, "ImageIndex")) return;
    if (const auto value = ValueOf(item))
      cell_.ImageIndex = static_cast<uint32_t>(DecimalOf(*value));
  }

  void ApplyPopupMenu(std::string_view item) {
    if (!StartsWith(item, "PopupMenu")) return;
    if (const auto value = ValueOf(item)) cell_.PopupMenu.assign(*value);
  }

  // A model may use other models, but never itself. The names are views into
  // texts that outlive the models' application.
  void ApplyModel(std::string_view name) {
    for (const ModelInUse* outer = models_; outer != nullptr; outer = outer->outer)
      if (outer->name == name)
        ConfigurationError("cell model '" + std::string(name) + "' refers to itself");
    const ModelInUse in_use{name, models_};
    models_ = &in_use;
    static cmcLoadCache<ModelSteps> parsed;
    const ModelSteps& model = parsed.Get(cmcGTex::Global(), name, ParseModel);
    const std::string_view text = model.text;
    for (const ModelSteps::Step& step : model.steps) {
      if (step.is_item)
        ApplyItem(text.substr(step.from, step.length));
      else
        step.switches.ApplyTo(cell_);
    }
    models_ = in_use.outer;
  }

  void ApplyFont(std::string_view item) {
    const auto spec = ValueOf(item);
    if (!spec) return;
    // The cell gets its own copy of the template's font, so the spec leaves the template
    // unchanged.
    if (!cell_.Font) {
      const cmcCellObj* templ = cell_.Template;
      cell_.Font = templ && templ->Font ? *templ->Font : datFont();
    }
    ApplyFontSpec(*spec, *cell_.Font);
  }

  // "FlagN=0" or "FlagN=1" with N from 0 to 3.
  void ApplyFlag(std::string_view item) {
    if (item.size() != 7 || item[4] < '0' || item[4] > '3' || item[5] != '=') return;
    if (item[6] != '0' && item[6] != '1') return;
    cell_.SetBehaviour(cmcCellObj::FlagBit(item[4] - '0'), item[6] == '1');
  }

  // "@chN++" or "@chN=number".
  void ApplyLoopItem(std::string_view item) {
    int32_t& variable = LoopVariable(cell_.LoopVars, item);
    const std::string_view rest = SkipBlanks(item.substr(kLoopVariableLength));
    if (StartsWith(rest, "++"))
      variable = static_cast<int32_t>(static_cast<uint32_t>(variable) + 1u);
    else if (StartsWith(rest, '='))
      variable = DecimalOf(SkipBlanks(rest.substr(1)));
  }

  // [category.]cell[[row]][:param]
  void ApplyReference(std::string_view reference) {
    const size_t dot = reference.find('.');
    if (dot != kNone && (dot == 0 || reference[dot - 1] != '\\')) {
      cell_.Category = CategoryNumber(reference.substr(0, dot));
      reference = reference.substr(dot + 1);
    }
    const std::string_view name = PrefixBefore(reference, "[:");
    cell_.CellId = CellNumber(name);
    std::string_view rest = reference.substr(name.size());
    if (StartsWith(rest, '[')) {
      const size_t close = rest.find(']');
      const std::string_view row = rest.substr(1, close == kNone ? kNone : close - 1);
      cell_.Row = StartsWith(row, '@') ? LoopVariable(cell_.LoopVars, row) : DecimalOf(row);
      rest = After(rest, close);
    }
    if (StartsWith(rest, ':')) cell_.Param = WithoutEscapes(rest.substr(1));
  }

  // Compared as unsigned, since the bytes of UTF-8 characters can be negative as char and would
  // then be trimmed.
  static bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

  std::string CaptionOf(std::string_view text) const {
    while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
    std::string out;
    for (size_t i = 0; i < text.size();) {
      if (text[i] != '\\') {  // up to the next backslash, which is ASCII
        const size_t backslash = std::min(text.find('\\', i), text.size());
        out.append(text.substr(i, backslash - i));
        i = backslash;
        continue;
      }
      if (i + 1 >= text.size()) break;  // a last backslash escapes nothing
      const char c = text[i + 1];
      if (c == 'n' || c == 'N') {
        out += '\n';
        i += 2;
      } else if (c == '_') {
        out += ' ';
        i += 2;
      } else if (c == '(') {
        i = AppendLoopValue(text, i + 2, out);
      } else {
        const size_t next = NextChar(text, i + 1);
        out.append(text.substr(i + 1, next - i - 1));
        i = next;
      }
    }
    return out;
  }

  // "@chN" or "@chN+k" up to the next ')' at index from; returns the index after it.
  size_t AppendLoopValue(std::string_view text, size_t from, std::string& out) const {
    const std::string_view reference = text.substr(from);
    const int32_t value = LoopVariable(cell_.LoopVars, reference);
    const size_t close = reference.find(')');
    std::string addend(Before(reference, close).substr(kLoopVariableLength));
    RemoveBlanks(addend);
    const int32_t added = StartsWith(addend, '+') ? DecimalOf(addend.substr(1)) : 0;
    const int64_t sum = int64_t{value} + added;
    out += std::to_string(sum).substr(0, kMaxLoopValueChars);
    return close == kNone ? text.size() : from + close + 1;
  }

  cmcCellObj& cell_;
  // A model being applied and the one it is applied from; on the stack, so
  // applying a model allocates nothing.
  struct ModelInUse {
    std::string_view name;
    const ModelInUse* outer;
  };
  const ModelInUse* models_ = nullptr;  // the innermost model being applied
};

}  // namespace

cmcCellObj::cmcCellObj() { Reset(); }

cmcCellObj cmcCellObj::For(uint32_t category, int32_t cell_id, int32_t row) {
  cmcCellObj cell;
  cell.Category = category;
  cell.CellId = cell_id;
  cell.Row = row;
  return cell;
}

// Font and PopupMenu stay unset even with a template; ApplyFont and GetPopupMenu look up the
// template's when they need them.
void cmcCellObj::Reset() {
  Param.clear();
  Caption.clear();
  Font.reset();
  PopupMenu.clear();
  CellId = CL_None;
  ImageIndex = 0;
  style = 0;
  behaviour = 0;
  Color = clSysWindow;
  if (Template == nullptr) return;
  Category = Template->Category;
  CellId = Template->CellId;
  Row = Template->Row;
  Param = Template->Param;
  ImageIndex = Template->ImageIndex;
  style = Template->style;
  behaviour = Template->behaviour;
  Color = Template->Color;
  Caption = Template->Caption;
}

std::string_view cmcCellObj::Parse(std::string_view text, int32_t* loop_vars,
                                   const cmcCellObj* templ, bool count_only) {
  const size_t bar = FindUnescaped(text, '|');
  Template = templ;
  Reset();
  if (!count_only) {
    LoopVars = loop_vars;
    DefinitionParser(*this).Apply(Before(text, bar));
    LoopVars = nullptr;
  }
  return After(text, bar);
}

// Goes up the chain of templates to the nearest menu; the result is empty when there is none.
std::string cmcCellObj::GetPopupMenu() const {
  if (!PopupMenu.empty()) return PopupMenu;
  return Template ? Template->GetPopupMenu() : std::string();
}
