/*
 * Carries a print request from the set-up checks to the last page. PrintSheets asks for a printer
 * and shows a preview, which draws through a throwaway job, then places the real job in job_. A
 * single page prints straight through; for the whole tree ticker_ steps the job until its end
 * calls Finish.
 */
#include "app/print/indPrintCommand.h"

#include "app/TreeSheetNames.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "app/indMainView.h"
#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/PrinterSetup.h"
#include "platform/PrintingDialog.h"

indPrintCommand::indPrintCommand(indMain& main, PrinterSetup& setup, PrintingDialog& dialog,
                                 cuiImageList images)
    : main_(main), setup_(setup), dialog_(dialog), images_(images) {
  ticker_.SetCallback([this](cmcTask&) {
    if (job_) job_->Step();
  });
}

std::vector<std::string> indPrintCommand::TreeSheets() const {
  return TreeSheetNames(cmcGTex::Global(), "GI_Tree_Main", main_.Radio.ModelIsCps != 0,
                        main_.MakerMode);
}

std::string indPrintCommand::FileName() const {
  return indFileHandling::FileNamePart(main_.DisplayFileName());
}

void indPrintCommand::PrintAtOnce(cmcPrinter& printer, bool all, const std::string& open_sheet) {
  indPrintJob job(cmcGTex::Global(), main_.ActiveCell(), printer, images_, FileName());
  if (!all) {
    job.PrintCurrent(open_sheet);
    return;
  }
  job.StartAll(TreeSheets());
  while (job.Running()) job.Step();
}

void indPrintCommand::PrintSheets(bool all, const std::string& open_sheet) {
  main_.CommitSheet();
  // A running job must be left alone: job_.emplace below would destroy it while the ticker and the
  // cancel button still use it.
  if (open_sheet.empty() || Running()) return;
  cmcGTex& texts = cmcGTex::Global();
  if (!setup_.CanPrint()) {
    Platform::Messages().Show(nullptr, texts.GetAllText("GI_Sys_Printer_NoPrinter"),
                              texts.GetText("GI_Sys_AppTitle", 0), MessageBox::Icon::Error,
                              MessageBox::Buttons::Ok);
    return;
  }
  cmcPrinter* printer = setup_.Choose(nullptr);
  if (!printer) return;
  if (!setup_.Preview(nullptr, [&](cmcPrinter& p) { PrintAtOnce(p, all, open_sheet); })) return;

  indMainView* view = main_.View();
  if (view) view->SetWindowEnabled(false);
  const std::string dialog_key = "GI_Sys_Printer_PrintingDialog";
  // The dialog opens before job_ is filled, so its callback looks the job up at the click instead
  // of capturing it.
  dialog_.Open(
      nullptr,
      {texts.GetText(dialog_key, 0), texts.GetText(dialog_key, 1), texts.GetText(dialog_key, 2)},
      [this] {
        if (job_) job_->Cancel();
      });
  job_.emplace(texts, main_.ActiveCell(), *printer, images_, FileName());
  if (!all) {
    job_->PrintCurrent(open_sheet);
    return Finish();
  }
  job_->SetOnFinished([this] { Finish(); });
  job_->StartAll(TreeSheets());
  ticker_.SetInterval(kTickMs);
}

// For a whole tree this runs inside job_->Step, so job_ must stay filled here: resetting it would
// destroy the job in the middle of its own call.
void indPrintCommand::Finish() {
  ticker_.SetInterval(-1);
  dialog_.Close();
  if (indMainView* view = main_.View()) view->SetWindowEnabled(true);
}
