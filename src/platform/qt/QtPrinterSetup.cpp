/*
 * Keeps one QPrinter for both the print dialog and the preview, so that settings accepted in
 * Choose also apply to a later Preview. Printer makes it on demand and applies a resolution set
 * earlier.
 */
#include "platform/qt/QtPrinterSetup.h"

#include <QPrintDialog>
#include <QPrinterInfo>

QtPrinterSetup::QtPrinterSetup(QWidget* window, Texts texts, bool print_to_file)
    : window_(window), texts_(std::move(texts)), print_to_file_(print_to_file) {}

QPrinter& QtPrinterSetup::Printer() {
  if (!printer_) {
    printer_.emplace(QPrinter::HighResolution);
    if (dpi_) printer_->setResolution(*dpi_);
  }
  return *printer_;
}

void QtPrinterSetup::SetResolution(int dpi) {
  dpi_ = dpi;
  if (printer_) printer_->setResolution(dpi);
}

QWidget* QtPrinterSetup::OwnerWidget(QWidget* owner) const { return owner ? owner : window_; }

bool QtPrinterSetup::CanPrint() const {
  return print_to_file_ || !QPrinterInfo::availablePrinters().isEmpty();
}

cmcPrinter* QtPrinterSetup::Choose(QWidget* owner) {
  QPrintDialog dialog(&Printer(), OwnerWidget(owner));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, print_to_file_);
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  // This destroys the QtPrinter of an earlier Choose, so a pointer returned before is no longer
  // valid.
  chosen_.emplace(Printer(), texts_.failure);
  return &*chosen_;
}

bool QtPrinterSetup::Preview(QWidget* owner, const Draw& draw) {
  // The lambda may hold draw by reference because the preview does not outlive this call.
  QtPrintPreview preview(
      Printer(),
      [this, &draw](QPrinter& printer) {
        QtPrinter painted(printer, texts_.failure);
        draw(painted);
      },
      texts_.preview, OwnerWidget(owner));
  return preview.exec() == QDialog::Accepted;
}
