#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "cells/CellIds.h"
#include "image/cmcEeprom.h"

// The user's changes of the current image, kept as whole-image snapshots: the
// state the history started from and the image after each step since. Undo
// goes back one state and redo forward again; a new step drops the states that
// were undone. The oldest steps fall away beyond the limit.
class indUndoHistory {
 public:
  // Where a step happened: the page and the cell to show when it is undone or
  // redone. An empty sheet: the step concerns the whole image.
  struct Place {
    std::string sheet;
    uint32_t category = CT_None;
    int32_t cell = CL_None;
    int32_t row = 0;
  };
  struct Step {
    std::string name;  // as the Edit menu shows it
    Place place;
  };

  static constexpr size_t kStepLimit = 1000;

  explicit indUndoHistory(size_t limit = kStepLimit) : limit_(limit) {}

  // A fresh history, standing at image.
  void Start(const cmcEeprom& image);
  bool Started() const { return !states_.empty(); }
  // The state the history stands at; an empty image before Start.
  const cmcEeprom& Current() const;
  // The image changed without a step of the user's (a normalisation, a drawn
  // page that tidied its rows): the state it stands at becomes image.
  void Rebase(const cmcEeprom& image);
  // A step ended with image. Recorded, and true, when image differs from the
  // state the history stands at. With join (a held key's repetition), the
  // step becomes part of the last one, unless that one was undone.
  bool Record(const cmcEeprom& image, Step step, bool join = false);

  // The step that Undo takes back and the one Redo makes again; null for none.
  const Step* UndoStep() const;
  const Step* RedoStep() const;
  // One state back or forward; the image to show. Only when the step exists.
  const cmcEeprom& Undo();
  const cmcEeprom& Redo();
  // The number of steps that can be undone.
  size_t UndoCount() const { return at_; }
  // Changes whenever the steps to undo or redo change, so that a menu knows
  // when to show them again.
  uint64_t Version() const { return version_; }

 private:
  struct State {
    cmcEeprom image;
    Step step;  // the step that led here; none for the first state
  };

  size_t limit_;
  std::deque<State> states_;
  size_t at_ = 0;  // the state the history stands at
  uint64_t version_ = 0;
};
