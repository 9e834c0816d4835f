#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "ui/cuiActionRun.h"
#include "ui/cuiCellHandler.h"
#include "ui/cuiCellPos.h"

class QWidget;
class QtImageList;
class cmcCellCapsule;
class cuiSheetCursor;
class cuiSheetModel;
class cuiSheetView;

// Runs the user's actions on the cells of a sheet through the cell handler
// (cuiActionRun) and follows the handler's answer on the sheet: the cursor
// follows go-to requests, the in-place editor opens, repetitions slow down
// and, in a popup list, the pick answers the opener.
class cuiSheetActions : private cuiActionPlace {
 public:
  struct Handles {
    QWidget* grid = nullptr;              // Owner and Grid of the capsules
    const QtImageList* images = nullptr;  // the image list handed on to popups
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
  // What the cell shows now (an evaluation without notification).
  std::string ShownText(cuiCellPos cell);
  // The same apart from blanks at the ends and letter case.
  static bool SameText(const std::string& typed, const std::string& shown);

 private:
  void Fill(cmcCellCapsule& capsule) override;
  uint8_t Handle(cmcCellCapsule& capsule) override { return handler_(capsule, true); }
  void GoTo(uint32_t category, int32_t cell_id, int32_t row) override;
  void Handled(uint8_t result, const cmcCellCapsule& capsule) override;
  void BeforeRepeat() override;
  void AnswerOpener(cmcCellCapsule& picked);

  cuiSheetModel& model_;
  cuiSheetCursor& cursor_;
  const cuiCellHandler& handler_;
  cuiSheetView& view_;
  Handles handles_;
  cmcCellCapsule* opener_;
  cuiCellPos cell_;  // where the running action is
  int32_t delay_ = kFirstRepeatDelay;
};
