// Opening a page on the real sheet widget, offscreen: building it from the
// overlay and painting it once, for every page of the tree of both models.
// Reports the median page and the slowest one (what the user waits for when
// a page is selected; one display frame is 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "WindowBenchSupport.h"
#include "app/TreeSheetNames.h"
#include "platform/qt/QtImageList.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"

namespace {

constexpr int kRounds = 7;  // openings of each page; its median counts

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_OpenEveryPage(benchmark::State& state) {
  const bool cps = state.range(0) != 0;
  BenchModel model(cps);
  cmcGTex& table = model.table;
  indMain& main = model.main;

  QtImageList images(16, 16);
  for (int i = 0; i < 6; ++i) {
    QPixmap p(16, 16);
    p.fill(Qt::red);
    images.Add(QIcon(p));
  }
  QWidget window;
  window.resize(1000, 700);
  auto* pane = new QWidget(&window);
  auto* layout = new QVBoxLayout(pane);
  layout->setContentsMargins(0, 0, 0, 0);
  new QVBoxLayout(&window);
  window.layout()->addWidget(pane);
  window.show();
  QApplication::processEvents();

  // Every page of the model's tree, the maker's included.
  const std::vector<std::string> pages = TreeSheetNames(table, "GI_Tree_Main", cps, true);
  int32_t rows = 0;  // of the page opened last
  auto open = [&](const std::string& name) {
    QElapsedTimer timer;
    timer.start();
    auto sheet = std::make_unique<cuiSheet>(pane, table, main.ActiveCell(), name, &images);
    layout->addWidget(sheet.get());
    sheet->Show(100);
    sheet->show();
    layout->activate();
    sheet->repaint();  // painted at once, the grid and the title
    sheet->Grid().viewport()->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    rows = sheet->Core().Model().Rows();
    sheet.reset();
    return ms;
  };
  for (const std::string& name : pages) open(name);  // fonts and the overlay's memo warm up

  std::vector<double> page_ms;
  std::string slowest;
  double slowest_ms = 0;
  int32_t longest_rows = 0;  // the page of the most grid rows
  double longest_ms = 0;
  double channels_ms = 0;
  for (auto _ : state) {
    page_ms.clear();
    for (const std::string& name : pages) {
      std::vector<double> rounds;
      for (int i = 0; i < kRounds; ++i) rounds.push_back(open(name));
      const double ms = Median(rounds);
      page_ms.push_back(ms);
      if (rows > longest_rows) {
        longest_rows = rows;
        longest_ms = ms;
      }
      if (name == "GI_Page_Conv") channels_ms = ms;
      if (ms > slowest_ms) {
        slowest_ms = ms;
        slowest = name;
      }
    }
  }
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["median_ms"] = Median(page_ms);
  state.counters["slowest_ms"] = slowest_ms;
  state.counters["channels_ms"] = channels_ms;
  state.counters["longest_rows"] = longest_rows;
  state.counters["longest_ms"] = longest_ms;
  state.SetLabel("slowest " + slowest);
}
BENCHMARK(BM_OpenEveryPage)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cps")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
