// The cell handler on arbitrary typed text, keys, context-menu entries and
// popup picks, on every selectable cell of every page of the tree, under
// both models, through the sheets' own actions. Nothing is fatal or crashes,
// and every handler call changes the edited image only inside the fields of
// its own cell, as the memory-map walk knows them (a whole-record operation on
// a list: inside its list); the template and the saved image never change.
// The consistency checks then run on what the inputs left, and normalising
// it a second time, as a second save would, changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "FuzzFindings.h"
#include "FuzzInitialImages.h"
#include "FuzzMessageBox.h"
#include "app/NormalizeImage.h"
#include "cells/CellNameTable.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"
#include "platform/Platform.h"
#include "platform/RecordingCanvas.h"
#include "support/MemoryMapFields.h"
#include "support/RecordingCellHost.h"
#include "support/StandInHandles.h"
#include "ui/cuiSheetActions.h"
#include "ui/cuiSheetCore.h"
#include "ui/cuiSheetView.h"

namespace {

using namespace memory_map_fields;

// A window that shows nothing.
class NoView : public cuiSheetView {
 public:
  datRect CellRect(cuiCellPos) const override { return {0, 0, 80, 16}; }
  void CloseEditor() override {}
  void ShowCurrent(cuiCellPos) override {}
  void OpenEditor(cuiCellPos, const std::string&, int32_t, int32_t) override {}
  void Repaint(const cmcCellCapsule&, uint8_t) override {}
  void PauseBeforeRepeat(int32_t) override {}
  void ClosePopup() override {}
};

const int32_t kKeys[] = {CA_Space,  CA_Backspace, CA_Edit,  CA_Click,   CA_Insert,
                         CA_Delete, CA_Copy,      CA_Paste, CA_CarryUp, CA_CarryDown};

bool IsRecordAction(int32_t action) {
  return action == CA_Insert || action == CA_Delete || action == CA_Copy || action == CA_Paste ||
         action == CA_CarryUp || action == CA_CarryDown;
}

std::string Hex(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}

std::string CellText(const cmcCellObj& cell) {
  const std::string category = cell.Category < kCategoryCount ? kCategoryNames[cell.Category] : "?";
  const std::string name = cell.CellId >= 0 && cell.CellId < kCellCount
                               ? kCellNames[cell.CellId]
                               : std::to_string(cell.CellId);
  return category + "." + name + "[" + std::to_string(cell.Row) + "]";
}

// The call as the capsule asks for it.
std::string Describe(const cmcCellCapsule& capsule) {
  return CellText(*capsule.Cell) + " action " + std::to_string(capsule.Action) + " pick " +
         std::to_string(capsule.PopupPick) + " input " + std::to_string(capsule.InputKind) + " '" +
         capsule.InputText + "'";
}

// The bits that a handler call on the cell may change: its own fields on its
// row and, for an operation on a whole record of a list, every field of the
// list. A field of one model only is not the cell's under the other.
BitMap CellBits(Models model, const cmcCellObj& cell, bool record) {
  BitMap allowed(cmcEeprom::kImageSize, 0);
  for (const Field& f : MemoryMap()) {
    if (f.owner < 0) continue;
    const bool own = f.owner == cell.CellId && (Has(f.models, model) || !f.modelOnly);
    const bool row_inside = !f.entry || (cell.Row >= 0 && cell.Row * f.entry < f.span.size);
    if (own && row_inside) {
      const BitMap bits = AllowedBits(f, cell.Row);
      for (size_t a = 0; a < bits.size(); ++a) allowed[a] |= bits[a];
    }
    if (record && cell.Category != CT_Null && f.category == cell.Category) {
      Add(allowed, f.span);
      if (f.countByte >= 0) Add(allowed, {f.countByte, 1});
      for (const Span& s : f.also) Add(allowed, s);
    }
  }
  return allowed;
}

// One selectable cell of a page.
struct PageCell {
  size_t page;
  cuiCellPos pos;
};

struct Fixture {
  Fixture() {
    FatalErrorsAreFindings();
    Platform::SetMessages(&boxes);
    table.SetFileName(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
    cmcGTex::SetGlobal(&table);
    const std::vector<std::string> names = PageNames();
    checks = WarningChecks();
    for (int m = 0; m < 2; ++m) {
      indEditedRadio& initial = initial_radios[m];
      initial.ModelIsCps = m == 0 ? 1 : 0;
      initial.ReferenceImage = InitialImage(initial.IsCps());
      initial.CurrentImage.Assign(initial.ReferenceImage);
      initial.SavedImage.Assign(initial.ReferenceImage);
      radio = initial;
      for (const std::string& name : names) AddPage(m, name);
    }
  }

  // The pages that the tree opens.
  std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    for (int32_t n = 0;; ++n) {
      std::string rest = table.GetText("GI_Tree_Main_Body", n);
      if (!rest.empty() && rest[0] == '#') break;
      cmcCellObj node;
      node.Parse(rest, nullptr, nullptr);
      if (node.CellId == CallSheet && !node.Param.empty()) names.push_back(node.Param);
    }
    return names;
  }

  // The consistency checks that the warning list runs.
  std::vector<cmcCellObj> WarningChecks() {
    std::vector<cmcCellObj> cells;
    for (int32_t n = 0;; ++n) {
      const std::string line = table.GetText("GI_WarningCheckList", n);
      if (!line.empty() && line[0] == '#') break;
      cells.emplace_back().Parse(line, nullptr, nullptr);
    }
    return cells;
  }

  void AddPage(int m, const std::string& name) {
    auto sheet = std::make_unique<cuiSheetCore>(
        table, [this](cmcCellCapsule& c, bool notify) { return Handle(c, notify); }, name, nullptr,
        0, 0);
    sheet->Show(canvas, 100);
    const cuiSheetModel& model = sheet->Model();
    for (int32_t r = 0; r < model.Rows(); ++r)
      for (int32_t c = 0; c < model.Columns(); ++c)
        if (model.Selectable(c, r) && !model.Cell(c, r).IsLabel())
          cells[m].push_back({pages[m].size(), {c, r}});
    pages[m].push_back(std::move(sheet));
    canvas.ClearCalls();
  }

  const BitMap& Allowed(const cmcCellObj& cell, bool record) {
    const Models model = radio.IsCps() ? kCps : kMpt;
    auto key = std::make_tuple(model, cell.Category, cell.CellId, cell.Row, record);
    auto found = allowed.find(key);
    if (found == allowed.end()) found = allowed.emplace(key, CellBits(model, cell, record)).first;
    return found->second;
  }

  // The cell handler of every page: the real one, with its changes checked.
  uint8_t Handle(cmcCellCapsule& capsule, bool notify) {
    const bool record = IsRecordAction(capsule.Action) || capsule.PopupPick != 0;
    const std::string what = Describe(capsule);
    std::array<uint8_t, cmcEeprom::kImageSize> old_bytes;
    std::memcpy(old_bytes.data(), radio.CurrentImage.Data(), old_bytes.size());
    const BitMap& may_change = Allowed(*capsule.Cell, record);
    const uint8_t result = indActiveCell(radio, host).HandleCell(capsule, notify);
    const uint8_t* new_bytes = radio.CurrentImage.Data();
    if (std::memcmp(old_bytes.data(), new_bytes, cmcEeprom::kImageSize) != 0) {
      for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a) {
        const uint8_t changed = old_bytes[a] ^ new_bytes[a];
        if (changed & ~may_change[a])
          Finding((radio.IsCps() ? "Cps " : "Mpt ") + what + " changed bits " + Hex(changed) +
                  " at " + Hex(a) + ", outside the cell's fields");
      }
    }
    const indEditedRadio& initial = initial_radios[radio.IsCps() ? 0 : 1];
    if (!radio.ReferenceImage.Equals(initial.ReferenceImage))
      Finding(what + " changed the template");
    if (!radio.SavedImage.Equals(initial.SavedImage)) Finding(what + " changed the saved image");
    return result;
  }

  FuzzMessageBox boxes;
  cmcGTex table;
  RecordingCanvas canvas;
  indEditedRadio initial_radios[2];
  indEditedRadio radio;
  RecordingCellHost host;
  std::vector<std::unique_ptr<cuiSheetCore>> pages[2];
  std::vector<PageCell> cells[2];
  std::vector<cmcCellObj> checks;
  std::map<std::tuple<Models, uint32_t, int32_t, int32_t, bool>, BitMap> allowed;
};

// The answer of a popup list: the item of the value was picked.
void AnswerPick(cuiSheetCore& sheet, cuiCellPos pos, int32_t value) {
  cmcCellObj item = cmcCellObj::For(CT_Null, Flex0, value);
  cmcCellCapsule picked;
  picked.Cell = &item;
  cmcCellCapsule answer;
  answer.Cell = &sheet.Model().Cell(pos.col, pos.row);
  answer.Grid = &sheet;
  answer.Context = &picked;
  answer.InputKind = IK_Picked;
  sheet.Handler()(answer, true);
}

// One input on a cell of a page; returns the page.
size_t Step(Fixture& fixture, FuzzedDataProvider& in, int m) {
  const std::vector<PageCell>& cells = fixture.cells[m];
  const PageCell& target = cells[in.ConsumeIntegralInRange<size_t>(0, cells.size() - 1)];
  cuiSheetCore& sheet = *fixture.pages[m][target.page];
  NoView view;
  StandInHandles grid;
  cuiSheetActions actions(sheet.Model(), sheet.Cursor(), sheet.Handler(), view,
                          {grid.Widget(), nullptr}, sheet.Opener());
  sheet.Cursor().SetCurrent(target.pos);
  switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0:
      actions.DoAction(target.pos, 0, 0, in.ConsumeRandomLengthString(64));
      break;
    case 1:
      actions.DoAction(target.pos, in.PickValueInArray(kKeys), 0);
      break;
    case 2:
      actions.DoAction(target.pos, in.ConsumeIntegralInRange(32, 126), 0);
      break;
    case 3:
      actions.DoAction(target.pos, 0,
                       in.ConsumeIntegralInRange<int32_t>(CL_PMenu_Edit, CL_PMenu_TxInh));
      break;
    case 4:
      AnswerPick(
          sheet, target.pos,
          in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 300) : in.ConsumeIntegral<int32_t>());
      break;
    default:
      actions.DoAction(target.pos, in.ConsumeIntegral<int32_t>(), 0);
      break;
  }
  return target.page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  FuzzedDataProvider in(data, size);
  const int m = in.ConsumeBool() ? 0 : 1;
  fixture.radio = fixture.initial_radios[m];
  fixture.host = RecordingCellHost();
  fixture.boxes.SetAnswerer([&in](MessageBox::Buttons buttons) {
    const bool yes = in.ConsumeBool();
    if (buttons == MessageBox::Buttons::YesNo || buttons == MessageBox::Buttons::YesNoCancel)
      return yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;
    return yes ? MessageBox::Answer::Ok : MessageBox::Answer::Cancel;
  });
  size_t page = 0;
  for (int steps = 0; steps < 24 && in.remaining_bytes() > 0; ++steps) page = Step(fixture, in, m);
  // The page last acted on, drawn whole on what the steps left.
  {
    cuiSheetCore& sheet = *fixture.pages[m][page];
    for (int32_t r = 0; r < sheet.Model().Rows(); ++r)
      for (int32_t c = 0; c < sheet.Model().Columns(); ++c)
        sheet.DrawCell(c, r, {0, 0, 80, 16}, fixture.canvas);
    fixture.canvas.ClearCalls();
  }
  // The warning check and the normalisation of a save, on what the steps left:
  // a second normalisation changes nothing.
  for (cmcCellObj& check : fixture.checks) {
    cmcCellCapsule capsule;
    capsule.Cell = &check;
    fixture.Handle(capsule, false);
  }
  NormalizeImage(fixture.radio);
  cmcEeprom normalised;
  normalised.Assign(fixture.radio.CurrentImage);
  NormalizeImage(fixture.radio);
  for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a)
    if (normalised.GetByte(a) != fixture.radio.CurrentImage.GetByte(a))
      Finding("a second normalisation changed byte " + Hex(a));
  fixture.boxes.SetAnswerer(nullptr);
  return 0;
}
