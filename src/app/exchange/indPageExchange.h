#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "app/exchange/cmcCsv.h"
#include "app/exchange/dstImageComparison.h"
#include "app/exchange/dstTableRefusal.h"
#include "ui/cuiCellPos.h"

class indEditedRadio;
class indMain;

// The main controller's image set beside others and its pages as tables: the
// work behind Export page, Import page, Copy page as table, Paste table and
// the comparisons, for the window and the command-line tool alike. Each
// operation reports its own failure in a message box.
class indPageExchange {
 public:
  enum class Result { Done, NotATable, FileError, Refused };
  // The most bytes a table (a file, the clipboard's text) may hold: many
  // times the largest page's.
  static constexpr size_t kMostTableBytes = 4 * 1024 * 1024;

  explicit indPageExchange(indMain& main) : main_(main) {}

  // The page's table, written to path as CSV.
  Result ExportPage(const std::string& sheet, const std::string& path);
  // The CSV table at path typed into the page: one step of the history. A
  // path that is not a regular file is a file error; a larger table than
  // kMostTableBytes is refused unread.
  Result ImportPage(const std::string& sheet, const std::string& path);
  // The CSV table (text, read from standard input or elsewhere) typed into
  // the page as ImportPage types a file's.
  Result ImportTable(const std::string& sheet, const std::string& text);
  // The page's table as tab-separated text, as spreadsheets paste it, or
  // with separator ',' as a CSV file holds it.
  std::optional<std::string> PageText(const std::string& sheet, char separator = '\t');
  // Tab-separated text (a spreadsheet's copy) typed into the page from the
  // cell at, to the right and down: one step of the history.
  Result PasteText(const std::string& sheet, const std::string& text, cuiCellPos at);

  // What differs between the current image and the clone file at path, read
  // as File Open reads it; none when it cannot be read.
  std::optional<dstImageComparison> CompareWithFile(const std::string& path, bool bytes = true);
  // What differs between the current image and the other radio's, over the
  // pages of the tree as the window shows it.
  dstImageComparison CompareWith(const indEditedRadio& other, bool bytes = true);

  // The message that names a refused value.
  static std::string RefusalText(const dstTableRefusal& refusal);

 private:
  // The page as a table, or none (reported) when it is not one.
  bool CheckTable(const std::string& sheet);
  // The radio takes the table, or the refusal is reported.
  Result Take(const std::string& sheet, const cmcCsv::Table& table, const cuiCellPos* at);

  indMain& main_;
};
