// Print All into a PDF file, as the window and the tool print it: every page
// of a model's tree rebuilt for the printer, shrunk to fit and drawn, at 300
// dpi on A4. Reports the time per printed page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <memory>
#include <string>

#include "app/TreeSheetNames.h"
#include "app/indMain.h"
#include "app/indPrintJob.h"
#include "app/qt/indPdfPrinter.h"
#include "overlay/cmcGTex.h"

namespace {

const std::string kDataDir = QX_SOURCE_DATA_DIR;

// The one application object of the run: the window benchmarks' when they
// ran first, else one made here the same way.
void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "qx48dn_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
}

void BM_PrintAllIntoPdf(benchmark::State& state) {
  EnsureApplication();
  const bool cps = state.range(0) != 0;
  cmcGTex table;
  table.SetFileName(kDataDir + "/QX48DN.OVL");
  cmcGTex::SetGlobal(&table);
  indMain main;
  indMain::SetGlobal(&main);
  main.DataDir = kDataDir;
  main.ModelIsCps = cps ? 1 : 0;
  main.PrefixOffset = 1;
  main.LoadInitialFile();
  main.CurrentImage.Assign(main.ReferenceImage);
  const std::vector<std::string> sheets = TreeSheetNames(table, "GI_Tree_Main", cps, false);
  const std::string path = QDir::tempPath().toStdString() + "/qx48dn-bench-print.pdf";
  int32_t pages = 0;
  for (auto _ : state) {
    std::unique_ptr<cmcPrinter> printer = indPdfPrinter::Make(path);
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
  indMain::SetGlobal(nullptr);
  cmcGTex::SetGlobal(nullptr);
}
BENCHMARK(BM_PrintAllIntoPdf)->Arg(1)->Arg(0)->ArgName("cps")->Unit(benchmark::kMillisecond);

}  // namespace
