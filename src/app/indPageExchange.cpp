/*
 * Moves a page's values out as a table and back in, and compares the current image with another.
 * Export and copy read the page through indPageTable and write it with commas or tabs; import and
 * paste parse their text and meet in Take, which changes the radio, records the step and refreshes
 * the window. Take relies on indPageTable leaving the radio untouched when it refuses a table.
 * Comparisons go through indImageCompare, over the pages of the main controller's index.
 */
#include "app/indPageExchange.h"

#include <cerrno>
#include <fstream>
#include <sstream>

#include "app/ReportFileError.h"
#include "app/indImageCompare.h"
#include "app/indMain.h"
#include "app/indPageTable.h"
#include "overlay/TextHelpers.h"
#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/ReplaceFile.h"
#include "ui/cuiSheetTable.h"

namespace {
const char kTableHeadline[] = "GI_Mess_TableErr_Headline";
const char kRefused[] = "GI_AppMess_Table_Refused";
const char kReasons[] = "GI_AppMess_Table_Reason";

void Tell(const std::string& text) {
  cmcGTex& texts = cmcGTex::Global();
  Platform::Messages().Show(nullptr, text, texts.GetText("GI_Sys_AppTitle", 0),
                            MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
}

std::optional<std::string> ReadWhole(const std::string& path) {
  // Binary mode keeps the line ends as they are in the file and leaves them to the CSV reader. An
  // empty file yields an empty text, not a failure.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The refusal of a table whose quotes are malformed.
dstTableRefusal QuoteRefusal(const cmcCsv::Table& table) {
  const int line = table.problem == cmcCsv::Problem::UnclosedQuote ? 10 : 11;
  // Column 0 marks a refusal that concerns a line and no single field; RefusalText picks its
  // wording by it.
  return {table.problem_line, 0, "", cmcGTex::Global().GetText(kReasons, line)};
}
}  // namespace

std::string indPageExchange::RefusalText(const dstTableRefusal& r) {
  cmcGTex& texts = cmcGTex::Global();
  const std::string line = std::to_string(r.line);
  const std::string column = std::to_string(r.column);
  std::string where;
  // The wording depends on what is known. Malformed quotes have a line only (3), a surplus column
  // has a number but no heading (2), and a value refused in a page column has both (1).
  if (r.column == 0)
    where = FormatText(texts.GetText(kRefused, 3), {line, r.reason});
  else if (r.heading.empty())
    where = FormatText(texts.GetText(kRefused, 2), {line, column, r.reason});
  else
    where = FormatText(texts.GetText(kRefused, 1), {line, column, r.heading, r.reason});
  return texts.GetText(kRefused, 0) + "\n" + where;
}

bool indPageExchange::CheckTable(const std::string& sheet) {
  // Only a page with column headings counts as a table.
  if (indPageTable(cuiSheetTable(cmcGTex::Global(), sheet)).IsTable()) return true;
  Tell(cmcGTex::Global().GetText(kReasons, 0));
  return false;
}

indPageExchange::Result indPageExchange::ExportPage(const std::string& sheet,
                                                    const std::string& path) {
  if (!CheckTable(sheet)) return Result::NotATable;
  const cuiSheetTable page(cmcGTex::Global(), sheet);
  // The whole text is made before the file is touched. The two kinds of failure are told apart for
  // the user: the file could not be created, or it could not be written or replaced.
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
  const std::optional<std::string> text = ReadWhole(path);
  if (!text) {
    ReportFileError(FE_FileOpen, path, errno, kTableHeadline);
    return Result::FileError;
  }
  // The null position tells Take that this is an import: the first record must match the page's
  // headings and the values start below them. A paste passes its cell instead and has no heading
  // record.
  return Take(sheet, cmcCsv::Read(*text), nullptr);
}

std::optional<std::string> indPageExchange::PageText(const std::string& sheet) {
  if (!CheckTable(sheet)) return std::nullopt;
  const cuiSheetTable page(cmcGTex::Global(), sheet);
  return cmcCsv::Write(indPageTable(page).Read(main_.Radio), '\t');
}

indPageExchange::Result indPageExchange::PasteText(const std::string& sheet,
                                                   const std::string& text, cuiCellPos at) {
  return Take(sheet, cmcCsv::Read(text, '\t'), &at);
}

indPageExchange::Result indPageExchange::Take(const std::string& sheet, const cmcCsv::Table& table,
                                              const cuiCellPos* at) {
  const cuiSheetTable page(cmcGTex::Global(), sheet);
  const indPageTable filler(page);
  // An edit still open in the sheet must reach the image first, so that the table is typed over it
  // and the step starts from the state the user sees.
  main_.CommitSheet();
  // Has to come before the image changes; RecordWholeStep below closes the step, so the whole
  // table is undone at once and not cell by cell.
  main_.Steps.BeginWholeStep();
  std::optional<dstTableRefusal> refused;
  // A table with malformed quotes is refused before any value is typed, since its fields cannot be
  // told apart reliably.
  if (table.problem != cmcCsv::Problem::None)
    refused = QuoteRefusal(table);
  else
    refused = at ? filler.Paste(main_.Radio, table, *at) : filler.Import(main_.Radio, table);
  // The values were typed into a copy of the radio, so nothing has to be taken back here, and no
  // step is recorded.
  if (refused) {
    Tell(RefusalText(*refused));
    return Result::Refused;
  }
  // The step is named by the page's caption in the tree; a sheet the tree lacks keeps its sheet
  // name.
  std::string caption = sheet;
  for (const indPageIndex::Page& p : main_.PageIndex().Pages())
    if (p.node.sheet == sheet) caption = p.node.caption;
  const auto kind = at ? indUserSteps::WholeStep::PasteTable : indUserSteps::WholeStep::ImportPage;
  // The place names the sheet but no cell, because the step covers the page as a whole.
  main_.Steps.RecordWholeStep(kind, caption, {sheet, CT_None, CL_None, 0});
  main_.StartWarningTimer();
  main_.CheckModified();
  // The open page still shows the old values; closing it has it built again from the changed image
  // on the next tick.
  main_.CloseSheet();
  return Result::Done;
}

std::optional<dstImageComparison> indPageExchange::CompareWithFile(const std::string& path,
                                                                   bool bytes) {
  // A second controller loads the file, so the current image is not replaced. It gets the same
  // data folder before it starts, and a result other than 0 means the file could not be loaded.
  indMain other;
  other.DataDir = main_.DataDir;
  if (other.StartWithFile(path) != 0) return std::nullopt;
  return CompareWith(other.Radio, bytes);
}

dstImageComparison indPageExchange::CompareWith(const indEditedRadio& other, bool bytes) {
  // Without this a value still being edited would be missing from the comparison.
  main_.CommitSheet();
  return indImageCompare(main_.PageIndex()).Compare(main_.Radio, other, bytes);
}
