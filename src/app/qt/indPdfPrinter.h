#pragma once
#include <QGuiApplication>
#include <QPdfWriter>
#include <memory>
#include <string>

#include "platform/cmcPrinter.h"
#include "platform/qt/QtPrinter.h"

// A printer that writes a PDF file of A4 pages at 300 dpi, for printing
// without a window.
class indPdfPrinter : public cmcPrinter {
 public:
  static constexpr int kDpi = 300;

  // Starts Qt's offscreen platform first when the process has no GUI
  // application yet (the command-line tool); the printer then owns it.
  static std::unique_ptr<cmcPrinter> Make(const std::string& path);

  int32_t Dpi() const override { return printer_.Dpi(); }
  int32_t PageWidth() const override { return printer_.PageWidth(); }
  int32_t PageHeight() const override { return printer_.PageHeight(); }
  bool BeginDoc() override { return printer_.BeginDoc(); }
  void NewPage() override { printer_.NewPage(); }
  void EndDoc() override { printer_.EndDoc(); }
  cmcCanvas& Canvas() override { return printer_.Canvas(); }

 private:
  explicit indPdfPrinter(const std::string& path);

  // Ends after the writer, and before Qt's own state goes at the end of the
  // process.
  std::unique_ptr<QGuiApplication> application_;
  QPdfWriter writer_;
  QtPrinter printer_;
};
