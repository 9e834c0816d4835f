#pragma once
#include <memory>

#include "app/print/indPrintCommand.h"
#include "platform/PrinterSetup.h"
#include "platform/qt/QtPrinterSetup.h"
#include "platform/qt/QtPrintingDialog.h"

class cmcGTex;
class indMain;
class indMainWindow;

// The printing commands of the main window: the page shown or every page of
// the tree, on the printer (or into the PDF file) the set-up dialog chooses.
// A PDF file is rendered into memory and replaced as a clone file is saved
// (indPdfPrinter), so a failed write keeps the previous file and says why.
class indWindowPrinting : public PrinterSetup {
 public:
  indWindowPrinting(indMain& main, indMainWindow& window, cmcGTex& table);

  void Print(bool all);

  bool CanPrint() const override { return setup_.CanPrint(); }
  cmcPrinter* Choose(QWidget* owner) override;
  bool Preview(QWidget* owner, const Draw& draw) override { return setup_.Preview(owner, draw); }

  QtPrinterSetup& Setup() { return setup_; }
  QtPrintingDialog& Dialog() { return dialog_; }
  indPrintCommand& Command() { return command_; }

 private:
  indMainWindow& window_;
  QtPrinterSetup setup_;
  QtPrintingDialog dialog_;
  std::unique_ptr<cmcPrinter> pdf_file_;
  indPrintCommand command_;
};
