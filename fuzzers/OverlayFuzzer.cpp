// The overlay text table, the attribute notation and the sheet builder on
// arbitrary overlay text. An inconsistent overlay is an expected outcome:
// its configuration error is reported and leaves the operation. Any other
// fatal error, crash, hang, sanitizer report or run-away memory is a
// finding, and so is a drawn sheet that changes the image.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzFindings.h"
#include "FuzzInitialImages.h"
#include "FuzzMessageBox.h"
#include "FuzzScratch.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "overlay/AttributeNotation.h"
#include "overlay/cmcGTex.h"
#include "platform/Platform.h"
#include "platform/RecordingCanvas.h"
#include "support/RecordingCellHost.h"
#include "ui/cuiSheetCore.h"
#include "ui/cuiSheetStyle.h"

namespace {

// How much of one input is looked at, so that one run stays short.
constexpr size_t kMaxSections = 64;
constexpr size_t kMaxSheets = 8;
constexpr size_t kMaxLines = 64;
constexpr size_t kMaxDefinitions = 64;
constexpr int32_t kMaxDrawnCells = 4096;

// Runs one operation; a configuration error ends it (other fatal errors are
// findings where they happen).
template <typename Operation>
void Guarded(Operation operation) {
  try {
    operation();
  } catch (const FuzzConfigurationError&) {
  }
}

struct Fixture {
  Fixture() {
    ConfigurationErrorsThrow();
    Platform::SetMessages(&boxes);
    initial.ReferenceImage = InitialImage(true);
    initial.CurrentImage.Assign(initial.ReferenceImage);
    initial.SavedImage.Assign(initial.ReferenceImage);
  }

  FuzzScratch scratch;
  FuzzMessageBox boxes;
  indEditedRadio initial;
};

std::vector<std::string> Lines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != '\n') {
      line.push_back(static_cast<char>(data[i]));
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The section names of the headers, as the text table finds them.
std::vector<std::string> SectionNames(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    if (line.size() < 2 || line[0] != '#') continue;
    names.push_back(line.substr(1));
    if (names.back() == "End_Of_Ovl" || names.size() == kMaxSections) break;
  }
  return names;
}

// The notation alone on every line: a font specification, a colour, a sheet
// style and a line of cell definitions.
void ParseLines(const std::vector<std::string>& lines) {
  for (size_t n = 0; n < lines.size() && n < kMaxLines; ++n) {
    const std::string& line = lines[n];
    datFont font;
    ApplyFontSpec(line, font);
    TColor color = 0;
    ColorByName(line, color);
    Guarded([&] { cuiSheetStyle().Apply(line); });
    Guarded([&] {
      int32_t loop_vars[10] = {};
      cmcCellObj basic;
      std::string_view rest = basic.Parse(line, loop_vars, nullptr);
      for (size_t k = 0; !rest.empty() && k < kMaxDefinitions; ++k) {
        cmcCellObj cell;
        rest = cell.Parse(rest, loop_vars, &basic);
      }
    });
  }
}

// Builds the sheet and draws every cell on the radio; the image stays as it was.
void BuildSheet(cmcGTex& table, indEditedRadio& radio, const std::string& name) {
  RecordingCellHost host;
  RecordingCanvas canvas;
  cuiSheetCore sheet(table, indActiveCell(radio, host), name, nullptr, 0, 0);
  sheet.Show(canvas, 100);
  const cuiSheetModel& model = sheet.Model();
  int32_t drawn = 0;
  for (int32_t r = 0; r < model.Rows() && drawn < kMaxDrawnCells; ++r)
    for (int32_t c = 0; c < model.Columns() && drawn < kMaxDrawnCells; ++c, ++drawn) {
      sheet.DrawCell(c, r, {0, 0, 80, 16}, canvas);
      canvas.ClearCalls();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  const std::string path = fixture.scratch.Write("QX48DN.OVL", data, size);
  cmcGTex table;
  table.SetFileName(path);
  cmcGTex::SetGlobal(&table);
  const std::vector<std::string> lines = Lines(data, size);
  const std::vector<std::string> sections = SectionNames(lines);

  for (const std::string& name : sections) {
    Guarded([&] { table.GetAllText(name); });
    Guarded([&] { table.GetText(name, static_cast<int32_t>(name.size() % 4)); });
  }
  ParseLines(lines);

  indEditedRadio radio = fixture.initial;
  const std::string suffix = "_Cells";
  size_t sheets = 0;
  for (const std::string& name : sections) {
    if (name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    if (sheets++ == kMaxSheets) break;
    Guarded([&] { BuildSheet(table, radio, name.substr(0, name.size() - suffix.size())); });
  }
  if (!radio.CurrentImage.Equals(fixture.initial.CurrentImage) ||
      !radio.ReferenceImage.Equals(fixture.initial.ReferenceImage))
    Finding("drawing a sheet changed the image");
  cmcGTex::SetGlobal(nullptr);
  return 0;
}
