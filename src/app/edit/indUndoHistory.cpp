/*
 * Keeps a row of whole snapshots and an index to the one now current. Undo and Redo just move the
 * index, Record cuts off what lies after it and appends, and Rebase overwrites the current
 * snapshot without making a step.
 */
#include "app/edit/indUndoHistory.h"

void indUndoHistory::Start(const cmcEeprom& image) {
  ++version_;
  states_.clear();
  states_.emplace_back();
  states_.front().image.Assign(image);
  at_ = 0;
}

const cmcEeprom& indUndoHistory::Current() const {
  static const cmcEeprom kNone;
  return states_.empty() ? kNone : states_[at_].image;
}

void indUndoHistory::Rebase(const cmcEeprom& image) {
  if (states_.empty())
    Start(image);
  else
    states_[at_].image.Assign(image);
}

bool indUndoHistory::Record(const cmcEeprom& image, Step step, bool join) {
  if (states_.empty()) {
    Start(image);
    return false;
  }
  if (image.Equals(states_[at_].image)) return false;
  ++version_;
  const bool last = at_ + 1 == states_.size();
  // At index 0 there is no step to join, and overwriting that state would lose the one to go back
  // to. A joined step keeps its first name and place.
  if (join && last && at_ > 0) {
    states_[at_].image.Assign(image);
    return true;
  }
  states_.resize(at_ + 1);
  states_.emplace_back();
  states_.back().image.Assign(image);
  states_.back().step = std::move(step);
  ++at_;
  // Since at_ counts the steps to undo, limit_ steps take limit_ + 1 states: with a limit of 3,
  // the fourth step drops the oldest state and at_ is 3 again.
  while (at_ > limit_) {
    states_.pop_front();
    --at_;
  }
  return true;
}

const indUndoHistory::Step* indUndoHistory::UndoStep() const {
  return at_ > 0 ? &states_[at_].step : nullptr;
}

const indUndoHistory::Step* indUndoHistory::RedoStep() const {
  return at_ + 1 < states_.size() ? &states_[at_ + 1].step : nullptr;
}

const cmcEeprom& indUndoHistory::Undo() {
  ++version_;
  if (at_ > 0) --at_;
  return Current();
}

const cmcEeprom& indUndoHistory::Redo() {
  ++version_;
  if (at_ + 1 < states_.size()) ++at_;
  return Current();
}
