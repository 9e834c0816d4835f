// The entry of the printing module (PdfPrinterModule.h).
#include <type_traits>

#include "app/print/PdfPrinterModule.h"
#include "app/print/qt/indPdfPrinter.h"

extern "C" PdfPrinterModule::Factory qx48dn_pdf_printer_factory() {
  static_assert(std::is_same_v<decltype(&qx48dn_pdf_printer_factory), PdfPrinterModule::Entry>);
  return &indPdfPrinter::Make;
}
