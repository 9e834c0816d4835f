#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/edit/indUndoHistory.h"

class cmcCellCapsule;
class indMain;

// Cuts the user's changes of the current image into the steps of the undo
// history. A step begins with the first cell call that carries the user's
// action or input and ends with the call after which no repetition follows;
// its name and place are those of the cell the user acted on. Changes between
// steps (a page that tidied its rows while drawn, a normalisation on saving)
// are not steps of their own: the history takes them over as they are.
class indUserSteps {
 public:
  // Steps that change the image as a whole, named by the texts of
  // "GI_AppInd_UndoStep" from line 8 on.
  enum class WholeStep { ImportPage = 8, PasteTable = 9, CloneRead = 10 };

  indUserSteps(indMain& main, indUndoHistory& history) : main_(main), history_(history) {}

  // Off, nothing is recorded and no step is named: for a program that keeps
  // no history, such as the command-line tool. On from the start.
  void SetRecording(bool on) { recording_ = on; }

  void ActionStarts(const cmcCellCapsule& capsule);
  void ActionEnded(const cmcCellCapsule& capsule);
  // Whether the step that begins next comes from a held key's repetition,
  // and so joins the last step. The window says so for each key and mouse
  // button the user presses.
  void JoinNextStep(bool join = true) { join_next_ = join; }
  // Before a change of the whole image that is no cell call: the image as it
  // stands is the state the step starts from.
  void BeginWholeStep();
  // Records the change of the current image since the last step as one step;
  // page is the text of the page it concerns, place where to show it.
  void RecordWholeStep(WholeStep kind, const std::string& page = std::string(),
                       const indUndoHistory::Place& place = {});

  // What the step's name starts with: a value typed or chosen, or a row operation.
  enum class Kind { Value, Delete, Insert, CarryUp, CarryDown, Paste, Clear, TxInhibit };
  static Kind KindOf(int32_t action, int32_t pick);

 private:
  struct Begun {
    uint32_t category;
    int32_t cell;
    int32_t row;
    Kind kind;
    bool join;
  };

  indUndoHistory::Step StepOf(const Begun& begun) const;

  indMain& main_;
  indUndoHistory& history_;
  std::optional<Begun> begun_;
  bool join_next_ = false;
  bool recording_ = true;
};
