#pragma once
#include <QPrinter>
#include <optional>
#include <string>

#include "platform/PrinterSetup.h"
#include "platform/qt/QtPrintPreview.h"
#include "platform/qt/QtPrinter.h"

class QWidget;

// The printer set-up dialog (Qt's print dialog, which can also print into a
// PDF file) and the print preview, for the main window.
class QtPrinterSetup : public PrinterSetup {
 public:
  struct Texts {
    QtPrintPreview::Texts preview;
    QtPrinter::Failure failure;
  };
  // print_to_file: the dialog offers printing into a file.
  QtPrinterSetup(QWidget* window, Texts texts, bool print_to_file = true);

  bool CanPrint() const override;
  cmcPrinter* Choose(QWidget* owner) override;
  bool Preview(QWidget* owner, const Draw& draw) override;

  // The printer the dialogs set up, made at its first use: making one loads
  // the system's printing support.
  QPrinter& Printer();
  // The resolution the printer is given, also when it is made later.
  void SetResolution(int dpi);

 private:
  QWidget* OwnerWidget(QWidget* owner) const;

  QWidget* window_;
  Texts texts_;
  bool print_to_file_;
  std::optional<int> dpi_;
  std::optional<QPrinter> printer_;
  std::optional<QtPrinter> chosen_;
};
