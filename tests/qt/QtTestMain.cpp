// The window tests' main: one QApplication on Qt's offscreen platform for the
// whole run, so the tests drive real widgets without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>

namespace {
// The offscreen platform says for every window what it cannot do (size hints,
// raising, grabbing the keyboard); that says nothing about the test.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (message.startsWith("This plugin does not support")) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type == QtFatalMsg) std::abort();
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietMessages);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
