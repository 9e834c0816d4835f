#pragma once
#include <cstdint>
#include <string>

class cmcCellCapsule;

// Where a user's action runs: a sheet in a window, or a page that no window
// shows (the table import, the command-line tool). The run itself is the same
// everywhere: cuiActionRun::Run.
class cuiActionPlace {
 public:
  virtual ~cuiActionPlace() = default;
  // The capsule for the place's current cell, before its input is set.
  virtual void Fill(cmcCellCapsule& capsule) = 0;
  // Hands the capsule to the cell handler; its result.
  virtual uint8_t Handle(cmcCellCapsule& capsule) = 0;
  // The handler asks for another cell to become the current one.
  virtual void GoTo(uint32_t category, int32_t cell_id, int32_t row) = 0;
  // After each call, with the handler's result (CR_EditText asks for the
  // in-place editor on the current cell).
  virtual void Handled(uint8_t result, const cmcCellCapsule& capsule) = 0;
  // Before the handler's repetition of an action runs.
  virtual void BeforeRepeat() = 0;
};

// Runs the user's action on the place's current cell and follows the cell
// handler's answer: go-to requests and repeated actions, until no repetition
// follows. The first call alone carries the context-menu pick and the typed
// text: a pick left in a repetition would be turned into its action again on
// the moved cell.
class cuiActionRun {
 public:
  // The first call's go-to request repeated the action on another cell: a
  // list cell of a row not in use hands it on to its first free row.
  struct Outcome {
    bool handed_on = false;
  };

  static Outcome Run(cuiActionPlace& place, int32_t action, int32_t pick, const std::string* text);
};
