#include "app/qt/indPdfPrinter.h"

#include <QGuiApplication>
#include <QPageSize>
#include <cstdio>
#include <cstdlib>

#include "overlay/cmcGTex.h"

namespace {
QtPrinter::Failure FailureFor(const std::string& path) {
  cmcGTex& texts = cmcGTex::Global();
  return {texts.GetAllText("GI_Sys_Printer_CannotStart") + "\n" + path,
          texts.GetText("GI_Sys_AppTitle", 0)};
}

QPdfWriter& LaidOut(QPdfWriter& writer) {
  writer.setResolution(indPdfPrinter::kDpi);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setCreator("QX-48DN");
  return writer;
}

// The offscreen platform's remark that it made itself a runtime folder says
// nothing to the tool's user; everything else Qt says goes on.
void QuietRuntimeFolder(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("XDG_RUNTIME_DIR")) return;
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type == QtFatalMsg) std::abort();
}

// A GUI application on the offscreen platform, or none when the process has one.
std::unique_ptr<QGuiApplication> StartedGuiApplication() {
  if (QGuiApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietRuntimeFolder);
  static int argc = 1;
  static char name[] = "qx48dn-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}
}  // namespace

std::unique_ptr<cmcPrinter> indPdfPrinter::Make(const std::string& path) {
  return std::unique_ptr<cmcPrinter>(new indPdfPrinter(path));
}

indPdfPrinter::indPdfPrinter(const std::string& path)
    : application_(StartedGuiApplication()),
      writer_(QString::fromStdString(path)),
      printer_(LaidOut(writer_), FailureFor(path)) {}
