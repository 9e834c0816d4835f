/*
 * Plays a user's key presses on cells without a window, acting as the place that cuiActionRun
 * works on and as the global popup service at once. A run starts at acting_, moves it when the
 * cell asks to go elsewhere, and leaves the last result and editor text in members; a popup opened
 * meanwhile is only noted, with a copy of its opener. Open gathers this into an Opened, Give
 * answers it, and Type does both and then draws the cell again to judge by its text. Later runs
 * overwrite this state, so an Opened is to be answered before the next key.
 */
#include "app/shown/indCellTyping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/exchange/cmcCsv.h"
#include "app/shown/indCellReference.h"
#include "app/shown/indShownValue.h"
#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "memmap/indEditedRadio.h"
#include "overlay/Blanks.h"
#include "overlay/EditDistance.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "platform/Platform.h"
#include "ui/AnswerPopupOpener.h"
#include "ui/OverlayOutline.h"
#include "ui/cuiSheetTable.h"

namespace {
// The reasons of "GI_AppMess_Table_Reason", by line.
enum Reason {
  kNoSuchChoice = 5,
  kNotTaken = 6,
  kRowUnused = 7,
  kNoTypedValue = 8,
};

// The entries of the cell's context menu.
std::vector<int32_t> MenuEntries(const cmcCellObj& cell) {
  std::vector<int32_t> entries;
  const std::string menu = cell.GetPopupMenu();
  // A cell without a context menu offers no entries, so EmptyRow leaves it alone.
  if (menu.empty()) return entries;
  cmcGTex& table = cmcGTex::Global();
  cmcCellObj basic;
  // This cell is handed to the Parse of each entry as its base, so it has to be read before the
  // loop.
  basic.Parse(table.GetText(menu + "_BasicCell", 0), nullptr, nullptr);
  for (const OutlineLine& line : ReadOutline(OverlayBodyLines(table, menu))) {
    cmcCellObj entry;
    entry.Parse(line.definition, nullptr, &basic);
    entries.push_back(entry.CellId);
  }
  return entries;
}

bool Offers(const std::vector<int32_t>& entries, int32_t entry) {
  for (int32_t e : entries)
    if (e == entry) return true;
  return false;
}
// The most presses of Space that cycle a cell through its values.
constexpr int kMostPresses = 16;

std::string Reason(int line, const std::vector<PlaceValue>& args) {
  return FillPlaces(cmcGTex::Global().GetText("GI_AppMess_Table_Reason", line), args);
}

std::string Trimmed(std::string text) {
  TrimBlanks(text);
  return text;
}

// A number written with a decimal comma, as spreadsheets write it where a
// semicolon separates the fields: the same with a point.
std::string WithDecimalPoint(const std::string& value) {
  const std::string trimmed = Trimmed(value);
  const size_t comma = trimmed.find(',');
  // Exactly one comma qualifies: "1,5" goes on to become "1.5", while "1,234,5" comes back as it
  // was given, outer blanks included.
  if (comma == std::string::npos || trimmed.find(',', comma + 1) != std::string::npos) return value;
  std::string dotted = trimmed;
  dotted[comma] = '.';
  // The first point must be the one just written. In "1.234,5" an earlier point is found at 1 and
  // not at 5, so the value stays as it is.
  return dotted.find('.') == comma && cmcCsv::IsNumber(dotted) ? dotted : value;
}

// How far the choice lies from the value: numbers by their difference, the
// rest by their spelling; numbers come before texts.
double Distance(const std::string& choice, const std::string& value) {
  const std::string a = Trimmed(choice);
  const std::string b = Trimmed(WithDecimalPoint(value));
  if (cmcCsv::IsNumber(a) && cmcCsv::IsNumber(b))
    return std::fabs(std::strtod(a.c_str(), nullptr) - std::strtod(b.c_str(), nullptr));
  // The large offset ranks texts behind numbers: for "12,5" the choice "25" lies 12.5 away, but
  // "Off" lies 1e12 plus its edit distance away.
  return 1e12 + static_cast<double>(EditDistance(a, b));
}

// A text as values are compared: without blanks at the ends and in lower
// case, and its number when it is one.
struct ComparedValue {
  std::string text;
  std::optional<double> number;

  explicit ComparedValue(const std::string& value) : text(LowerCased(Trimmed(value))) {
    if (cmcCsv::IsNumber(text)) number = std::strtod(text.c_str(), nullptr);
  }
  bool Same(const ComparedValue& other) const {
    // Either match is enough: "2.50" and "2.5" differ as texts but are the same number. A value
    // that is no number can only match by its text.
    return text == other.text || (number && other.number && *number == *other.number);
  }
};

// Compares what identifies a cell and not its overlay attributes, so a bare cell equals the page's
// cell at the same place.
bool SamePlace(const cmcCellObj& a, const cmcCellObj& b) {
  return a.Category == b.Category && a.CellId == b.CellId && a.Row == b.Row;
}
}  // namespace

// The current message box and popup service are taken in the initialisers, before Install replaces
// them, so that the destructor can put them back.
indCellTyping::indCellTyping(indEditedRadio& radio, const cuiSheetTable& page)
    : cells_(radio, host_),
      page_(&page),
      previous_messages_(Platform::Messages()),
      previous_popups_(cmcPopupService::Global()) {
  Install(&agreeing_);
}

// With page_ null, PageCell gives bare cells and NameOf gives overlay names instead of column
// headings.
indCellTyping::indCellTyping(indActiveCell cells)
    : cells_(cells),
      page_(nullptr),
      previous_messages_(Platform::Messages()),
      previous_popups_(cmcPopupService::Global()) {
  Install(nullptr);
}

void indCellTyping::Install(MessageBox* answers) {
  // The popup service is replaced in both cases but the message box only when one is given; the
  // flag keeps the destructor from restoring what was not replaced.
  answers_installed_ = answers != nullptr;
  if (answers) Platform::SetMessages(answers);
  cmcPopupService::SetGlobal(this);
}

// Restoring happens before the members are destroyed, so agreeing_ is no longer installed when it
// goes. Objects whose lives overlap must end in reverse order of their creation, since each puts
// back what it found.
indCellTyping::~indCellTyping() {
  cmcPopupService::SetGlobal(previous_popups_);
  if (answers_installed_) Platform::SetMessages(&previous_messages_);
}

bool indCellTyping::SameValue(const std::string& shown, const std::string& value) {
  return ComparedValue(shown).Same(ComparedValue(value));
}

bool indCellTyping::Matches(const std::string& shown, const std::string& value) {
  // A cell showing "145.5" matches "145,5" only through the second test; the first lets a shown
  // text with a comma of its own match as written.
  return SameValue(shown, value) || SameValue(shown, WithDecimalPoint(value));
}

cmcCellObj indCellTyping::PageCell(uint32_t category, int32_t cell_id, int32_t row) const {
  if (page_)
    if (const auto pos = page_->Find(category, cell_id, row))
      return page_->Cell(pos->col, pos->row);
  // This also serves a page that does not hold the cell.
  return cmcCellObj::For(category, cell_id, row);
}

void indCellTyping::Fill(cmcCellCapsule& capsule) {
  capsule.Grid = &grid_;
  // The capsule points to the member and not to a local copy, because the opener kept from a popup
  // is still used after the run has ended.
  capsule.Cell = &acting_;
}

uint8_t indCellTyping::Handle(cmcCellCapsule& capsule) {
  // While TakesInput asks, a run that has left the asked cell gets CR_None here without the other
  // cell being called.
  if (asked_ && !SamePlace(acting_, *asked_)) return CR_None;
  return cells_.HandleCell(capsule, true);
}

void indCellTyping::GoTo(uint32_t category, int32_t cell_id, int32_t row) {
  // acting_ is replaced in place, so a capsule already filled sees the new cell through its
  // pointer.
  acting_ = PageCell(category, cell_id, row);
}

void indCellTyping::Handled(uint8_t result, const cmcCellCapsule& capsule) {
  result_ = result;
  editor_text_ = capsule.DisplayText;
}

cuiActionRun::Outcome indCellTyping::Run(const cmcCellObj& cell, int32_t action, int32_t pick,
                                         const std::string* text) {
  acting_ = cell;
  // Without this, a run that reports nothing would leave an earlier CR_EditText behind, and Open
  // would take it for an editor.
  result_ = CR_None;
  return cuiActionRun::Run(*this, action, pick, text);
}

void indCellTyping::Press(const cmcCellObj& cell, int32_t action, int32_t pick) {
  Run(cell, action, pick, nullptr);
}

std::optional<indCellTyping::Refusal> indCellTyping::Act(cmcCellObj& cell, int32_t action,
                                                         int32_t pick) {
  // The run's last cell overwrites cell below, but a refusal needs both: it shows the text of the
  // pressed cell and names the one that got the action.
  const cmcCellObj pressed = cell;
  const bool handed_on = Run(cell, action, pick, nullptr).handed_on;
  cell = acting_;
  if (handed_on) return Refused(pressed, Reason(kRowUnused, {NameOf(acting_)}));
  return std::nullopt;
}

indCellTyping::Opened indCellTyping::Open(const cmcCellObj& cell, int32_t key) {
  // Only the popup callbacks set opened_, so whatever it holds after the run was opened by this
  // key. An editor is known by the result instead and goes before a noted popup; with neither, the
  // window stays Nothing.
  opened_.reset();
  Opened opened;
  Run(cell, key, 0, nullptr);
  opened.cell = acting_;
  opened.text = editor_text_;
  if (result_ == CR_EditText)
    opened.window = Opened::Window::Editor;
  else if (opened_)
    opened.window = *opened_;
  // The key has a meaning only for a ChoiceList, as the other openers leave opened_key_ untouched.
  opened.key = opened_key_;
  return opened;
}

void indCellTyping::EmptyRow(const cmcCellObj& cell) {
  const std::vector<int32_t> entries = MenuEntries(cell);
  // Clear is picked as a menu entry without a key, whereas Delete is only looked up in the menu
  // and then pressed as a key.
  if (Offers(entries, CL_PMenu_Clear))
    Press(cell, 0, CL_PMenu_Clear);
  else if (Offers(entries, CL_PMenu_Delete))
    Press(cell, CA_Delete);
}

// Once the key is handed on, the answer is known: following it further would
// walk a row far below a list's first free row up to that row, one call a row.
bool indCellTyping::TakesInput(const cmcCellObj& cell) {
  asked_ = &cell;
  const Opened opened = Enter(cell);
  // The pointer refers to the caller's cell and must not outlast this call; left set, it would
  // also stop later runs from moving on.
  asked_ = nullptr;
  return opened.window != Opened::Window::Nothing || !SamePlace(opened.cell, cell);
}

bool indCellTyping::Give(Opened& opened, const std::string& value) {
  switch (opened.window) {
    case Opened::Window::Editor:
      // A text with action 0 is typed input and not a key. The cell may move while it takes the
      // text, so the place is read from acting_ afterwards.
      Run(opened.cell, 0, 0, &value);
      opened.cell = acting_;
      return true;
    case Opened::Window::ChoiceList:
      // The comparison is exact, so the value has to be spelled as the list spells it, which is
      // how Choose returns it. The answer carries the item and no text, while a text popup gets
      // item 0 and the text.
      for (const auto& [item, text] : ChoiceCodecs::ChoiceItems(opened.key.c_str(), Flex0)) {
        if (text != value) continue;
        AnswerPopupOpener(opener_, cells_, item, "");
        return true;
      }
      return false;
    case Opened::Window::TextPopup:
      AnswerPopupOpener(opener_, cells_, 0, value);
      return true;
    default:
      return false;
  }
}

std::optional<std::string> indCellTyping::Choose(const Opened& opened, const std::string& value,
                                                 std::string* refusal) const {
  const auto items = ChoiceCodecs::ChoiceItems(opened.key.c_str(), Flex0);
  std::vector<ComparedValue> choices;
  choices.reserve(items.size());
  for (const auto& item : items) choices.emplace_back(item.second);
  // All choices are tried against the value as written before the decimal comma is read as a
  // point, so for "12,5" a choice spelled "12,5" goes before "12.5".
  for (const std::string& written : {value, WithDecimalPoint(value)}) {
    const ComparedValue typed(written);
    for (size_t i = 0; i < items.size(); ++i)
      if (choices[i].Same(typed)) return items[i].second;
  }
  if (!refusal) return std::nullopt;
  std::string listed;
  std::string closest;
  double nearest = 0;
  for (const auto& item : items) {
    listed += (listed.empty() ? "" : ", ") + item.second;
    const double distance = Distance(item.second, value);
    // The strict comparison keeps the first of equally near choices, and the empty closest lets
    // the first one in whatever its distance.
    if (closest.empty() || distance < nearest) {
      closest = item.second;
      nearest = distance;
    }
  }
  *refusal = Reason(kNoSuchChoice, {indShownValue::Excerpt(value), listed, closest});
  return std::nullopt;
}

std::optional<indCellTyping::Refusal> indCellTyping::Type(const cmcCellObj& cell,
                                                          const std::string& value,
                                                          cmcCellObj& landed, Reasons reasons) {
  landed = cell;
  Opened opened = Enter(cell);
  // Typing on would fill the other row that Enter was handed to, so the value is refused before
  // anything is given.
  if (!SamePlace(opened.cell, cell))
    return Refuse(cell, reasons, [&] { return Reason(kRowUnused, {NameOf(opened.cell)}); });
  using Window = Opened::Window;
  if (opened.window == Window::Nothing || opened.window == Window::CharEditor)
    return Refuse(cell, reasons, [&] { return Reason(kNoTypedValue, {Shown(cell)}); });
  std::string given = value;
  if (opened.window == Window::ChoiceList) {
    std::string refusal;
    const std::optional<std::string> chosen =
        Choose(opened, value, reasons == Reasons::Given ? &refusal : nullptr);
    if (!chosen) return Refuse(cell, reasons, [&] { return refusal; });
    // The list's own spelling replaces the value: " off" becomes "Off", which the exact comparison
    // in Give then finds.
    given = *chosen;
  }
  Give(opened, given);
  // After an editor the run may have ended on another cell, so from here on the value is looked
  // for there.
  landed = opened.cell;
  // What the typing left, before the other ways try the cell's values.
  const std::string shown = Shown(landed);
  // TypeOtherwise presses further keys that can change the cell, so it is tried only when the
  // typed value does not show.
  if (Matches(shown, value) || TypeOtherwise(landed, value)) return std::nullopt;
  Refusal refused;
  if (reasons == Reasons::Skipped) return refused;
  refused.shown = shown;
  refused.reason = Reason(kNotTaken, {indShownValue::Excerpt(value), shown});
  return refused;
}

// The reason comes as a callable so that a caller who skips reasons pays neither for the text nor
// for drawing the cell in Refused.
template <typename Why>
std::optional<indCellTyping::Refusal> indCellTyping::Refuse(const cmcCellObj& cell, Reasons reasons,
                                                            Why why) {
  if (reasons == Reasons::Skipped) return Refusal();
  return Refused(cell, why());
}

// The value as the user gets a cell to show it when typing it fails: a
// number with a decimal comma typed with a point, the editor's own proposal
// after '=' (the same as the cell beside it), or Space pressed until the
// cell shows it.
bool indCellTyping::TypeOtherwise(const cmcCellObj& cell, const std::string& value) {
  const std::string dotted = WithDecimalPoint(value);
  if (dotted != value) {
    // The first editor has been answered already, so Enter is pressed anew. The place is checked
    // again to keep the value out of another row.
    Opened opened = Enter(cell);
    if (opened.window == Opened::Window::Editor && SamePlace(opened.cell, cell)) {
      Give(opened, dotted);
      if (SameValue(Shown(cell), dotted)) return true;
    }
  }
  Opened proposal = Open(cell, '=');
  // The proposal is given back unaltered and counts only if the cell then shows the wanted value.
  if (proposal.window == Opened::Window::Editor && SamePlace(proposal.cell, cell)) {
    Give(proposal, proposal.text);
    if (Matches(Shown(cell), value)) return true;
  }
  // The text before the first press marks a full cycle: from Off over Low and High, the third
  // press shows Off again and ends the search. A cell that ignores Space ends it after one press,
  // and kMostPresses bounds a cycle that does not return to its start.
  const std::string first = Shown(cell);
  for (int n = 0; n < kMostPresses; ++n) {
    Press(cell, CA_Space);
    const std::string shown = Shown(cell);
    if (Matches(shown, value)) return true;
    if (shown == first) return false;
  }
  return false;
}

std::string indCellTyping::NameOf(const cmcCellObj& cell) const {
  if (page_)
    if (const auto pos = page_->Find(cell.Category, cell.CellId, cell.Row))
      return page_->HeadingLine(pos->col);
  return indCellReference::Name(cell.Category, cell.CellId, cell.Row);
}

indCellTyping::Refusal indCellTyping::Refused(const cmcCellObj& cell, std::string why) {
  Refusal refusal;
  refusal.shown = Shown(cell);
  // The same text serves both fields, and the copy has to come before the move that empties why of
  // its value.
  refusal.reason = why;
  refusal.why = std::move(why);
  return refusal;
}

std::string indCellTyping::Shown(const cmcCellObj& cell) {
  // A copy is drawn so that the caller's cell stays as it is. The false below asks for drawing,
  // where Handle passes true for a key.
  cmcCellObj drawn = cell;
  cmcCellCapsule capsule;
  capsule.Cell = &drawn;
  capsule.Canvas = &canvas_;
  cells_.HandleCell(capsule, false);
  return canvas_.TakeText(capsule.DisplayText);
}

bool indCellTyping::OpenChoiceList(const cmcCellCapsule& opener, const std::string& key, int32_t,
                                   int32_t) {
  // The opener is copied because Give answers it only after this call has returned.
  opener_.CopyFrom(opener);
  opened_ = Opened::Window::ChoiceList;
  opened_key_ = key;
  return true;
}

bool indCellTyping::OpenTextPopup(const cmcCellCapsule& opener, const std::vector<uint8_t>&, bool,
                                  int32_t, const uint8_t*) {
  opener_.CopyFrom(opener);
  opened_ = Opened::Window::TextPopup;
  return true;
}

bool indCellTyping::OpenCharEditor(const cmcCellCapsule& opener, int32_t, int32_t, int32_t,
                                   const std::vector<uint8_t>&) {
  // Type refuses this window before Give, which has no answer for it.
  opener_.CopyFrom(opener);
  opened_ = Opened::Window::CharEditor;
  return true;
}
