#pragma once
#include <memory>
#include <string>

#include "platform/cmcPrinter.h"

// The tool's PDF printer lives in a module of its own (qx48dn-print.so), which
// the print command loads, so that the other commands start without Qt's GUI
// libraries. The module's entry returns its printer factory: the printer draws
// a PDF document into document, which it holds once the document ends (path
// names it in messages); null when it cannot be made.
namespace PdfPrinterModule {
using Factory = std::unique_ptr<cmcPrinter> (*)(const std::string& path, std::string& document);
using Entry = Factory (*)();

inline constexpr char kFileName[] = "qx48dn-print.so";
// The name of the module's entry function (app/print/module/PdfPrinterEntry.cpp).
inline constexpr char kEntryName[] = "qx48dn_pdf_printer_factory";
}  // namespace PdfPrinterModule
