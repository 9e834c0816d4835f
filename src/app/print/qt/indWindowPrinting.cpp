#include "app/print/qt/indWindowPrinting.h"

#include "app/print/qt/indPdfPrinter.h"
#include "app/qt/indMainWindow.h"
#include "app/qt/indSheetPane.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtText.h"
#include "ui/qt/cuiSheet.h"

namespace {
QtPrinterSetup::Texts SetupTexts(cmcGTex& table) {
  const std::string preview = "GI_Sys_Printer_Preview";
  const auto line = [&](int n) { return QtText(table.GetText(preview, n)); };
  return {
      {line(0), line(1), line(2), line(3), line(4), line(5), line(6), line(7), line(8), line(9)},
      {table.GetAllText("GI_Sys_Printer_CannotStart"), table.GetText("GI_Sys_AppTitle", 0)}};
}

cuiImageList ImagesOf(const QtImageList& images) { return {images.Width(), images.Height()}; }
}  // namespace

indWindowPrinting::indWindowPrinting(indMain& main, indMainWindow& window, cmcGTex& table)
    : window_(window),
      setup_(&window, SetupTexts(table)),
      dialog_(&window),
      command_(main, *this, dialog_, ImagesOf(window.TreeImages())) {
  // The pages are laid out in printer pixels: at the tool's resolution the
  // preview, the printer and a PDF file show what the tool prints. The
  // printer itself is made when first used, so that the window starts
  // without the system's printing support.
  setup_.SetResolution(indPdfPrinter::kDpi);
}

void indWindowPrinting::Print(bool all) {
  const cuiSheet* sheet = window_.Sheets().Sheet();
  command_.PrintSheets(all, sheet ? sheet->Name() : std::string());
}

// Qt's own file output would write into the file as it goes; the chosen PDF
// file is drawn with the dialog's page layout and resolution instead.
cmcPrinter* indWindowPrinting::Choose(QWidget* owner) {
  cmcPrinter* chosen = setup_.Choose(owner);
  QPrinter& printer = setup_.Printer();
  if (!chosen || printer.outputFileName().isEmpty()) return chosen;
  pdf_file_ = indPdfPrinter::ToFile(printer.outputFileName().toStdString(), printer.pageLayout(),
                                    indPdfPrinter::kDpi);
  return pdf_file_.get();
}
