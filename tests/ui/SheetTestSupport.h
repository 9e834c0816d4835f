#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cells/cmcCellCapsule.h"
#include "platform/RecordingCanvas.h"
#include "support/TestPlatform.h"
#include "ui/cuiSheetCore.h"

inline void PrintTo(const cuiCellPos& cell, std::ostream* os) {
  *os << "(" << cell.col << ", " << cell.row << ")";
}

// The overlay of one sheet named "S": its style line, basic cell and body lines.
inline std::string SheetOverlay(const std::string& style, const std::string& basic,
                                const std::vector<std::string>& body) {
  std::string text = "#S_Style\n" + style + "\n#S_BasicCell\n" + basic + "\n#S_Cells\n";
  for (const std::string& line : body) text += line + "\n";
  return text + "#End_Of_Ovl\n";
}

// What the scripted cell handler answers for one cell id.
struct ScriptedAnswer {
  std::string text;
  bool warning = false;
  uint8_t mark_place = MP_Auto;
};

// A test on a sheet built from a small overlay, measured on a recording
// canvas, whose cells are answered by a scripted handler.
class SheetTest : public PlatformTest {
 protected:
  // Creates the sheet "S" on the overlay; Show() builds it.
  cuiSheetCore& Make(const std::string& style, const std::string& basic,
                     const std::vector<std::string>& body, int32_t initial_cell_id = 0,
                     int32_t initial_row = 0, const cmcCellCapsule* opener = nullptr) {
    UseOverlay(SheetOverlay(style, basic, body));
    sheet = std::make_unique<cuiSheetCore>(
        cmcGTex::Global(), [this](cmcCellCapsule& c, bool notify) { return Handle(c, notify); },
        "S", opener, initial_cell_id, initial_row, images);
    return *sheet;
  }
  cuiSheetCore& Build(const std::string& style, const std::string& basic,
                      const std::vector<std::string>& body) {
    Make(style, basic, body);
    shown = sheet->Show(canvas, 100);
    return *sheet;
  }

  uint8_t Handle(cmcCellCapsule& capsule, bool notify) {
    calls.push_back(capsule);
    notifies.push_back(notify);
    auto found = answers.find(capsule.Cell ? capsule.Cell->CellId : -1);
    if (found != answers.end()) {
      capsule.DisplayText = found->second.text;
      capsule.Warning = found->second.warning;
      capsule.MarkPlace = found->second.mark_place;
    }
    return script ? script(capsule) : CR_None;
  }

  cuiCellPos Current() const { return sheet->Cursor().Current(); }

  std::optional<cuiImageList> images = cuiImageList{16, 12};
  RecordingCanvas canvas;
  std::unique_ptr<cuiSheetCore> sheet;
  cuiSheetCore::Shown shown;
  std::map<int32_t, ScriptedAnswer> answers;
  std::function<uint8_t(cmcCellCapsule&)> script;  // runs after the answers
  std::vector<cmcCellCapsule> calls;
  std::vector<bool> notifies;
};
