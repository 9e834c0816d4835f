#include "WindowBenchSupport.h"

#include <QApplication>
#include <cstdio>
#include <memory>

namespace {
// The offscreen platform's notes on what it cannot do would drown the figures.
void QuietMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!message.startsWith("This plugin does not support"))
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Made at the first call, for the whole run.
QApplication& BenchApplication() {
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
}  // namespace

BenchModel::BenchModel(bool cps) {
  BenchApplication();
  table.SetFileName(kBenchDataDir + "/QX48DN.OVL");
  cmcGTex::SetGlobal(&table);
  indMain::SetGlobal(&main);
  main.DataDir = kBenchDataDir;
  main.Radio.ModelIsCps = cps ? 1 : 0;
  main.Radio.PrefixOffset = 1;
  main.LoadInitialFile();
  main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
}

BenchModel::~BenchModel() {
  indMain::SetGlobal(nullptr);
  cmcGTex::SetGlobal(nullptr);
}
