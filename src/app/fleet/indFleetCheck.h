#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/exchange/dstTableRefusal.h"
#include "app/fleet/dstFleetRadio.h"

class indFleetTable;
class indMain;
class indPageReference;

// A fleet table typed onto its base as `apply` types a text, each row onto
// its own copy: the radios' images as a save leaves them, and what keeps
// the table from being written: a value a cell does not take (each row's
// first), pages whose settings conflict on a row's image and not on the
// base's, and two rows with the same own ident, serial or name.
class indFleetCheck {
 public:
  static constexpr int kWarned = 1;
  static constexpr int kRefused = 65;

  struct Problem {
    dstTableRefusal where;
    bool warning = false;  // conflicting pages only; else the table is refused
  };
  struct Result {
    // One per row, in the table's order; a refused row's image is as
    // typing left it.
    std::vector<dstFleetRadio> radios;
    std::vector<Problem> problems;  // in the table's order
    // 0 when every row is sound, kWarned for warnings only, else kRefused.
    int Status() const;
  };

  // main holds the base; each check leaves its image as it found it.
  explicit indFleetCheck(indMain& main) : main_(main) {}

  Result Check(const indFleetTable& table);
  // The table in CSV text, read with the references of the pages, then
  // checked; a table that does not read has its faults as refusals and no
  // radios.
  Result CheckText(const std::string& text, const indPageReference& references);

 private:
  // The row typed onto the base; the refusal, if any, in problems.
  dstFleetRadio Type(const indFleetTable& table, size_t row, std::vector<Problem>& problems);
  // The sheets whose settings conflict on main's image.
  std::vector<std::string> Warned();
  std::string PageTitles(const std::vector<std::string>& sheets) const;
  // The own ident as the model's numbering shows it: prefix, fleet, number.
  std::string OwnIdent();

  indMain& main_;
};
