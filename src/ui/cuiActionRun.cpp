/*
 * Gives each call of the handler a freshly filled capsule and loops until one comes back with
 * RepeatAction 0.
 */
#include "ui/cuiActionRun.h"

#include "cells/cmcCellCapsule.h"

cuiActionRun::Outcome cuiActionRun::Run(cuiActionPlace& place, int32_t action, int32_t pick,
                                        const std::string* text) {
  Outcome outcome;
  for (bool first = true;; first = false) {
    cmcCellCapsule capsule;
    place.Fill(capsule);
    capsule.SetInput(action, first ? pick : 0, first ? text : nullptr);
    // Taken before Handle, which may change the capsule it is given.
    const int32_t given = capsule.Action;
    const uint8_t result = place.Handle(capsule);
    if (capsule.GotoRequest) {
      // The move comes before Handled, so that an editor asked for with CR_EditText opens on the
      // new cell.
      place.GoTo(capsule.GotoCategory, static_cast<int32_t>(capsule.GotoCellId), capsule.GotoRow);
      if (first && capsule.RepeatAction != 0 && static_cast<int32_t>(capsule.RepeatAction) == given)
        outcome.handed_on = true;
    }
    place.Handled(result, capsule);
    if (capsule.RepeatAction == 0) return outcome;
    action = static_cast<int32_t>(capsule.RepeatAction);
    place.BeforeRepeat();
  }
}
