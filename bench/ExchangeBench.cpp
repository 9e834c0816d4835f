// How long the user waits for a comparison, a table going out and coming
// back in, and what a step of the history costs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// Compare with File on two identical images, which need no drawing.
BENCHMARK_F(ExchangeFixture, BM_CompareIdentical)(benchmark::State& state) {
  const indEditedRadio other = cps_.Radio;
  const indPageIndex& pages = cps_.PageIndex();
  for (auto _ : state) benchmark::DoNotOptimize(indImageCompare(pages).Compare(cps_.Radio, other));
}

// Two images one status text apart compared cell by cell only: every cell
// drawn on both, as two identical images were before they needed no
// drawing. The reference for the cases below.
BENCHMARK_F(ExchangeFixture, BM_CompareCellsOnly)(benchmark::State& state) {
  indEditedRadio other = cps_.Radio;
  other.CurrentImage.SetByte(0xBB0, 'X');
  const indPageIndex& pages = cps_.PageIndex();
  for (auto _ : state)
    benchmark::DoNotOptimize(indImageCompare(pages).Compare(cps_.Radio, other, false));
}

// Images apart in a growing number of separate runs of one byte each, 7 bytes
// apart from 0x100; with 1 as the step, every other byte from 0x100.
BENCHMARK_DEFINE_F(ExchangeFixture, BM_CompareRuns)(benchmark::State& state) {
  const int32_t runs = static_cast<int32_t>(state.range(0));
  const int32_t step = static_cast<int32_t>(state.range(1)) + 1;
  indEditedRadio other = cps_.Radio;
  for (int32_t n = 0, at = 0x100; n < runs && at < cmcEeprom::kImageSize; ++n, at += step)
    other.CurrentImage.SetByte(at, static_cast<uint8_t>(other.CurrentImage.GetByte(at) ^ 0x5A));
  const indPageIndex& pages = cps_.PageIndex();
  dstImageComparison result;
  for (auto _ : state) {
    result = indImageCompare(pages).Compare(cps_.Radio, other);
    benchmark::DoNotOptimize(result);
  }
  state.counters["cells"] = static_cast<double>(result.cells.size());
  state.counters["unshown"] = static_cast<double>(result.unshown.size());
}
BENCHMARK_REGISTER_F(ExchangeFixture, BM_CompareRuns)
    ->Args({1, 6})
    ->Args({10, 6})
    ->Args({100, 6})
    ->Args({1000, 6})
    ->Args({cmcEeprom::kImageSize, 1})
    ->Unit(benchmark::kMillisecond);

// The Mpt model's initial image compared with every other byte from 0x100
// changed, cell by cell only (the reference) and with the bytes no cell
// shows (the worst case), side by side.
BENCHMARK_DEFINE_F(ExchangeFixture, BM_CompareMptEveryOtherByte)(benchmark::State& state) {
  indEditedRadio other = mpt_.Radio;
  for (int32_t at = 0x100; at < cmcEeprom::kImageSize; at += 2)
    other.CurrentImage.SetByte(at, static_cast<uint8_t>(other.CurrentImage.GetByte(at) ^ 0x5A));
  const bool bytes = state.range(0) != 0;
  const indPageIndex& pages = mpt_.PageIndex();
  for (auto _ : state)
    benchmark::DoNotOptimize(indImageCompare(pages).Compare(mpt_.Radio, other, bytes));
}
BENCHMARK_REGISTER_F(ExchangeFixture, BM_CompareMptEveryOtherByte)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Import page of a list, a table of a growing number of its rows (all of
// them with an argument beyond the list's end); row(r) gives the fields of
// row r from 1.
template <typename RowFields>
void ImportRows(benchmark::State& state, cmcGTex& table, const indEditedRadio& radio,
                const char* sheet, RowFields row) {
  const cuiSheetTable page(table, sheet);
  const indPageTable list(page);
  indPageTable::Rows rows = list.Read(radio);
  const size_t wanted = static_cast<size_t>(state.range(0));
  if (rows.size() > wanted + 1) rows.resize(wanted + 1);
  for (size_t r = 1; r < rows.size(); ++r) rows[r] = row(r);
  const cmcCsv::Table csv = cmcCsv::Read(cmcCsv::Write(rows));
  state.counters["rows"] = static_cast<double>(rows.size() - 1);
  for (auto _ : state) {
    indEditedRadio into = radio;
    benchmark::DoNotOptimize(list.Import(into, csv));
  }
}

BENCHMARK_DEFINE_F(ExchangeFixture, BM_ImportAadRows)(benchmark::State& state) {
  ImportRows(state, table_, cps_.Radio, "GI_Page_Aad", [](size_t r) {
    return std::vector<std::string>{std::string(), r % 2 ? "NDD (accept)" : "NDD (reject)",
                                    std::to_string(r % 15 + 1)};
  });
}
BENCHMARK_REGISTER_F(ExchangeFixture, BM_ImportAadRows)
    ->Arg(1)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Channels with their two frequencies, into unused channels.
BENCHMARK_DEFINE_F(ExchangeFixture, BM_ImportChannelRows)(benchmark::State& state) {
  ImportRows(state, table_, cps_.Radio, "GI_Page_Conv", [](size_t r) {
    std::vector<std::string> fields(10);
    fields[0] = std::to_string(r);
    fields[1] = std::to_string(146 + r) + ".0125";
    fields[2] = std::to_string(150 + r) + ".0125";
    return fields;
  });
}
BENCHMARK_REGISTER_F(ExchangeFixture, BM_ImportChannelRows)
    ->Arg(1)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);

// Status texts, a fixed list of 32 rows.
BENCHMARK_DEFINE_F(ExchangeFixture, BM_ImportStatusRows)(benchmark::State& state) {
  ImportRows(state, table_, cps_.Radio, "GI_Page_StCall", [](size_t r) {
    return std::vector<std::string>{std::to_string(r - 1), "None", "Msg " + std::to_string(r)};
  });
}
BENCHMARK_REGISTER_F(ExchangeFixture, BM_ImportStatusRows)
    ->Arg(1)
    ->Arg(8)
    ->Arg(16)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);

// Five-digit codes in their own order (the list sorts itself), with prefixes.
BENCHMARK_DEFINE_F(ExchangeFixture, BM_ImportFiveDigitRows)(benchmark::State& state) {
  ImportRows(state, table_, cps_.Radio, "GI_Page_5Digit_Mpt", [](size_t r) {
    return std::vector<std::string>{std::string(), "9" + std::to_string(10 + r),
                                    std::to_string(200 + r), std::string()};
  });
}
BENCHMARK_REGISTER_F(ExchangeFixture, BM_ImportFiveDigitRows)
    ->Arg(1)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond);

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
