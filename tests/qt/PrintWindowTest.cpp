// Printing from the main window's menu: the set-up dialog choosing a PDF
// file, the preview, the printing dialog, one page per tick and the window
// disabled meanwhile.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "app/TreeSheetNames.h"
#include "app/indFileHandling.h"
#include "app/print/qt/indPdfPrinter.h"
#include "app/print/qt/indWindowPrinting.h"
#include "qt/MainWindowTestSupport.h"
#include "support/CommandLineTool.h"
#include "support/FaultTargets.h"
#include "support/PdfTools.h"
#include "ui/cuiSheetStyle.h"

namespace {

// Runs act on the next modal window of type T as soon as it shows.
template <typename T>
void WhenModalOfType(std::function<void(T&)> act) {
  // The function holds a shared pointer to itself, which keeps it alive from one timer to the next
  // after this call has returned. Clearing it after act ends that cycle.
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act = std::move(act), poll] {
    // A modal window of another type is left alone and looked at again in 5 ms. The wait for the
    // preview needs this, since it is started while the set-up dialog is still the active modal
    // window.
    if (T* modal = dynamic_cast<T*>(QApplication::activeModalWidget())) {
      act(*modal);
      *poll = nullptr;
    } else {
      QTimer::singleShot(5, *poll);
    }
  };
  QTimer::singleShot(0, *poll);
}

// Runs printing as the main window does: a menu command goes through the cell handler to
// PrintHook, which calls indWindowPrinting. A test calls Start and OpenPage first, then Printing
// to connect the hook, then AnswerTheDialogs, and Command last, because the dialogs block inside
// that call until their waiting answers reach them.
class PrintWindowTest : public MainWindowTest {
 protected:
  indWindowPrinting& Printing() {
    printing = std::make_unique<indWindowPrinting>(Main(), *window, cmcGTex::Global());
    // The hook looks up printing when it is called, so the object made above must still be held by
    // then.
    commands->PrintHook = [this](bool all) { printing->Print(all); };
    QPrinter& printer = printing->Setup().Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return *printing;
  }
  // The set-up dialog is accepted as it stands; the preview is answered Print.
  void AnswerTheDialogs() {
    WhenModalOfType<QPrintDialog>([this](QPrintDialog& dialog) {
      // Armed before accept(), so the wait is already pending when the preview opens after the
      // set-up dialog.
      WhenModalOfType<QtPrintPreview>([this](QtPrintPreview& preview) {
        preview_pages = preview.Preview().pageCount();
        QTest::mouseClick(&preview.PrintButton(), Qt::LeftButton);
      });
      dialog.accept();
    });
  }
  // Sends the menu item's id to the active cell handler as an edit, without going through the
  // menu's widgets. The capsule points at the local cell, so both live until the handler returns.
  void Command(int32_t cell_id) {
    cmcCellObj cell;
    cell.CellId = cell_id;
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Action = CA_Edit;
    Main().ActiveCell().HandleCell(capsule, false);
  }
  // Works out the expected pages from the overlay on its own: the sheets of the tree in tree
  // order, less those whose style has NoPrint. A fresh style for each name keeps one sheet's
  // settings from reaching the next.
  std::vector<std::string> PrintedTitles() const {
    std::vector<std::string> titles;
    for (const std::string& name : TreeSheetNames(cmcGTex::Global(), "GI_Tree_Main", true, false)) {
      cuiSheetStyle style;
      style.Apply(cmcGTex::Global().GetText(name + "_Style", 0));
      if (!style.NoPrint) titles.push_back(style.TitleString);
    }
    return titles;
  }

  std::string pdf = temp.File("window.pdf");
  // Refers to the window and the controller, which belong to the base class and are therefore
  // destroyed after it.
  std::unique_ptr<indWindowPrinting> printing;
  int preview_pages = 0;
};

TEST_F(PrintWindowTest, PrintAllFromTheMenuPrintsEveryPageIntoTheChosenFile) {
  Start();
  OpenPage("GI_Page_Conv");
  indWindowPrinting& p = Printing();
  AnswerTheDialogs();
  Command(CL_Menu_File_Print_All);
  const std::vector<std::string> titles = PrintedTitles();
  EXPECT_EQ(preview_pages, static_cast<int>(titles.size()));
  // Command has returned with both dialogs answered, but no tick has run yet, so this is the state
  // in the middle of printing.
  EXPECT_TRUE(p.Command().Running());
  EXPECT_FALSE(window->isEnabled());
  ASSERT_NE(p.Dialog().Dialog(), nullptr);
  // The window behind is disabled, yet its printing dialog must stay usable or nobody could
  // cancel.
  EXPECT_TRUE(p.Dialog().Dialog()->isEnabled());
  EXPECT_FALSE(window->close());  // refused while the pages print
  // At most 100 ticks, so a job that never ends fails the next check instead of hanging.
  for (int i = 0; i < 100 && p.Command().Running(); ++i) pacer.RunFor(indPrintCommand::kTickMs);
  EXPECT_FALSE(p.Command().Running());
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(p.Dialog().Dialog(), nullptr);
  ASSERT_EQ(PdfPageCount(pdf), static_cast<int>(titles.size()));
  EXPECT_NE(PdfPageText(pdf, 1).find(titles.front()), std::string::npos);
}

// Qt's printing support plugin (CUPS on Linux) is mapped into this process.
bool PrintingSupportLoaded() {
  std::ifstream maps("/proc/self/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find("/printsupport/") != std::string::npos;
}

// Making the printer loads the system's printing support, which costs the
// window's start-up: it waits for the first print or preview, and the printer
// made then still lays the pages out at the tool's resolution.
TEST_F(PrintWindowTest, ThePrinterIsMadeAtItsFirstUseAtTheToolsResolution) {
  if (PrintingSupportLoaded()) GTEST_SKIP() << "an earlier test in this process loaded it";
  Start();
  indWindowPrinting printing(Main(), *window, cmcGTex::Global());
  EXPECT_FALSE(PrintingSupportLoaded());
  EXPECT_EQ(printing.Setup().Printer().resolution(), indPdfPrinter::kDpi);
  EXPECT_TRUE(PrintingSupportLoaded());
}

TEST(PrintPreviewSizeTest, TheDialogTakesMostOfTheWorkAreaAndNeverMore) {
  const struct {
    QRect available;
    QSize size;
  } cases[] = {
      {{0, 0, 1024, 800}, {600, 720}},   // an 800-pixel screen
      {{0, 0, 1024, 768}, {575, 691}},   // the default 720 x 860 would not fit
      {{0, 0, 1920, 1200}, {716, 860}},  // a large screen keeps the usual size
      {{0, 0, 500, 1200}, {450, 860}},
  };
  for (const auto& c : cases) EXPECT_EQ(QtPrintPreview::SizeFor(c.available), c.size);
}

// On a small screen the preview fits with its buttons, and moves between the
// pages of all pages and zooms from its tool bar.
TEST_F(PrintWindowTest, ThePreviewFitsASmallScreenAndMovesBetweenItsPages) {
  Start();
  OpenPage("GI_Page_Conv");
  Printing();
  const QRect available = window->screen()->availableGeometry();
  const int pages = static_cast<int>(PrintedTitles().size());
  WhenModalOfType<QPrintDialog>([&](QPrintDialog& dialog) {
    WhenModalOfType<QtPrintPreview>([&](QtPrintPreview& preview) {
      Settle();
      EXPECT_LE(preview.frameGeometry().height(), available.height());
      EXPECT_LE(preview.frameGeometry().width(), available.width());
      const QRect print_button(preview.PrintButton().mapTo(&preview, QPoint(0, 0)),
                               preview.PrintButton().size());
      EXPECT_TRUE(preview.rect().contains(print_button));
      EXPECT_EQ(preview.PageText(), QString("Page 1 of %1").arg(pages));
      EXPECT_FALSE(preview.Action(QtPrintPreview::Command::Previous).isEnabled());
      preview.Action(QtPrintPreview::Command::Next).trigger();
      EXPECT_EQ(preview.PageText(), QString("Page 2 of %1").arg(pages));
      preview.Action(QtPrintPreview::Command::Last).trigger();
      EXPECT_EQ(preview.PageText(), QString("Page %1 of %1").arg(pages));
      EXPECT_FALSE(preview.Action(QtPrintPreview::Command::Next).isEnabled());
      preview.Action(QtPrintPreview::Command::FitPage).trigger();
      EXPECT_EQ(preview.Preview().zoomMode(), QPrintPreviewWidget::FitInView);
      preview.Action(QtPrintPreview::Command::First).trigger();
      EXPECT_EQ(preview.PageText(), QString("Page 1 of %1").arg(pages));
      preview.Action(QtPrintPreview::Command::FitWidth).trigger();
      EXPECT_EQ(preview.Preview().zoomMode(), QPrintPreviewWidget::FitToWidth);
      Settle();
      preview.grab().save(QString::fromStdString(BuildDir() + "/print-preview-800.png"));
      preview.reject();
    });
    dialog.accept();
  });
  Command(CL_Menu_File_Print_All);
  Settle();
  EXPECT_FALSE(printing->Command().Running());
}

TEST_F(PrintWindowTest, PrintCurrentPrintsThePageOnScreen) {
  Start();
  OpenPage("GI_Page_SysMes_Call").Grid().setFocus();
  Printing();
  AnswerTheDialogs();
  Command(CL_Menu_File_Print_Current);
  Settle();
  EXPECT_EQ(preview_pages, 1);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_EQ(window->focusWidget(), &Sheet()->Grid());  // where it was before
  ASSERT_EQ(PdfPageCount(pdf), 1);
  EXPECT_NE(PdfPageText(pdf, 1).find("Call messages"), std::string::npos);
  EXPECT_TRUE(RenderPdfPage(pdf, 1, BuildDir() + "/print-window-messages.png"));
}

// The window and the tool draw the same pages: at one resolution the display
// texts' glyphs come out alike, and both footers name the file.
TEST_F(PrintWindowTest, TheWindowsPdfIsTheToolsPdf) {
  Start();
  const std::string clone = temp.File("calls.zcf");
  ASSERT_EQ(Main().Files().SaveFile(clone), 0);
  OpenPage("GI_Page_SysMes_Call");
  Printing();
  AnswerTheDialogs();
  Command(CL_Menu_File_Print_Current);
  Settle();
  ASSERT_EQ(PdfPageCount(pdf), 1);
  const std::string tool_pdf = temp.File("tool.pdf");
  const ToolResult r = RunCommandLineTool(
      QX_BIN_DIR, {"print", clone, "-o", tool_pdf, "--sheet", "GI_Page_SysMes_Call"}, temp);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::regex footer("calls\\.zcf, printed \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d");
  const std::string window_text = PdfPageText(pdf, 1);
  const std::string tool_text = PdfPageText(tool_pdf, 1);
  EXPECT_TRUE(std::regex_search(window_text, footer)) << window_text;
  EXPECT_TRUE(std::regex_search(tool_text, footer)) << tool_text;
  EXPECT_EQ(std::regex_replace(window_text, footer, ""), std::regex_replace(tool_text, footer, ""));
  // Above the footer (whose minute may differ) the pages are the same pixels.
  ASSERT_TRUE(RenderPdfPage(pdf, 1, temp.File("window.png")));
  ASSERT_TRUE(RenderPdfPage(tool_pdf, 1, temp.File("tool.png")));
  const QImage window_page(QString::fromStdString(temp.File("window.png")));
  const QImage tool_page(QString::fromStdString(temp.File("tool.png")));
  ASSERT_EQ(window_page.size(), tool_page.size());
  const QRect above_footer(0, 0, window_page.width(), window_page.height() * 9 / 10);
  EXPECT_TRUE(window_page.copy(above_footer) == tool_page.copy(above_footer));
}

// The chosen PDF file is written as a clone file is: a device stays a device
// and a full disk keeps the previous document; a box names the file and why.
TEST_F(PrintWindowTest, APdfThatCannotBeWrittenSaysWhyAndKeepsWhatWasThere) {
  SmallFileSystem full(temp.File("full"));
  ASSERT_TRUE(full.Mounted()) << "a tmpfs could not be mounted";
  const std::string device = temp.File("device.pdf");
  ASSERT_TRUE(MakeCharDevice(device));
  const std::string previous(20000, 'p');
  const std::string on_full = temp.Write("full/keep.pdf", previous);
  full.Fill();
  struct Case {
    std::string file;
    const char* reason;
    std::function<bool()> kept;
  };
  const Case cases[] = {
      {device, "Operation not supported", [&] { return IsKind(device, S_IFCHR); }},
      {on_full, "No space left on device", [&] { return ReadWholeFile(on_full) == previous; }},
  };
  Start();
  OpenPage("GI_Page_SysMes_Call");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    pdf = c.file;
    boxes.ClearBoxes();
    Printing();
    AnswerTheDialogs();
    Command(CL_Menu_File_Print_Current);
    Settle();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const std::string& text = boxes.Boxes()[0].text;
    EXPECT_NE(text.find(c.file), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_TRUE(c.kept());
  }
}

}  // namespace
