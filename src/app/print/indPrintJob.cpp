/*
 * Turns sheet names into pages of one printer document. Both ways of printing make a fresh page
 * printer from the margins and footer worked out in the constructor. PrintCurrent begins, prints
 * and ends in one call, while StartAll only queues the names and repeated Step calls print them
 * until Finish ends the document and reports.
 */
#include "app/print/indPrintJob.h"

#include "overlay/Blanks.h"
#include "overlay/DecimalText.h"
#include "overlay/FillPlaces.h"
#include "overlay/TextPieces.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "platform/cmcPrinter.h"
#include "ui/cuiSheetStyle.h"

namespace {
constexpr double kInchPerMillimetre = 0.03937007874015748;

double MillimetresIn(const std::string& line, int n) {
  std::string field = FieldOf(line, ',', n).value_or("");
  TrimBlanks(field);
  return DecimalOf(field);
}
}  // namespace

indPrintJob::indPrintJob(cmcGTex& table, cuiCellHandler handler, cmcPrinter& printer,
                         cuiImageList images, const std::string& file_name)
    : table_(table),
      handler_(std::move(handler)),
      printer_(printer),
      images_(images),
      footer_(file_name.empty() ? std::string()
                                : FooterText(table, file_name, std::time(nullptr))) {
  margins_ = Margins(table_.GetText("GI_Sys_Printer_Margins", 0), printer_.Dpi(),
                     printer_.PageWidth(), printer_.PageHeight());
}

std::string indPrintJob::FooterText(cmcGTex& table, const std::string& file_name, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
  return FillPlaces(table.GetText("GI_Sys_Printer_Footer", 0),
                    {Utf8ToLatin1(file_name), std::string(when)});
}

// Right and bottom are measured back from the page's far edges, and fractions are cut off. With
// "20, 20, 20, 20" at 300 dpi on a 2480 by 3508 page, 20 mm is 236.22 pixels, which gives left and
// top 236, right 2243 and bottom 3271.
datRect indPrintJob::Margins(const std::string& line, int32_t dpi, int32_t page_width,
                             int32_t page_height) {
  const auto pixels = [&](int n) { return MillimetresIn(line, n) * dpi * kInchPerMillimetre; };
  return {static_cast<int32_t>(pixels(0)), static_cast<int32_t>(pixels(1)),
          static_cast<int32_t>(page_width - pixels(2)),
          static_cast<int32_t>(page_height - pixels(3))};
}

// The style is read before BeginDoc, so a NoPrint sheet starts no document. on_finished_ is not
// called on this path; the caller has to tidy up itself.
bool indPrintJob::PrintCurrent(const std::string& sheet) {
  cuiSheetStyle style;
  style.Apply(table_.GetText(sheet + "_Style", 0));
  if (style.NoPrint) return false;
  pages_.emplace(table_, handler_, printer_, margins_, images_, footer_);
  pages_printed_ = 0;
  if (!printer_.BeginDoc()) return false;
  PrintPage(sheet);
  printer_.EndDoc();
  return pages_printed_ > 0;
}

void indPrintJob::StartAll(std::vector<std::string> sheets) {
  sheets_ = std::move(sheets);
  next_ = 0;
  running_ = true;
}

void indPrintJob::Step() {
  if (!running_) return;
  if (next_ == 0) {
    pages_.emplace(table_, handler_, printer_, margins_, images_, footer_);
    pages_printed_ = 0;
    doc_open_ = printer_.BeginDoc();
    // A document that cannot start prints nothing; its printer said why.
    if (!doc_open_) return Finish();
  }
  if (next_ < sheets_.size() && !sheets_[next_].empty()) PrintPage(sheets_[next_]);
  // An empty name uses up a step too. Three names take three steps, and the third also ends the
  // document.
  ++next_;
  if (next_ >= sheets_.size()) Finish();
}

void indPrintJob::PrintPage(const std::string& sheet) {
  if (pages_->PrintSheet(sheet, cancel_requested_)) ++pages_printed_;
}

// doc_open_ keeps EndDoc away from a document that never began. The callback comes last so that it
// already finds Running() false.
void indPrintJob::Finish() {
  if (doc_open_) printer_.EndDoc();
  doc_open_ = false;
  running_ = false;
  if (on_finished_) on_finished_();
}
