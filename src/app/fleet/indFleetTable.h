#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/exchange/dstTableRefusal.h"
#include "app/shown/indCellReference.h"

class indPageReference;

// A fleet's radio table, read from CSV (cmcCsv): a first record of headings,
// `name` (required), `serial` (optional) and cell references as `get` and
// `set` take them, then a record per radio. An empty field leaves the cell
// as the base has it.
class indFleetTable {
 public:
  // A column of cell values: its heading as written and the cell it names.
  struct Column {
    int32_t column = 0;  // from 1, as a spreadsheet counts
    std::string heading;
    indCellReference ref;
  };
  struct Row {
    int32_t line = 0;
    std::string name;
    std::string serial;
    std::vector<std::string> values;  // one per cell column; empty: the base's
  };

  // The table in text, its references by the pages of references; every
  // fault found is appended to faults (the table is of no use with one).
  static indFleetTable Read(const std::string& text, const indPageReference& references,
                            std::vector<dstTableRefusal>& faults);
  // "TABLE:LINE, column HEADING: why", or "TABLE:LINE: why" without a heading.
  static std::string Message(const std::string& table_name, const dstTableRefusal& problem);
  // Whether name may name a file in a folder: not empty, not "." or "..",
  // without '/' or control characters, and short enough for NAME.zcf.
  static bool IsSafeFileName(const std::string& name);

  const std::vector<Column>& Columns() const { return columns_; }
  const std::vector<Row>& Rows() const { return rows_; }
  bool HasSerials() const { return serial_ >= 0; }
  // The headings of the name and the serial column as the table writes them.
  std::string NameHeading() const { return name_ >= 0 ? headings_[name_] : "name"; }
  std::string SerialHeading() const { return serial_ >= 0 ? headings_[serial_] : "serial"; }

 private:
  void ReadHeadings(const std::vector<std::string>& headings, int32_t line,
                    const indPageReference& references, std::vector<dstTableRefusal>& faults);
  void ReadRow(const std::vector<std::string>& fields, int32_t line,
               std::vector<dstTableRefusal>& faults);

  std::vector<Column> columns_;
  int32_t name_ = -1;  // the field index of the name, of the serial
  int32_t serial_ = -1;
  std::vector<std::string> headings_;
  std::vector<Row> rows_;
};
