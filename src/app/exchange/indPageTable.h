#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/exchange/cmcCsv.h"
#include "app/exchange/dstTableRefusal.h"
#include "ui/cuiCellPos.h"

class cuiSheetTable;
class indEditedRadio;

// A page as a table of the texts it shows: read out cell by cell as the page
// shows each one, and filled in by typing each value into its cell as a user
// types it, with the same checks. Filling in is all or nothing: it works on a
// copy of the radio, and the radio takes the result only when every value was
// taken.
class indPageTable {
 public:
  using Rows = std::vector<std::vector<std::string>>;

  explicit indPageTable(const cuiSheetTable& page) : page_(page) {}

  // A page with heading rows, which a table can be read from.
  bool IsTable() const;
  // The headings (each on one line) and the rows below them, each cell as the
  // page shows it on the radio, in UTF-8. The radio does not change.
  Rows Read(const indEditedRadio& radio) const;
  // The whole page from a table whose first record holds the headings: the
  // headings must be the page's, each record fills the next row, and a row
  // of a list whose record leaves every value empty is emptied the way the
  // user empties it (Clear or Delete of its context menu). A table without
  // a heading line is refused.
  std::optional<dstTableRefusal> Import(indEditedRadio& radio, const cmcCsv::Table& table) const;
  // Records without headings typed into the page from the cell at, to the
  // right and down (a table pasted from a spreadsheet). A table of no
  // records is refused.
  std::optional<dstTableRefusal> Paste(indEditedRadio& radio, const cmcCsv::Table& table,
                                       cuiCellPos at) const;

 private:
  struct Target;
  class Typist;
  // The values with their cells, line by line.
  using Lines = std::vector<std::vector<Target>>;

  std::optional<dstTableRefusal> Fill(indEditedRadio& radio, const cmcCsv::Table& table,
                                      size_t first_record, cuiCellPos at, bool whole) const;
  std::optional<dstTableRefusal> Collect(const cmcCsv::Table& table, size_t first_record,
                                         cuiCellPos at, bool whole, Lines& lines) const;
  void MarkInputs(const indEditedRadio& radio, Lines& lines) const;
  void EmptyRows(Typist& typist, const Lines& lines) const;
  std::optional<dstTableRefusal> TypeLines(Typist& typist, const Lines& lines) const;
  std::optional<dstTableRefusal> Verify(Typist& typist, const Lines& lines) const;
  dstTableRefusal Refusal(const Target& t, std::string reason) const;
  std::optional<dstTableRefusal> CheckHeadings(const cmcCsv::Record& record) const;

  const cuiSheetTable& page_;
};
