#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/indPageIndex.h"
#include "cells/cmcCellObj.h"
#include "ui/cuiCellPos.h"

class cmcGTex;

// A cell named as its page shows it, in UTF-8: PAGE/ROW/COLUMN, the page by
// its title in the tree (or its sheet name), the row by its label on the page
// and the column by its heading, its lines joined and its unit lines left
// out ("Channels/4/RX frequency", "Own identity/Own ident"). A cell without a
// row label or a heading leaves that part out. Letter case does not matter,
// nor blanks at the ends of a part; a backslash takes the next character as
// it is ('\/', '\#', '\=', '\\'); "#N" after the last part names the N-th of
// the page's cells whose parts are the same, in the page's order (from 2).
// The overlay's form [CT_Category.]CL_Cell[[row]] is taken as well.
class indPageReference {
 public:
  // What a reference names: the page and its cell there, or, for the
  // overlay's form, the cell itself (page null when no page shows it).
  struct Target {
    const indPageIndex::Page* page = nullptr;
    cuiCellPos pos{0, 0};
    uint32_t category = 0;
    int32_t cell = 0;
    int32_t row = 0;
    // The page's cell with its overlay attributes, or the bare cell.
    cmcCellObj Cell() const;
  };
  struct Named {
    cuiCellPos pos;
    std::string reference;
  };

  // The pages of the model's tree, maker pages when maker.
  indPageReference(cmcGTex& table, bool cps, bool maker);

  const indPageIndex& Pages() const { return pages_; }
  // Whether the text is written in the overlay's form, which needs no model.
  static bool IsOverlayForm(const std::string& text);
  // Where the reference's assignment sign is: the first '=' that no
  // backslash takes as it is; npos without one.
  static size_t AssignmentSign(const std::string& text);
  // The page of the tree named by its sheet name or title; none, with the
  // closest names in error, when no page has it.
  const indPageIndex::Page* FindPage(const std::string& text, std::string& error) const;
  // The sheet that text names: an overlay sheet by its name, else the page
  // of the tree, as FindPage; empty with the reason in error.
  std::string SheetName(const std::string& text, std::string& error) const;
  // The cell a reference names; none, with the reason and the closest valid
  // names in error, when it names none.
  std::optional<Target> Parse(const std::string& text, std::string& error) const;
  // Every cell of the page that shows or takes a value, with its reference,
  // in the page's order (row by row).
  std::vector<Named> Cells(const indPageIndex::Page& page) const;
  // The page's title as a reference writes it (its sheet name when another
  // page of the tree has the same title).
  std::string PageName(const indPageIndex::Page& page) const;

 private:
  struct Key;
  std::vector<Key> Keys(const indPageIndex::Page& page) const;
  const std::set<std::string>& Units() const;
  std::string ColumnName(const cuiSheetTable& table, int32_t col) const;
  std::optional<Target> ParsePageForm(const std::string& text, std::string& error) const;

  cmcGTex& table_;
  indPageIndex pages_;
  // The captions of unit labels, gathered by Units() when a heading of more
  // than one line is first named: most references need none of them.
  mutable std::optional<std::set<std::string>> units_;
  // How many pages of the tree have each title, folded: made when a page is
  // first named.
  mutable std::optional<std::map<std::string, int32_t>> titles_;
};
