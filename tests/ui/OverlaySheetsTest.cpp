// Every sheet of the project's overlay (pages, choice lists, the character
// table, the clone information) builds and draws every cell on each model's
// initial image without an overlay error.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/indMain.h"
#include "platform/RecordingCanvas.h"
#include "support/TestPlatform.h"
#include "ui/SheetText.h"
#include "ui/cuiSheetCore.h"

namespace {

// Reads the overlay file and returns each name X that has all three sections X_Style, X_BasicCell
// and X_Cells, in the order of the X_Cells headers. The list follows the file, so a sheet added
// there is tested without a change here.
std::vector<std::string> SheetNames() {
  const std::string text = ReadWholeFile(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
  std::vector<std::string> headers, sheets;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.size() > 1 && line[0] == '#') headers.push_back(line.substr(1));
  auto has = [&headers](const std::string& h) {
    for (const std::string& x : headers)
      if (x == h) return true;
    return false;
  };
  const std::string suffix = "_Cells";
  for (const std::string& h : headers) {
    // The size test skips a bare "_Cells" and keeps the subtraction from wrapping. The line
    // "#S_Cells" gives the header "S_Cells" of 7 characters, and 7 - 6 leaves the name "S".
    if (h.size() <= suffix.size() ||
        h.compare(h.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string name = h.substr(0, h.size() - suffix.size());
    if (has(name + "_Style") && has(name + "_BasicCell")) sheets.push_back(name);
  }
  return sheets;
}

class OverlaySheetsTest : public PlatformTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OverlaySheetsTest, EverySheetBuildsAndDraws) {
  UseProjectOverlay();
  indMain main;
  main.DataDir = QX_SOURCE_DATA_DIR;
  main.Radio.ModelIsCps = GetParam() ? 1 : 0;
  main.LoadInitialFile();
  // The edited image starts as a copy of the reference, so the comparison at the end shows whether
  // building or drawing a sheet wrote to it.
  main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
  const std::vector<std::string> sheets = SheetNames();
  // Guards against a loop over few or no sheets, which would pass without testing anything.
  EXPECT_GT(sheets.size(), 40u);
  for (const std::string& name : sheets) {
    cuiSheetCore sheet(cmcGTex::Global(), main.ActiveCell(), name, nullptr, 0, 0);
    RecordingCanvas canvas;
    sheet.Show(canvas, 100);
    EXPECT_GT(sheet.Model().Rows(), 0) << name;
    EXPECT_FALSE(SheetText(sheet, canvas).empty()) << name;
  }
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(main.Radio.ReferenceImage))
      << "drawing changed the initial image";
}

INSTANTIATE_TEST_SUITE_P(Models, OverlaySheetsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Cps" : "Mpt";
                         });

}  // namespace
