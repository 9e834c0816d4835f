#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/print/indPagePrinter.h"
#include "platform/datRect.h"
#include "ui/cuiImageList.h"

class cmcGTex;
class cmcPrinter;

// One printing command: the page on screen at once, or every page of the
// tree one page per step, into one document of the printer. A cancel lets
// the job run to its end without printing more, so the pages printed before
// it come out.
class indPrintJob {
 public:
  // handler: what evaluates the cells (an indActiveCell on the edited radio);
  // file_name: the clone file's name (UTF-8), which each page's footer gives
  // with the time the job was made; without one the pages have no footer.
  indPrintJob(cmcGTex& table, cuiCellHandler handler, cmcPrinter& printer, cuiImageList images = {},
              const std::string& file_name = {});

  // The footer's line: the file's name and the local time, to the minute.
  static std::string FooterText(cmcGTex& table, const std::string& file_name, std::time_t now);

  // The area inside the paper margins of the overlay's line "left, top,
  // right, bottom" (millimetres) on a page of this size in printer pixels.
  static datRect Margins(const std::string& line, int32_t dpi, int32_t page_width,
                         int32_t page_height);

  // Prints the sheet as a document of its own; false, and no document
  // started, when the sheet is not to be printed or the document cannot start.
  bool PrintCurrent(const std::string& sheet);
  // Starts printing these sheets, one per Step; the first Step begins the
  // document, the last one ends it.
  void StartAll(std::vector<std::string> sheets);
  // Prints the next sheet of a running print-all job.
  void Step();
  bool Running() const { return running_; }
  void Cancel() { cancel_requested_ = true; }
  bool CancelRequested() const { return cancel_requested_; }
  // Pages printed into the current document.
  int32_t PagesPrinted() const { return pages_printed_; }
  // Called once when a print-all job has ended.
  void SetOnFinished(std::function<void()> finished) { on_finished_ = std::move(finished); }

 private:
  void PrintPage(const std::string& sheet);
  void Finish();

  cmcGTex& table_;
  cuiCellHandler handler_;
  cmcPrinter& printer_;
  cuiImageList images_;
  datRect margins_;
  std::string footer_;
  std::optional<indPagePrinter> pages_;
  std::vector<std::string> sheets_;
  size_t next_ = 0;
  bool running_ = false;
  bool doc_open_ = false;
  bool cancel_requested_ = false;
  int32_t pages_printed_ = 0;
  std::function<void()> on_finished_;
};
