// Print All into a PDF file, as the window and the tool print it: every page
// of a model's tree rebuilt for the printer, shrunk to fit and drawn, at 300
// dpi on A4. Reports the time per printed page.
#include <benchmark/benchmark.h>

#include <QDir>
#include <cstdio>
#include <memory>
#include <string>

#include "WindowBenchSupport.h"
#include "app/TreeSheetNames.h"
#include "app/print/indPrintJob.h"
#include "app/print/qt/indPdfPrinter.h"

namespace {

void BM_PrintAllIntoPdf(benchmark::State& state) {
  const bool cps = state.range(0) != 0;
  BenchModel model(cps);
  cmcGTex& table = model.table;
  indMain& main = model.main;
  const std::vector<std::string> sheets = TreeSheetNames(table, "GI_Tree_Main", cps, false);
  const std::string path = QDir::tempPath().toStdString() + "/qx48dn-bench-print.pdf";
  int32_t pages = 0;
  for (auto _ : state) {
    std::unique_ptr<cmcPrinter> printer = indPdfPrinter::ToFile(path);
    indPrintJob job(table, main.ActiveCell(), *printer);
    job.StartAll(sheets);
    while (job.Running()) job.Step();
    pages = job.PagesPrinted();
  }
  std::remove(path.c_str());
  state.counters["pages"] = pages;
  // Seconds per printed page.
  state.counters["per_page"] = benchmark::Counter(
      pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrintAllIntoPdf)->Arg(1)->Arg(0)->ArgName("cps")->Unit(benchmark::kMillisecond);

}  // namespace
