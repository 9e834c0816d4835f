/*
 * Splits the canvas's single list of calls into pages by noting its length whenever a page starts.
 * A refused BeginDoc records neither an event nor a page.
 */
#include "doubles/RecordingPrinter.h"

bool RecordingPrinter::BeginDoc() {
  if (refuse_begin_) return false;
  events_.push_back("Begin");
  page_starts_.push_back(canvas_.Calls().size());
  return true;
}

void RecordingPrinter::NewPage() {
  events_.push_back("NewPage");
  page_starts_.push_back(canvas_.Calls().size());
}

void RecordingPrinter::EndDoc() { events_.push_back("End"); }

std::vector<std::string> RecordingPrinter::PageCalls(int32_t n) const {
  const std::vector<std::string>& calls = canvas_.Calls();
  // A page number out of range throws here; the last page runs to the end of the calls.
  const size_t begin = page_starts_.at(static_cast<size_t>(n));
  const size_t end =
      static_cast<size_t>(n) + 1 < page_starts_.size() ? page_starts_[n + 1] : calls.size();
  const auto first = calls.begin() + static_cast<std::ptrdiff_t>(begin);
  return std::vector<std::string>(first, calls.begin() + static_cast<std::ptrdiff_t>(end));
}
