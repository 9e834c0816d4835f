/*
 * Carries a page's cell values out as CSV text and back in, through a file or a string, and
 * compares the edited radio with another. Each way in limits the size of the text before parsing
 * it, then hands the parsed table to Take, the one place here that applies a table to main_.Radio
 * and records it as a single step. Ways out read the radio through indPageTable and write the rows
 * with cmcCsv. A refused table or a failed file is reported to the user here, so callers get only
 * a Result or an empty optional.
 */
#include "app/exchange/indPageExchange.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "app/ReportFileError.h"
#include "app/exchange/indImageCompare.h"
#include "app/exchange/indPageTable.h"
#include "app/indMain.h"
#include "app/shown/indShownValue.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/ReplaceFile.h"
#include "ui/cuiSheetTable.h"

namespace {
const char kTableHeadline[] = "GI_Mess_TableErr_Headline";
const char kRefused[] = "GI_AppMess_Table_Refused";
const char kReasons[] = "GI_AppMess_Table_Reason";
const char kFileReasons[] = "GI_AppMess_Table_File";

void Tell(const std::string& text) {
  cmcGTex& texts = cmcGTex::Global();
  Platform::Messages().Show(nullptr, text, texts.GetText("GI_Sys_AppTitle", 0),
                            MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
}

class OpenFile {
 public:
  // Without waiting for a writer of a FIFO, and never as a terminal.
  explicit OpenFile(const std::string& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  // The object owns its descriptor: a copy would close the same number a second time, perhaps
  // after it had been given to another file.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

// A table file read up to one byte beyond the most a table may hold.
struct TableFile {
  // Stays false on each early return of ReadTableFile, and failure then holds the reason. A file
  // that is too large still counts as read, and is refused by its size.
  bool read = false;
  std::string text;
  std::string failure;  // why it was not read
  size_t size = 0;      // at least the bytes the file holds
};

std::string SystemReason(int error) { return std::strerror(error); }

// Appends to text until it holds most bytes or the file ends. A read interrupted by a signal is
// tried again; on another error the answer is false, errno tells why, and text keeps what came
// before.
bool ReadUpTo(int fd, size_t most, std::string& text) {
  char buffer[1 << 16];
  while (text.size() < most) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, most - text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Checks the kind of file and its size before reading, so an oversized file costs no memory: its
// text stays empty and only its size is passed on.
TableFile ReadTableFile(const std::string& path) {
  TableFile file;
  const OpenFile opened(path);
  struct stat info {};
  // When the open fails, fstat is not called, so errno is still that of the open.
  if (opened.Fd() < 0 || fstat(opened.Fd(), &info) != 0) {
    file.failure = SystemReason(errno);
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    file.failure = cmcGTex::Global().GetText(kFileReasons, 3);
    return file;
  }
  file.size = static_cast<size_t>(info.st_size);
  // Asking for one byte more than the limit reveals a file that grew after fstat: one reported as
  // 100 bytes that now exceeds the limit yields limit + 1 bytes, and the larger size taken below
  // gets it refused.
  if (file.size <= indPageExchange::kMostTableBytes &&
      !ReadUpTo(opened.Fd(), indPageExchange::kMostTableBytes + 1, file.text)) {
    file.failure = SystemReason(errno);
    return file;
  }
  file.size = std::max(file.size, file.text.size());
  file.read = true;
  return file;
}

// The refusal of a table larger than any page's.
std::optional<dstTableRefusal> SizeRefusal(size_t size) {
  // A table of exactly kMostTableBytes is still accepted.
  if (size <= indPageExchange::kMostTableBytes) return std::nullopt;
  return dstTableRefusal{0, 0, "",
                         FillPlaces(cmcGTex::Global().GetText(kFileReasons, 2),
                                    {static_cast<int64_t>(size),
                                     static_cast<int64_t>(indPageExchange::kMostTableBytes)})};
}

// The refusal of a table whose quotes are malformed.
dstTableRefusal QuoteRefusal(const cmcCsv::Table& table) {
  const int line = table.problem == cmcCsv::Problem::UnclosedQuote ? 10 : 11;
  return {table.problem_line, 0, "", cmcGTex::Global().GetText(kReasons, line)};
}
}  // namespace

std::string indPageExchange::RefusalText(const dstTableRefusal& r) {
  cmcGTex& texts = cmcGTex::Global();
  const PlaceValue line = static_cast<int64_t>(r.line);
  const PlaceValue column = static_cast<int64_t>(r.column);
  std::string where;
  if (r.line == 0)
    where = r.reason;
  else if (r.column == 0)
    where = FillPlaces(texts.GetText(kRefused, 3), {line, r.reason});
  else if (r.heading.empty())
    where = FillPlaces(texts.GetText(kRefused, 2), {line, column, r.reason});
  else
    where = FillPlaces(texts.GetText(kRefused, 1), {line, column, r.heading, r.reason});
  return texts.GetText(kRefused, 0) + "\n" + indShownValue::Escaped(where);
}

// Answers whether the sheet's page can be exchanged as a table, and tells the user when it cannot,
// so callers just return.
bool indPageExchange::CheckTable(const std::string& sheet) {
  if (indPageTable(cuiSheetTable(cmcGTex::Global(), sheet)).IsTable()) return true;
  Tell(cmcGTex::Global().GetText(kReasons, 0));
  return false;
}

indPageExchange::Result indPageExchange::ExportPage(const std::string& sheet,
                                                    const std::string& path) {
  if (!CheckTable(sheet)) return Result::NotATable;
  const cuiSheetTable page(cmcGTex::Global(), sheet);
  switch (ReplaceFile(path, cmcCsv::Write(indPageTable(page).Read(main_.Radio)))) {
    case FileReplacement::Done:
      return Result::Done;
    case FileReplacement::NotCreated:
      ReportFileError(FE_FileOpen, path, errno, kTableHeadline);
      return Result::FileError;
    default:
      ReportFileError(FE_FileAccess, path, errno, kTableHeadline);
      return Result::FileError;
  }
}

indPageExchange::Result indPageExchange::ImportPage(const std::string& sheet,
                                                    const std::string& path) {
  if (!CheckTable(sheet)) return Result::NotATable;
  const TableFile file = ReadTableFile(path);
  if (!file.read) {
    ReportFileError(FE_FileOpen, path, file.failure, kTableHeadline);
    return Result::FileError;
  }
  if (const auto refused = SizeRefusal(file.size)) {
    Tell(RefusalText(*refused));
    return Result::Refused;
  }
  return Take(sheet, cmcCsv::Read(file.text), nullptr);
}

indPageExchange::Result indPageExchange::ImportTable(const std::string& sheet,
                                                     const std::string& text) {
  if (!CheckTable(sheet)) return Result::NotATable;
  if (const auto refused = SizeRefusal(text.size())) {
    Tell(RefusalText(*refused));
    return Result::Refused;
  }
  return Take(sheet, cmcCsv::Read(text), nullptr);
}

std::optional<std::string> indPageExchange::PageText(const std::string& sheet, char separator) {
  if (!CheckTable(sheet)) return std::nullopt;
  const cuiSheetTable page(cmcGTex::Global(), sheet);
  return cmcCsv::Write(indPageTable(page).Read(main_.Radio), separator);
}

indPageExchange::Result indPageExchange::PasteText(const std::string& sheet,
                                                   const std::string& text, cuiCellPos at) {
  if (const auto refused = SizeRefusal(text.size())) {
    Tell(RefusalText(*refused));
    return Result::Refused;
  }
  // The tab is given rather than guessed, so commas stay inside a field: "1,5", a tab and "2" make
  // two fields, not three.
  return Take(sheet, cmcCsv::Read(text, '\t'), &at);
}

// Applies a parsed table to the radio: pasted from the cell at, or imported as a whole page when
// at is null. The open sheet is committed before the step begins and before the filler touches the
// radio. A refusal returns before a step is recorded or the sheet closed.
indPageExchange::Result indPageExchange::Take(const std::string& sheet, const cmcCsv::Table& table,
                                              const cuiCellPos* at) {
  const cuiSheetTable page(cmcGTex::Global(), sheet);
  const indPageTable filler(page);
  main_.CommitSheet();
  main_.Steps.BeginWholeStep();
  std::optional<dstTableRefusal> refused;
  if (table.problem != cmcCsv::Problem::None)
    refused = QuoteRefusal(table);
  else
    refused = at ? filler.Paste(main_.Radio, table, *at) : filler.Import(main_.Radio, table);
  if (refused) {
    Tell(RefusalText(*refused));
    return Result::Refused;
  }
  // The sheet's own name serves as caption when no page of the index opens it; if several do, the
  // last one's caption is used.
  std::string caption = sheet;
  for (const indPageIndex::Page& p : main_.PageIndex().Pages())
    if (p.node.sheet == sheet) caption = p.node.caption;
  const auto kind = at ? indUserSteps::WholeStep::PasteTable : indUserSteps::WholeStep::ImportPage;
  main_.Steps.RecordWholeStep(kind, caption, {sheet, CT_None, CL_None, 0});
  main_.StartWarningTimer();
  main_.CheckModified();
  main_.CloseSheet();
  return Result::Done;
}

// Loads the file into a second indMain that lives only for this call; the result holds copies of
// texts and bytes, so it outlives that radio. No value means the file did not load, unlike a
// comparison that found no difference.
std::optional<dstImageComparison> indPageExchange::CompareWithFile(const std::string& path,
                                                                   bool bytes) {
  indMain other;
  other.UseDataFolderOf(main_);
  if (other.StartWithFile(path) != 0) return std::nullopt;
  return CompareWith(other.Radio, bytes);
}

dstImageComparison indPageExchange::CompareWith(const indEditedRadio& other, bool bytes) {
  main_.CommitSheet();
  return indImageCompare(main_.PageIndex()).Compare(main_.Radio, other, bytes);
}
