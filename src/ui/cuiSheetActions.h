#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ui/cuiCellHandler.h"
#include "ui/cuiCellPos.h"

class cmcCellCapsule;
class cuiSheetCursor;
class cuiSheetModel;
class cuiSheetView;

// Runs the user's actions on the cells of a sheet through the cell handler
// and follows the handler's answer: go-to requests, the in-place editor,
// repeated actions and, in a popup list, the answer to the opener.
class cuiSheetActions {
 public:
  struct Handles {
    const void* grid = nullptr;    // Owner and Grid of the capsules
    const void* images = nullptr;  // the image list handed on to popups
  };

  static constexpr int32_t kFirstRepeatDelay = 30;  // ms
  static constexpr int32_t kRepeatDelayStep = 6;

  // opener may be null (a sheet that no cell opened).
  cuiSheetActions(cuiSheetModel& model, cuiSheetCursor& cursor, const cuiCellHandler& handler,
                  cuiSheetView& view, Handles handles, cmcCellCapsule* opener);

  // text: what was typed in the in-place editor, if anything.
  void DoAction(cuiCellPos cell, int32_t action, int32_t pick,
                std::optional<std::string> text = std::nullopt);
  // A codec asks for the in-place editor on the current cell.
  void OnEditText(cmcCellCapsule& capsule, int flag);

 private:
  void Fill(cmcCellCapsule& capsule, cuiCellPos cell);
  void AnswerOpener(cmcCellCapsule& picked);
  // One call of the handler; false when no repetition follows.
  bool RunOnce(cuiCellPos& cell, int32_t& action, int32_t pick, std::optional<std::string>& text);

  cuiSheetModel& model_;
  cuiSheetCursor& cursor_;
  const cuiCellHandler& handler_;
  cuiSheetView& view_;
  Handles handles_;
  cmcCellCapsule* opener_;
};
