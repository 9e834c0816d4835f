#pragma once
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <functional>
#include <memory>
#include <string>

#include "platform/cmcPrinter.h"
#include "platform/qt/QtPrinter.h"

// A printer that renders a PDF document into memory and hands it over whole
// when the document ends, so that its file is written the way clone files
// are (ReplaceFile): a full disk or a refused target leaves the previous file
// as it was. A4 pages at 300 dpi unless given another layout.
class indPdfPrinter : public cmcPrinter {
 public:
  static constexpr int kDpi = 300;
  using Delivery = std::function<void(const std::string& document)>;

  // For the tool: the PDF goes into document when it ends; path only names
  // it in a message. Starts Qt's offscreen platform first when the process
  // has no GUI application yet; the printer then owns it.
  static std::unique_ptr<cmcPrinter> Make(const std::string& path, std::string& document);
  // A PDF file at path, replaced when the document ends; a failure is shown
  // in a message box with the file and the system's reason.
  static std::unique_ptr<cmcPrinter> ToFile(const std::string& path, const QPageLayout& layout,
                                            int dpi);
  static std::unique_ptr<cmcPrinter> ToFile(const std::string& path);

  int32_t Dpi() const override { return printer_.Dpi(); }
  int32_t PageWidth() const override { return printer_.PageWidth(); }
  int32_t PageHeight() const override { return printer_.PageHeight(); }
  bool BeginDoc() override;
  void NewPage() override { printer_.NewPage(); }
  void EndDoc() override;
  cmcCanvas& Canvas() override { return printer_.Canvas(); }

 private:
  indPdfPrinter(const std::string& path, const QPageLayout& layout, int dpi, Delivery deliver);

  // Ends after the writer, and before Qt's own state goes at the end of the
  // process.
  std::unique_ptr<QGuiApplication> application_;
  QBuffer document_;
  QPdfWriter writer_;
  QtPrinter printer_;
  Delivery deliver_;
};
