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
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/indMain.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtImageList.h"
#include "ui/qt/cuiGrid.h"
#include "ui/qt/cuiSheet.h"

namespace {

const std::string kDataDir = QX_SOURCE_DATA_DIR;
constexpr int kRounds = 7;  // openings of each page; its median counts

// The offscreen platform's notes on what it cannot do would drown the figures.
void QuietMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!message.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qPrintable(message));
}

QApplication& Application() {
  static int argc = 1;
  static char name[] = "qx48dn_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietMessages);
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *app;
}

// The pages of the tree that the model shows, maker pages included.
std::vector<std::string> TreePages(bool cps) {
  std::ifstream in(kDataDir + "/QX48DN.OVL");
  const std::regex page(R"(%CallSheet:(\w+)\))");
  std::vector<std::string> pages;
  bool body = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind('#', 0) == 0) body = line == "#GI_Tree_Main_Body";
    std::smatch m;
    if (body && std::regex_search(line, m, page) &&
        line.find(cps ? "(Flag2=1)" : "(Flag1=1)") == std::string::npos)
      pages.push_back(m[1]);
  }
  return pages;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_OpenEveryPage(benchmark::State& state) {
  Application();
  const bool cps = state.range(0) != 0;
  cmcGTex table;
  table.SetFileName(kDataDir + "/QX48DN.OVL");
  cmcGTex::SetGlobal(&table);
  indMain main;
  indMain::SetGlobal(&main);
  main.DataDir = kDataDir;
  main.ModelIsCps = cps ? 1 : 0;
  main.LoadInitialFile();
  main.CurrentImage.Assign(main.ReferenceImage);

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

  const std::vector<std::string> pages = TreePages(cps);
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
  indMain::SetGlobal(nullptr);
  cmcGTex::SetGlobal(nullptr);
}
BENCHMARK(BM_OpenEveryPage)->Arg(1)->Arg(0)->ArgName("cps")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
