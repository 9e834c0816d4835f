/*
 * Plays the part of a user typing on a page, without windows: it runs actions on cells and
 * supplies what an editor or popup would have returned. Run carries an action through the cell
 * handler; Open uses it to press a key and reports which window was asked for, and Give then hands
 * over the value. Popup requests come back to this object, which keeps the asking capsule in
 * opener_, so Give must follow its own Open before another popup is opened.
 */
#include "app/indCellTyping.h"

#include "cells/CellIds.h"
#include "cells/ChoiceCodecs.h"
#include "memmap/indEditedRadio.h"
#include "platform/Platform.h"
#include "ui/AnswerPopupOpener.h"
#include "ui/cuiSheetTable.h"

// For the object's lifetime, messages go to agreeing_ and popup requests to this object. Both
// settings are shared, so objects that overlap must end in the reverse order of their making, or
// the wrong services are put back.
indCellTyping::indCellTyping(indEditedRadio& radio, const cuiSheetTable& page)
    : page_(page),
      cells_(radio, host_),
      previous_messages_(Platform::Messages()),
      previous_popups_(cmcPopupService::Global()) {
  Platform::SetMessages(&agreeing_);
  cmcPopupService::SetGlobal(this);
}

indCellTyping::~indCellTyping() {
  cmcPopupService::SetGlobal(previous_popups_);
  Platform::SetMessages(&previous_messages_);
}

// A cell that is not on the page gets only its three identifying values and defaults for the rest.
cmcCellObj indCellTyping::PageCell(uint32_t category, int32_t cell_id, int32_t row) const {
  if (const auto pos = page_.Find(category, cell_id, row)) return page_.Cell(pos->col, pos->row);
  cmcCellObj cell;
  cell.Category = category;
  cell.CellId = cell_id;
  cell.Row = row;
  return cell;
}

cmcCellObj indCellTyping::Run(cmcCellObj cell, int32_t action, int32_t pick,
                              const std::string* text, uint8_t* result, std::string* editor_text) {
  for (bool first = true;; first = false) {
    acting_ = cell;
    cmcCellCapsule capsule;
    capsule.Owner = &grid_;
    capsule.Grid = &grid_;
    capsule.Cell = &acting_;
    // The pick and the text belong to the first pass; repeats start with 0 and no text.
    capsule.SetInput(action, first ? pick : 0, first ? text : nullptr);
    const uint8_t handled = cells_.HandleCell(capsule, true);
    if (result) *result = handled;
    if (editor_text) *editor_text = capsule.DisplayText;
    // Later passes act on the target cell, and the caller gets it back even if nothing repeats.
    if (capsule.GotoRequest)
      cell = PageCell(capsule.GotoCategory, static_cast<int32_t>(capsule.GotoCellId), capsule.GotoRow);
    if (capsule.RepeatAction == 0) return cell;
    action = static_cast<int32_t>(capsule.RepeatAction);
  }
}

void indCellTyping::Press(const cmcCellObj& cell, int32_t action, int32_t pick) {
  Run(cell, action, pick, nullptr, nullptr);
}

indCellTyping::Opened indCellTyping::Open(const cmcCellObj& cell, int32_t key) {
  // Without this, a popup from an earlier call could be taken for this one's.
  opened_.reset();
  uint8_t result = CR_None;
  Opened opened;
  opened.cell = Run(cell, key, 0, nullptr, &result, &opened.text);
  if (result == CR_EditText)
    opened.window = Opened::Window::Editor;
  else if (opened_)
    opened.window = *opened_;
  opened.key = opened_key_;
  return opened;
}

bool indCellTyping::Give(Opened& opened, const std::string& value) {
  switch (opened.window) {
    case Opened::Window::Editor:
      opened.cell = Run(opened.cell, 0, 0, &value, nullptr);
      return true;
    case Opened::Window::ChoiceList:
      for (const auto& [item, text] : ChoiceCodecs::ChoiceItems(opened.key.c_str(), Flex0)) {
        // The text must match exactly; the first match is answered, and without one no answer is
        // sent.
        if (text != value) continue;
        Answer(item, "");
        return true;
      }
      return false;
    case Opened::Window::TextPopup:
      Answer(std::nullopt, value);
      return true;
    default:
      return false;
  }
}

std::vector<std::string> indCellTyping::Choices(const Opened& opened) const {
  std::vector<std::string> texts;
  for (const auto& item : ChoiceCodecs::ChoiceItems(opened.key.c_str(), Flex0))
    texts.push_back(item.second);
  return texts;
}

// The popup's answer, as the popup window gives it: the opener's capsule with
// the picked item (a choice's value) or the typed text.
void indCellTyping::Answer(const std::optional<int32_t>& choice, const std::string& text) {
  AnswerPopupOpener(opener_, cells_, choice.value_or(0), text);
}

std::string indCellTyping::Shown(const cmcCellObj& cell) {
  cmcCellObj drawn = cell;
  cmcCellCapsule capsule;
  capsule.Cell = &drawn;
  capsule.Canvas = &canvas_;
  cells_.HandleCell(capsule, false);
  return canvas_.TakeText(capsule.DisplayText);
}

// No window appears; the request is only noted for Open and Give.
bool indCellTyping::OpenChoiceList(const cmcCellCapsule& opener, const std::string& key, int32_t,
                                   int32_t) {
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
  opener_.CopyFrom(opener);
  opened_ = Opened::Window::CharEditor;
  return true;
}
