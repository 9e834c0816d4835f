// How long the user waits for a comparison, a table going out and coming
// back in, and what a step of the history costs.
#include <benchmark/benchmark.h>

#include <string>

#include "app/edit/indUndoHistory.h"
#include "app/exchange/cmcCsv.h"
#include "app/exchange/indImageCompare.h"
#include "app/exchange/indPageTable.h"
#include "app/indMain.h"
#include "overlay/cmcGTex.h"
#include "ui/cuiSheetTable.h"

namespace {

const std::string kDataDir = QX_SOURCE_DATA_DIR;

class ExchangeFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    table_.SetFileName(kDataDir + "/QX48DN.OVL");
    cmcGTex::SetGlobal(&table_);
    cps_.DataDir = mpt_.DataDir = kDataDir;
    cps_.StartWithTemplate();
    mpt_.StartWithTemplate();
    mpt_.ChangeModel(false, false);
    mpt_.Radio.CurrentImage.Assign(mpt_.Radio.ReferenceImage);
  }
  void TearDown(const benchmark::State&) override { cmcGTex::SetGlobal(nullptr); }

 protected:
  cmcGTex table_;
  indMain cps_;
  indMain mpt_;
};

// Compare with File on two images that differ in one status text: every cell
// of the tree's pages drawn on both, then each differing byte run once more.
BENCHMARK_F(ExchangeFixture, BM_CompareOneDifference)(benchmark::State& state) {
  indEditedRadio other = cps_.Radio;
  other.CurrentImage.SetByte(0xBB0, 'X');
  const indPageIndex& pages = cps_.PageIndex();
  for (auto _ : state) benchmark::DoNotOptimize(indImageCompare(pages).Compare(cps_.Radio, other));
}

// The two models' initial images: many cells and byte runs apart.
BENCHMARK_F(ExchangeFixture, BM_CompareTheTwoModels)(benchmark::State& state) {
  const indPageIndex& pages = cps_.PageIndex();
  for (auto _ : state)
    benchmark::DoNotOptimize(indImageCompare(pages).Compare(cps_.Radio, mpt_.Radio));
}

// The pages of the tree read as tables from the overlay (once per model and mode).
BENCHMARK_F(ExchangeFixture, BM_BuildPageIndex)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(indPageIndex(table_, true, false));
}

// Export page and Import page of the 32 channels, the table typed into an
// image whose channels are all unused.
BENCHMARK_F(ExchangeFixture, BM_ChannelTableOutAndIn)(benchmark::State& state) {
  const cuiSheetTable page(table_, "GI_Page_Conv");
  const indPageTable channels(page);
  indPageTable::Rows rows = channels.Read(cps_.Radio);
  for (size_t r = 1; r < rows.size(); ++r) rows[r][1] = std::to_string(146 + r) + ".0125";
  const cmcCsv::Table csv = cmcCsv::Read(cmcCsv::Write(rows));
  for (auto _ : state) {
    indEditedRadio into = cps_.Radio;
    benchmark::DoNotOptimize(channels.Import(into, csv));
  }
}

// One step of the history: a whole-image snapshot of 8 KB.
void BM_HistoryStep(benchmark::State& state) {
  indUndoHistory history;
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  history.Start(image);
  uint32_t n = 0;
  for (auto _ : state) {
    image.SetByte(100, static_cast<uint8_t>(++n));
    history.Record(image, {"step", {}});
  }
}
BENCHMARK(BM_HistoryStep);

}  // namespace
