// Printing into PDF files through Qt: the pages of Print All, a page shrunk
// onto the paper, the printing dialog's cancel, the set-up dialog and the
// preview. Pages are counted and read with poppler-utils.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

#include "app/print/indPagePrinter.h"
#include "app/print/indPrintCommand.h"
#include "app/print/qt/indPdfPrinter.h"
#include "platform/PrinterSetup.h"
#include "platform/qt/QtPrinterSetup.h"
#include "platform/qt/QtPrintingDialog.h"
#include "qt/QtTestSupport.h"
#include "support/PdfTools.h"
#include "support/PrintedTitles.h"
#include "support/RecordingMainView.h"
#include "ui/cuiSheetCore.h"

namespace {

// Counts the pages begun in the document of the printer it passes on to.
class PageCounter : public cmcPrinter {
 public:
  // Holds a reference and not the printer itself, so the wrapped printer must outlive the counter.
  explicit PageCounter(cmcPrinter& printer) : printer_(printer) {}
  int32_t Dpi() const override { return printer_.Dpi(); }
  int32_t PageWidth() const override { return printer_.PageWidth(); }
  int32_t PageHeight() const override { return printer_.PageHeight(); }
  bool BeginDoc() override {
    // A document starts with its first page open, so a successful start counts 1 without any
    // NewPage. A failed one leaves 0.
    pages = printer_.BeginDoc() ? 1 : 0;
    return pages == 1;
  }
  void NewPage() override {
    ++pages;
    printer_.NewPage();
  }
  void EndDoc() override { printer_.EndDoc(); }
  cmcCanvas& Canvas() override { return printer_.Canvas(); }
  int pages = 0;

 private:
  cmcPrinter& printer_;
};

// The set-up dialog chose a PDF file; the preview is answered Print.
class PdfSetup : public PrinterSetup {
 public:
  explicit PdfSetup(std::string path) : path_(std::move(path)) {}
  bool CanPrint() const override { return true; }
  // Returns the counter in place of the PDF printer, so each page passes through it. Both stay
  // with this object, and the pointer holds until the next Choose or the end of the setup.
  cmcPrinter* Choose(QWidget*) override {
    pdf_ = indPdfPrinter::ToFile(path_);
    counter_.emplace(*pdf_);
    return &*counter_;
  }
  // Answers Print without calling the draw function, so pages reach the printer from the print run
  // alone.
  bool Preview(QWidget*, const Draw&) override { return true; }
  int Pages() const { return counter_ ? counter_->pages : 0; }

 private:
  std::string path_;
  std::unique_ptr<cmcPrinter> pdf_;
  // PageCounter has a reference member and cannot be assigned, so emplace builds a new one for
  // each printer. Declared after pdf_, it is destroyed before the printer it refers to.
  std::optional<PageCounter> counter_;
};

class PrintPdfTest : public QtModelTest {
 protected:
  void RunTicks(indPrintCommand& command) {
    // Advances the test's pacer one tick at a time until the command has finished. The limit of
    // 200 makes a command that hangs fail the checks that follow instead of blocking the run.
    for (int i = 0; i < 200 && command.Running(); ++i) pacer.RunFor(indPrintCommand::kTickMs);
  }
  RecordingMainView view;
  QWidget window;
};

TEST_F(PrintPdfTest, PrintAllGivesOnePagePerPrintablePageStartingWithTheFirst) {
  UseModel(true);
  Main().SetView(&view);
  const std::string pdf = temp.File("all.pdf");
  PdfSetup setup(pdf);
  QtPrintingDialog dialog(&window);
  indPrintCommand command(Main(), setup, dialog);
  command.PrintSheets(true, "GI_Page_Common");
  // PrintSheets returns while the work is still to be done in ticks, so the dialog can be examined
  // before the first of them runs.
  ASSERT_NE(dialog.Dialog(), nullptr);
  EXPECT_TRUE(dialog.Dialog()->isVisible());
  SaveScreenshot(*dialog.Dialog(), "printing-dialog");
  RunTicks(command);
  EXPECT_EQ(dialog.Dialog(), nullptr);
  // The view is disabled once and enabled once, in that order, so the window cannot stay locked
  // after printing.
  EXPECT_EQ(view.enabled_calls, (std::vector<bool>{false, true}));
  const std::vector<std::string> titles = PrintedTitles(true);
  // Asserted, because the page numbers below are taken from this count. PDF pages count from 1,
  // the titles from 0.
  ASSERT_EQ(PdfPageCount(pdf), static_cast<int>(titles.size()));
  EXPECT_NE(PdfPageText(pdf, 1).find(titles.front()), std::string::npos);
  EXPECT_NE(PdfPageText(pdf, static_cast<int>(titles.size())).find(titles.back()),
            std::string::npos);
  EXPECT_TRUE(RenderPdfPage(pdf, 1, BuildDir() + "/print-all-page1.png"));
}

TEST_F(PrintPdfTest, TheDialogsButtonAfterPageFourEndsTheDocumentWithFourPages) {
  UseModel(false);
  const std::string pdf = temp.File("cancelled.pdf");
  PdfSetup setup(pdf);
  QtPrintingDialog dialog(&window);
  indPrintCommand command(Main(), setup, dialog);
  command.PrintSheets(true, "GI_Page_Common");
  // NewPage starts a page in the tick that prints it: three new pages, four printed.
  while (command.Running() && setup.Pages() < 4) pacer.RunFor(indPrintCommand::kTickMs);
  ASSERT_NE(dialog.Button(), nullptr);
  EXPECT_EQ(setup.Pages(), 4);
  QTest::mouseClick(dialog.Button(), Qt::LeftButton);
  // The click asks for the end; the remaining ticks let the command close the document, after
  // which the file can be read.
  RunTicks(command);
  EXPECT_EQ(PdfPageCount(pdf), 4);
  EXPECT_NE(PdfPageText(pdf, 4).find(PrintedTitles(false)[3]), std::string::npos);
}

// Answers CR_None for each cell, so these sheets print their own text and need no radio data
// behind them.
const cuiCellHandler kLabelsOnly = [](cmcCellCapsule&, bool) -> uint8_t { return CR_None; };

// A sheet of a hundred rows and more at 9 points on A4: about twice as high
// as the room inside the frame.
std::string LongSheetOverlay(int rows) {
  std::string text =
      "#GI_Sys_AppTitle\nQX-48DN\n#GI_Sys_Printer_CannotStart\nNo document.\n"
      "#GI_Sys_Printer_Margins\n15,15,15,15\n#GI_Sys_Printer_FontPoints\n9\n"
      "#GI_Sys_Printer_FrameFont\n8\n#GI_Sys_AppTitleRev\nQX-48DN Rev. 1.00\n"
      "#GI_Sys_Maker\nVelk Inc.\n"
      "#Long_Style\n(TitleString=A long page)\n#Long_BasicCell\n{WH}\n#Long_Cells\n";
  // Both columns carry the row number, so a missing row or a column cut off can be told from the
  // printed text.
  for (int r = 0; r < rows; ++r)
    text += "row " + std::to_string(r) + "|{WH>}value " + std::to_string(r) + "\n";
  return text + "#End_Of_Ovl\n";
}

TEST_F(PrintPdfTest, APageTwiceAsHighAsTheFrameComesOutWholeOnOnePage) {
  const int rows = 125;
  UseOverlay(LongSheetOverlay(rows));
  const std::string pdf = temp.File("long.pdf");
  // Owned here and not by a setup, so the test decides when the file is finished.
  std::unique_ptr<cmcPrinter> printer = indPdfPrinter::ToFile(pdf);
  {
    // At the first build's font the grid is about twice the room in the frame.
    const datRect margins = indPrintJob::Margins("15,15,15,15", printer->Dpi(),
                                                 printer->PageWidth(), printer->PageHeight());
    indPagePrinter pages(cmcGTex::Global(), kLabelsOnly, *printer, margins, {});
    cuiSheetCore sheet(cmcGTex::Global(), kLabelsOnly, "Long", nullptr, 0, 0);
    sheet.SetPrinter(printer->Dpi());
    sheet.SetFontHeight(indPagePrinter::FontHeight(9, printer->Dpi()));
    sheet.Show(printer->Canvas(), 100);
    const datRect inner = pages.Frame(sheet, false);
    const datRect grid = pages.GridLayout(sheet, inner.left, inner.top, false);
    // Checks the premise by measuring without printing: had the sheet fitted the frame already,
    // the job would have nothing to shrink and the test would prove nothing.
    const double ratio = static_cast<double>(grid.Height()) / inner.Height();
    ASSERT_GT(ratio, 1.8);
    ASSERT_LT(ratio, 2.4);
  }
  indPrintJob job(cmcGTex::Global(), kLabelsOnly, *printer);
  ASSERT_TRUE(job.PrintCurrent("Long"));
  // Destroys the printer before the file is opened by the PDF tools, so that everything has been
  // written.
  printer.reset();
  ASSERT_EQ(PdfPageCount(pdf), 1);
  const std::string text = PdfPageText(pdf, 1);
  // The first and last of the 125 rows in both columns, and the maker from the frame: a page cut
  // off at the bottom or the right would lose one of these.
  for (const char* row : {"row 0", "value 0", "row 124", "value 124", "Velk Inc."})
    EXPECT_NE(text.find(row), std::string::npos) << row;
  EXPECT_TRUE(RenderPdfPage(pdf, 1, BuildDir() + "/print-long-page.png"));
}

TEST_F(PrintPdfTest, ThePrintingDialogIsLaidOutByItsLabelAndItsButtonCancels) {
  QtPrintingDialog dialog(&window);
  int cancels = 0;
  dialog.Open(nullptr, {"Printing", "Printing the pages...", "Cancel"}, [&] { ++cancels; });
  QDialog& shown = *dialog.Dialog();
  EXPECT_EQ(shown.windowTitle(), "Printing");
  QLabel* label = shown.findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  const QSize l = label->size();
  // The label sets all the sizes. With a label of 100 by 20 and a button 25 high, the dialog is
  // 200 wide and 3 * (20 + 25) = 135 high, the button 120 wide, and the label starts at 40.
  EXPECT_EQ(shown.width(), 2 * l.width());
  EXPECT_EQ(shown.height(), 3 * (l.height() + dialog.Button()->height()));
  // The cast drops the fraction: a label 104 wide gives 124.8 and so a button of 124.
  EXPECT_EQ(dialog.Button()->width(), static_cast<int>(1.2 * l.width()));
  EXPECT_EQ(label->y(), 2 * l.height());
  EXPECT_FALSE(shown.windowFlags() & Qt::WindowCloseButtonHint);
  QTest::mouseClick(dialog.Button(), Qt::LeftButton);
  EXPECT_EQ(cancels, 1);
  // Escape counts as a cancel like the button. Neither closes the dialog by itself: it is still
  // there for the second cancel, and Close() takes it away.
  QTest::keyClick(&shown, Qt::Key_Escape);
  EXPECT_EQ(cancels, 2);
  dialog.Close();
  EXPECT_EQ(dialog.Dialog(), nullptr);
}

// The strings are matched by position, so their order matters. In the page text, %1 and %2 are the
// places for the numbers.
QtPrinterSetup::Texts SetupTexts() {
  return {{"Print Preview", "Print", "Cancel", "First page", "Previous page", "Next page",
           "Last page", "Page %1 of %2", "Fit width", "Fit page"},
          {"No document.", "QX-48DN"}};
}

TEST_F(PrintPdfTest, TheSetUpDialogChoosesAPdfFileAndThePreviewShowsThePages) {
  UseModel(true);
  QtPrinterSetup setup(&window, SetupTexts());
  const std::string pdf = temp.File("chosen.pdf");
  // The output is set beforehand, so accepting the dialog unchanged already selects the PDF file.
  setup.Printer().setOutputFormat(QPrinter::PdfFormat);
  setup.Printer().setOutputFileName(QString::fromStdString(pdf));
  WhenModalOpens([](QWidget& shown) { static_cast<QDialog&>(shown).reject(); });
  // A rejected set-up dialog gives no printer, and the setup can be asked again afterwards.
  EXPECT_EQ(setup.Choose(nullptr), nullptr);
  WhenModalOpens([](QWidget& shown) {
    EXPECT_NE(qobject_cast<QPrintDialog*>(&shown), nullptr);
    static_cast<QDialog&>(shown).accept();
  });
  cmcPrinter* printer = setup.Choose(nullptr);
  ASSERT_NE(printer, nullptr);
  EXPECT_GT(printer->PageWidth(), 0);

  const std::vector<std::string> names = {"GI_Page_Person_Cps", "GI_Page_Folder", "GI_Page_Conv"};
  int preview_pages = 0;
  WhenModalOpens([&](QWidget& shown) {
    auto& preview = static_cast<QtPrintPreview&>(shown);
    preview_pages = preview.Preview().pageCount();
    SaveScreenshot(preview, "print-preview");
    QTest::mouseClick(&preview.PrintButton(), Qt::LeftButton);
  });
  // The function gets the preview's own printer and not the chosen one. It runs the job to its end
  // before it returns, as the preview can show just what has been drawn by then.
  const bool print = setup.Preview(nullptr, [&](cmcPrinter& p) {
    indPrintJob job(cmcGTex::Global(), Main().ActiveCell(), p);
    job.StartAll(names);
    while (job.Running()) job.Step();
  });
  EXPECT_TRUE(print);
  // Three names go in and two pages are expected: a name does not have to give a page.
  EXPECT_EQ(preview_pages, 2);
  WhenModalOpens([](QWidget& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
  // Escape must answer false, which keeps it apart from the Print button above.
  EXPECT_FALSE(setup.Preview(nullptr, [](cmcPrinter&) {}));

  // The printer from Choose is still usable after both previews. It belongs to setup, which
  // therefore has to live until the job is done.
  indPrintJob job(cmcGTex::Global(), Main().ActiveCell(), *printer);
  ASSERT_TRUE(job.PrintCurrent("GI_Page_Conv"));
  // One page, from PrintCurrent alone: the two pages of the preview must not have gone into the
  // chosen file.
  EXPECT_EQ(PdfPageCount(pdf), 1);
}

TEST_F(PrintPdfTest, WithoutPrintersAndWithoutPrintingToAFileNothingCanPrint) {
  // By default printing to a file is allowed, so this holds on a machine with no printer and is
  // checked before the test may be skipped.
  EXPECT_TRUE(QtPrinterSetup(&window, SetupTexts()).CanPrint());
  // With a printer installed CanPrint() has a reason to be true, so the last check makes sense
  // just where there is none.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  EXPECT_FALSE(QtPrinterSetup(&window, SetupTexts(), false).CanPrint());
}

}  // namespace
