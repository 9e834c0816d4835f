#pragma once
#include "app/indPrintCommand.h"
#include "platform/qt/QtPrinterSetup.h"
#include "platform/qt/QtPrintingDialog.h"

class cmcGTex;
class indMain;
class indMainWindow;

// The printing commands of the main window: the page shown or every page of
// the tree, on the printer (or into the PDF file) the set-up dialog chooses.
class indWindowPrinting {
 public:
  indWindowPrinting(indMain& main, indMainWindow& window, cmcGTex& table);

  void Print(bool all);

  QtPrinterSetup& Setup() { return setup_; }
  QtPrintingDialog& Dialog() { return dialog_; }
  indPrintCommand& Command() { return command_; }

 private:
  indMainWindow& window_;
  QtPrinterSetup setup_;
  QtPrintingDialog dialog_;
  indPrintCommand command_;
};
