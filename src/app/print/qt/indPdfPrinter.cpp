/*
 * Builds PDF documents in a memory buffer and passes the finished bytes to a delivery function.
 * The factories choose that function: Make copies the bytes into the caller's string, ToFile
 * replaces a file on disk. Drawing goes through printer_ to the PDF writer, which fills the
 * buffer; BeginDoc empties it and EndDoc delivers it, so one printer can make several documents in
 * turn.
 */
#include "app/print/qt/indPdfPrinter.h"

#include <QPageSize>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/ReportFileError.h"
#include "image/cmcZcfFile.h"
#include "overlay/cmcGTex.h"
#include "platform/ReplaceFile.h"

namespace {
const char kFailureHeadline[] = "GI_Sys_Printer_CannotStart";

QtPrinter::Failure FailureFor(const std::string& path) {
  cmcGTex& texts = cmcGTex::Global();
  return {texts.GetAllText(kFailureHeadline) + "\n" + path, texts.GetText("GI_Sys_AppTitle", 0)};
}

// Zero margins leave the whole sheet to draw on; the print job takes off the paper margins itself.
QPageLayout A4Layout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

QPdfWriter& LaidOut(QPdfWriter& writer, const QPageLayout& layout, int dpi) {
  writer.setResolution(dpi);
  writer.setPageLayout(layout);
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
  // QGuiApplication refers to argc and argv for as long as it lives, so they must be static, not
  // local.
  static int argc = 1;
  static char name[] = "qx48dn-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}
}  // namespace

// document is held by reference and must still exist at the last EndDoc; a second document
// overwrites the first.
std::unique_ptr<cmcPrinter> indPdfPrinter::Make(const std::string& path, std::string& document) {
  return std::unique_ptr<cmcPrinter>(new indPdfPrinter(
      path, A4Layout(), kDpi, [&document](const std::string& bytes) { document = bytes; }));
}

std::unique_ptr<cmcPrinter> indPdfPrinter::ToFile(const std::string& path,
                                                  const QPageLayout& layout, int dpi) {
  return std::unique_ptr<cmcPrinter>(
      new indPdfPrinter(path, layout, dpi, [path](const std::string& bytes) {
        const FileReplacement replaced = ReplaceFile(path, bytes);
        if (replaced == FileReplacement::Done) return;
        // Taken at once, before the reporting calls can overwrite errno.
        const int reason = errno;
        ReportFileError(cmcZcfFile::SaveResult(replaced), path, reason, kFailureHeadline);
      }));
}

std::unique_ptr<cmcPrinter> indPdfPrinter::ToFile(const std::string& path) {
  return ToFile(path, A4Layout(), kDpi);
}

// The member order matters: the application has to exist first, then the buffer the writer writes
// to, and LaidOut sets resolution and layout before printer_ receives the writer.
indPdfPrinter::indPdfPrinter(const std::string& path, const QPageLayout& layout, int dpi,
                             Delivery deliver)
    : application_(StartedGuiApplication()),
      writer_(&document_),
      printer_(LaidOut(writer_, layout, dpi), FailureFor(path)),
      deliver_(std::move(deliver)) {}

bool indPdfPrinter::BeginDoc() {
  // Each document starts on an empty buffer (opening for writing empties it).
  document_.close();
  document_.open(QIODevice::WriteOnly);
  return printer_.BeginDoc();
}

void indPdfPrinter::EndDoc() {
  printer_.EndDoc();
  deliver_(document_.data().toStdString());
}
