#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/print/indPagePrinter.h"
#include "app/print/indPrintJob.h"
#include "doubles/RecordingPrinter.h"
#include "support/TestPlatform.h"
#include "ui/cuiSheetCore.h"

namespace {

// Measures text in proportion to the font: a line is as high as the font's
// height and half of it wide per character, so a smaller font measures smaller.
class ScalingCanvas : public RecordingCanvas {
 public:
  void SetFont(const datFont& font) override {
    height_ = std::abs(font.height);
    if (font.name == "Cells") cell_heights.push_back(height_);
    RecordingCanvas::SetFont(font);
  }
  Extent LineExtent(const std::string& text) const override {
    return {static_cast<int32_t>(text.size()) * height_ / 2, height_};
  }
  // The heights the cells' font was set to, in order.
  std::vector<int32_t> cell_heights;

 private:
  int32_t height_ = 16;
};

// The sheets printed here hold labels only, which never reach the handler.
const cuiCellHandler kLabelsOnly = [](cmcCellCapsule&, bool) -> uint8_t {
  ADD_FAILURE() << "a label reached the cell handler";
  return CR_None;
};

std::string PrintingTexts(const std::string& margins = "0,0,0,0") {
  return "#GI_Sys_Printer_Margins\n" + margins +
         "\n#GI_Sys_Printer_FontPoints\n10\n#GI_Sys_Printer_FrameFont\n5\n"
         "#GI_Sys_AppTitleRev\nRev\n#GI_Sys_Maker\nVelk\n"
         "#GI_Sys_Printer_Footer\n%s, printed %s\n";
}

// A sheet named name of rows label rows that fit their captions.
std::string SheetText(const std::string& name, const std::string& style, int rows) {
  std::string text = "#" + name + "_Style\n" + style + "\n#" + name +
                     "_BasicCell\n{WH(Font=,Cells,,,,,)}\n#" + name + "_Cells\n";
  for (int r = 0; r < rows; ++r) text += name + " row " + std::to_string(r) + "\n";
  return text;
}

class PrintJobTest : public PlatformTest {
 protected:
  // dpi 120: one printer pixel per sheet pixel; the cell font is 17 pixels.
  RecordingPrinter printer{canvas, 120, 1000, 600};
  ScalingCanvas canvas;

  // Sheets S0 to S(count - 1); those in no_print have NoPrint.
  std::vector<std::string> UseSheets(int count, const std::vector<int>& no_print = {}) {
    std::string text = PrintingTexts();
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const bool skipped = std::count(no_print.begin(), no_print.end(), i) > 0;
      names.push_back("S" + std::to_string(i));
      text += SheetText(names.back(),
                        std::string("(TitleString=Page ") + std::to_string(i) + ")" +
                            (skipped ? "(NoPrint)" : ""),
                        3);
    }
    UseOverlay(text + "#End_Of_Ovl\n");
    return names;
  }
  bool PageShows(int32_t page, const std::string& text) const {
    for (const std::string& call : printer.PageCalls(page))
      if (call.rfind("Text ", 0) == 0 && call.substr(call.find(' ', 5) + 1) == text) return true;
    return false;
  }
  void RunToEnd(indPrintJob& job) {
    for (int i = 0; i < 1000 && job.Running(); ++i) job.Step();
  }
};

TEST(PrintMarginsTest, MillimetresBecomePrinterPixelsInsideThePaper) {
  EXPECT_EQ(indPrintJob::Margins("10,10,10,10", 600, 4960, 7016), (datRect{236, 236, 4723, 6779}));
  EXPECT_EQ(indPrintJob::Margins(" 5 , 10,15 ,20", 254, 2100, 2970),
            (datRect{50, 100, 1950, 2770}));
}

TEST_F(PrintJobTest, TheFrameCarriesTheTitlesAndTwoRulesAndGivesTheRoomBetween) {
  UseOverlay(PrintingTexts() + SheetText("S", "(TitleString=Own identity)", 1) + "#End\n");
  RecordingPrinter page(canvas, 72, 600, 820);  // 72 dpi: a point is a pixel
  indPagePrinter printer(cmcGTex::Global(), kLabelsOnly, page, {20, 30, 580, 800}, {},
                         "radio.zcf, printed 2027-01-02 22:45");
  cuiSheetCore sheet(cmcGTex::Global(), kLabelsOnly, "S", nullptr, 0, 0);
  sheet.SetPrinter(72);
  sheet.Show(canvas, 100);
  canvas.ClearCalls();
  // Frame font 5 points: h = 5, a = trunc(0.5 + 1) = 1.
  const datRect inner = printer.Frame(sheet, true);
  EXPECT_EQ(inner, (datRect{20, 30 + 5 + 1 + 5, 580, 800 - 5 - 1 - 5}));
  std::vector<std::string> drawn;
  for (const std::string& call : canvas.Calls())
    if (call.rfind("Text", 0) == 0 || call.rfind("Fill", 0) == 0) drawn.push_back(call);
  EXPECT_EQ(drawn, (std::vector<std::string>{
                       "Text 20,30 Own identity",
                       "Text 572,30 Rev",  // right ends at 579: 3 and 4 characters
                                           // of 5 / 2 pixels
                       "Fill 20,36,580,37",
                       "Text 20,794 radio.zcf, printed 2027-01-02 22:45",
                       "Text 569,794 Velk",
                       "Fill 20,793,580,794",
                   }));
  canvas.ClearCalls();
  EXPECT_EQ(printer.Frame(sheet, false), inner);
  EXPECT_TRUE(std::none_of(canvas.Calls().begin(), canvas.Calls().end(),
                           [](const std::string& c) { return c.rfind("Text", 0) == 0; }));
}

// The footer matches a printed sheet to its file: the name in the overlay's
// characters and the local time of printing.
TEST_F(PrintJobTest, TheFooterNamesTheFileAndTheTimeOfPrinting) {
  UseOverlay(PrintingTexts() + "#End\n");
  const std::string zone = getenv("TZ") ? getenv("TZ") : "";
  setenv("TZ", "UTC", 1);
  tzset();
  const std::time_t when = 1798929900;  // 2027-01-02 22:45 UTC
  EXPECT_EQ(indPrintJob::FooterText(cmcGTex::Global(), "radio.zcf", when),
            "radio.zcf, printed 2027-01-02 22:45");
  EXPECT_EQ(indPrintJob::FooterText(cmcGTex::Global(), "n\u00f6n.zcf", when),
            "n\xF6n.zcf, printed 2027-01-02 22:45");
  setenv("TZ", zone.c_str(), 1);
  if (zone.empty()) unsetenv("TZ");
  tzset();
}

TEST_F(PrintJobTest, PrintAllGivesOnePagePerPrintableSheetWithoutALeadingBlankPage) {
  const std::vector<std::string> sheets = UseSheets(12, {2, 5, 9});
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, printer);
  int finished = 0;
  job.SetOnFinished([&] { ++finished; });
  job.StartAll(sheets);
  for (int step = 1; step <= 12; ++step) {
    ASSERT_TRUE(job.Running()) << step;
    job.Step();
  }
  EXPECT_FALSE(job.Running());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(printer.Pages(), 9);
  EXPECT_EQ(job.PagesPrinted(), 9);
  std::vector<std::string> expected = {"Begin"};
  expected.insert(expected.end(), 8, "NewPage");
  expected.push_back("End");
  EXPECT_EQ(printer.Events(), expected);
  const std::vector<int> printed = {0, 1, 3, 4, 6, 7, 8, 10, 11};
  for (int32_t page = 0; page < 9; ++page) {
    const std::string n = std::to_string(printed[page]);
    EXPECT_TRUE(PageShows(page, "Page " + n)) << page;
    EXPECT_TRUE(PageShows(page, "S" + n + " row 2")) << page;
  }
}

TEST_F(PrintJobTest, ACancelEndsTheDocumentWithThePagesPrintedBeforeIt) {
  const std::vector<std::string> sheets = UseSheets(12);
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, printer);
  job.StartAll(sheets);
  while (job.PagesPrinted() < 4) job.Step();
  job.Cancel();
  RunToEnd(job);
  EXPECT_FALSE(job.Running());
  EXPECT_EQ(printer.Pages(), 4);
  EXPECT_EQ(printer.Events().back(), "End");
  EXPECT_TRUE(PageShows(3, "Page 3"));
}

TEST_F(PrintJobTest, PrintCurrentPrintsOneDocumentUnlessTheSheetIsNotPrinted) {
  const std::vector<std::string> sheets = UseSheets(2, {1});
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, printer);
  EXPECT_FALSE(job.PrintCurrent(sheets[1]));
  EXPECT_TRUE(printer.Events().empty());
  EXPECT_TRUE(job.PrintCurrent(sheets[0]));
  EXPECT_EQ(printer.Events(), (std::vector<std::string>{"Begin", "End"}));
  EXPECT_TRUE(PageShows(0, "Page 0"));
}

TEST_F(PrintJobTest, ADocumentThatCannotStartEndsTheJobWithoutPages) {
  const std::vector<std::string> sheets = UseSheets(3);
  printer.RefuseBegin();
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, printer);
  int finished = 0;
  job.SetOnFinished([&] { ++finished; });
  job.StartAll(sheets);
  job.Step();
  EXPECT_FALSE(job.Running());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(printer.Events().empty());
}

// Inside the frame (font 5 points: h 8, a 1) of a 600-pixel page: 586 - 14
// = 572 pixels. 60 rows of a 17-pixel font, 19 pixels each, need twice that.
TEST_F(PrintJobTest, APageTwiceAsHighAsTheFrameIsShrunkOntoOnePage) {
  UseOverlay(PrintingTexts() + SheetText("Long", "", 60) + "#End\n");
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, printer);
  ASSERT_TRUE(job.PrintCurrent("Long"));
  EXPECT_EQ(printer.Pages(), 1);
  // 17 * (572 / 1140) gives 8; 8 * (572 / 600) gives 7, and 60 rows of 9 fit.
  const std::vector<int32_t> builds = {17, 8, 7};
  std::vector<int32_t> heights = canvas.cell_heights;
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  EXPECT_EQ(heights, builds);
  EXPECT_TRUE(PageShows(0, "Long row 59"));
  const std::vector<std::string> calls = printer.PageCalls(0);
  const auto last = std::find_if(calls.rbegin(), calls.rend(),
                                 [](const std::string& c) { return c.rfind("Fill 0,", 0) == 0; });
  ASSERT_NE(last, calls.rend());
  // Row 59 of 9 pixels from 14; the column is 11 characters of 7 / 2 pixels
  // and 8 more wide.
  EXPECT_EQ(*last, "Fill 0,545,46,554");
}

// 113 mm at the bottom leave 38 pixels inside the frame; 10 rows need 10
// pixels more than their font's height. 17 gives 3, 3 gives 2, 2 gives 1.
TEST_F(PrintJobTest, APageThatNeverFitsIsPrintedAsBuiltTheFourthTime) {
  UseOverlay(PrintingTexts("0,0,0,113") + SheetText("Long", "", 10) + "#End\n");
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, printer);
  ASSERT_TRUE(job.PrintCurrent("Long"));
  EXPECT_EQ(printer.Pages(), 1);
  std::vector<int32_t> heights = canvas.cell_heights;
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  EXPECT_EQ(heights, (std::vector<int32_t>{17, 3, 2, 1}));
}

// A shrink by more than the font's height must not end at height 0, which
// would mean the screen's font size.
TEST_F(PrintJobTest, TheFontNeverShrinksBelowOnePixel) {
  UseOverlay(PrintingTexts("0,0,0,116") + SheetText("Long", "", 60) + "#End\n");
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, printer);
  ASSERT_TRUE(job.PrintCurrent("Long"));
  for (int32_t height : canvas.cell_heights) EXPECT_GE(height, 1);
  EXPECT_EQ(canvas.cell_heights.back(), 1);
}

// Margins that leave no room inside the frame: nothing can be fitted, and
// the page prints as built the first time.
TEST_F(PrintJobTest, AFrameWithoutRoomInsidePrintsThePageAsBuilt) {
  UseOverlay(PrintingTexts("0,0,0,126") + SheetText("Long", "", 10) + "#End\n");
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, printer);
  ASSERT_TRUE(job.PrintCurrent("Long"));
  std::vector<int32_t> heights = canvas.cell_heights;
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  EXPECT_EQ(heights, std::vector<int32_t>{17});
}

}  // namespace
