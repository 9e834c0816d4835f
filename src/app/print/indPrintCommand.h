#pragma once
#include <optional>
#include <string>

#include "app/print/indPrintJob.h"
#include "link/cmcTask.h"
#include "ui/cuiImageList.h"

class PrinterSetup;
class PrintingDialog;
class indMain;

// The printing commands of the main window: the page on screen or every page
// of the tree, after the printer set-up dialog and a preview, with the
// printing dialog open and the main window disabled while pages print. All
// pages print one page per 50 ms tick, so the dialog's button can cancel.
class indPrintCommand {
 public:
  // images: the tree's image list, whose size the printed warning marks take.
  indPrintCommand(indMain& main, PrinterSetup& setup, PrintingDialog& dialog,
                  cuiImageList images = {});

  // open_sheet: the name of the page on screen; empty when none is open,
  // and then nothing prints.
  void PrintSheets(bool all, const std::string& open_sheet);
  bool Running() const { return job_ && job_->Running(); }
  static constexpr int32_t kTickMs = 50;

 private:
  // Prints on printer what the command prints, at once.
  void PrintAtOnce(cmcPrinter& printer, bool all, const std::string& open_sheet);
  std::vector<std::string> TreeSheets() const;
  // The clone file's name for the pages' footer.
  std::string FileName() const;
  void Finish();

  indMain& main_;
  PrinterSetup& setup_;
  PrintingDialog& dialog_;
  cuiImageList images_;
  std::optional<indPrintJob> job_;
  cmcTask ticker_;
};
