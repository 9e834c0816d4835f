// How fast the overlay is read and a page is built and drawn: what the user
// waits for when a page opens and on every repaint.
#include <benchmark/benchmark.h>

#include <string>

#include "app/indMain.h"
#include "overlay/cmcGTex.h"
#include "platform/RecordingCanvas.h"
#include "ui/SheetText.h"
#include "ui/cuiSheetCore.h"

namespace {

const std::string kDataDir = QX_SOURCE_DATA_DIR;

// The first lookups of a run scan the file; later ones are served by the memo
// and the line cache.
void BM_OverlayFirstLookups(benchmark::State& state) {
  for (auto _ : state) {
    cmcGTex table;
    table.SetFileName(kDataDir + "/QX48DN.OVL");
    benchmark::DoNotOptimize(table.GetText("GI_Sys_AppTitle", 0));
    benchmark::DoNotOptimize(table.GetAllText("GI_Page_Conv_Cells"));
  }
}
BENCHMARK(BM_OverlayFirstLookups);

class PageFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    table_.SetFileName(kDataDir + "/QX48DN.OVL");
    cmcGTex::SetGlobal(&table_);
    main_.DataDir = kDataDir;
    main_.LoadInitialFile();
    main_.Radio.CurrentImage.Assign(main_.Radio.ReferenceImage);
  }
  void TearDown(const benchmark::State&) override { cmcGTex::SetGlobal(nullptr); }

 protected:
  cmcGTex table_;
  indMain main_;
};

// Opening the 32-channel page: build and one full draw.
BENCHMARK_F(PageFixture, BM_OpenChannelPage)(benchmark::State& state) {
  for (auto _ : state) {
    cuiSheetCore sheet(table_, main_.ActiveCell(), "GI_Page_Conv", nullptr, 0, 0);
    RecordingCanvas canvas;
    sheet.Show(canvas, 100);
    benchmark::DoNotOptimize(SheetText(sheet, canvas));
  }
}

// A repaint of the whole channel page: every cell through the cell handler.
BENCHMARK_F(PageFixture, BM_RepaintChannelPage)(benchmark::State& state) {
  cuiSheetCore sheet(table_, main_.ActiveCell(), "GI_Page_Conv", nullptr, 0, 0);
  RecordingCanvas canvas;
  sheet.Show(canvas, 100);
  for (auto _ : state) {
    canvas.ClearCalls();
    benchmark::DoNotOptimize(SheetText(sheet, canvas));
  }
}

}  // namespace
