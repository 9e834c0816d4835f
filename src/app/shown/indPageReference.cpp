/*
 * Translates between the cells of pages and readable references such as page/row/column#2. Cells
 * writes them and ParsePageForm reads them, and both rely on Keys, which walks a page row by row
 * and numbers the cells of equal name; a change to that walk changes what a written number refers
 * to. Names are compared without outer blanks and letter case but written as shown. Parse first
 * lets IsOverlayForm decide whether the text is an overlay name instead. The units and the title
 * counts are made at first need and kept.
 */
#include "app/shown/indPageReference.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

#include "app/shown/indCellReference.h"
#include "overlay/Blanks.h"
#include "overlay/EditDistance.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "ui/cuiSheetTable.h"

namespace {
constexpr size_t kMostClosest = 3;
constexpr char kEscape = '\\';
constexpr char kOccurrence = '#';
constexpr char kSeparator = '/';

std::string Trimmed(std::string text) {
  TrimBlanks(text);
  return text;
}

std::string Folded(const std::string& text) { return LowerCased(Trimmed(text)); }

// An overlay text (Latin-1, maybe on several lines) as one line of UTF-8.
std::string Shown(const std::string& overlay_text) {
  return Trimmed(Latin1ToUtf8(cuiSheetTable::OneLine(overlay_text)));
}

// Appends the part with a backslash before each sign that a reference reads.
void AppendEscaped(std::string& reference, const std::string& part) {
  for (const char c : part) {
    // The part "A/B #1" is written as "A\/B \#1", so Split does not cut it. The equals sign is
    // escaped for AssignmentSign; Split itself reads it as an ordinary sign.
    if (c == kEscape || c == kSeparator || c == kOccurrence || c == '=') reference += kEscape;
    reference += c;
  }
}

// The names among candidates nearest to given, each once, nearest first.
std::string Closest(const std::vector<std::string>& candidates, const std::string& given) {
  std::vector<std::pair<size_t, std::string>> ranked;
  for (const std::string& name : candidates) {
    // The comparison is exact, so names that differ only in letter case are both kept.
    const bool listed = std::any_of(ranked.begin(), ranked.end(),
                                    [&name](const auto& r) { return r.second == name; });
    if (!listed) ranked.emplace_back(EditDistance(name, Trimmed(given)), name);
  }
  // The stable sort leaves equally near names in the order of the candidates, which is that of the
  // tree or the page.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (size_t i = 0; i < ranked.size() && i < kMostClosest; ++i)
    text += (i == 0 ? "" : ", ") + std::string("'") + ranked[i].second + "'";
  // Without candidates nothing is added, so callers append the result without a test.
  return text.empty() ? "" : "; the closest: " + text;
}

// The parts of a reference, unescaped, and the occurrence after its last
// part; none with the reason in error when it is not written as one.
struct Parts {
  std::vector<std::string> names;
  int32_t occurrence = 1;
};

std::optional<Parts> Split(const std::string& text, std::string& error) {
  Parts parts;
  // One name exists from the start, so even an empty text has a first part for ParsePageForm to
  // take as the page.
  parts.names.emplace_back();
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kEscape) {
      // The sign after a backslash is taken as it is, so "\/" puts a slash into the part instead
      // of starting a new one.
      if (++i == text.size()) {
        error = "'" + text + "' ends in a backslash";
        return std::nullopt;
      }
      parts.names.back() += text[i];
    } else if (c == kSeparator) {
      parts.names.emplace_back();
    } else if (c == kOccurrence) {
      // All that follows the first unescaped '#' must be the number: "Page/Col#2" gives 2, while
      // "Page#2/Col" is refused. At most five digits keep std::stoi within its range, and a text
      // that is no number becomes 0, which is refused together with a written 0.
      const std::string number = Trimmed(text.substr(i + 1));
      const bool digits = !number.empty() && number.size() < 6 &&
                          std::all_of(number.begin(), number.end(), [](char d) {
                            return std::isdigit(static_cast<unsigned char>(d));
                          });
      parts.occurrence = digits ? std::stoi(number) : 0;
      if (parts.occurrence < 1) {
        error = "'" + text + "': '#' ends a reference with a number (write '\\#' for the sign)";
        return std::nullopt;
      }
      break;
    } else {
      parts.names.back() += c;
    }
  }
  // Trimming each part makes blanks around the separators harmless: "Page / Col" reads as
  // "Page/Col".
  for (std::string& name : parts.names) name = Trimmed(name);
  return parts;
}

// Adds the captions of the sheet's unit labels.
void AddUnits(const cuiSheetTable& sheet, std::set<std::string>& units) {
  for (int32_t r = 0; r < sheet.Rows(); ++r)
    for (int32_t c = 0; c < sheet.Columns(); ++c) {
      const cmcCellObj& cell = sheet.Cell(c, r);
      // The captions go in unconverted, because ColumnName compares them with the raw lines of a
      // heading.
      if (cell.IsLabel() && cell.Behaviour(cmcCellObj::kTail) && !cell.GetCaption().empty())
        units.insert(cell.GetCaption());
    }
}
}  // namespace

// A cell of a page with the parts of its reference after the page's.
struct indPageReference::Key {
  cuiCellPos pos;
  // Both lists hold the same names at the same index, parts for writing and folded for comparing.
  // A row or column without a name has no entry, so there are at most two.
  std::vector<std::string> parts;
  std::vector<std::string> folded;
  // Tells whether the first part is a row label; without one, the first part is already the
  // column.
  bool has_row;
  // Counts from 1 among the page's cells with equal folded parts, in the order Keys walks them.
  int32_t occurrence;
};

cmcCellObj indPageReference::Target::Cell() const {
  // A target without a page has no table to ask, so its cell is made from the three values alone.
  return page ? page->Table().Cell(pos.col, pos.row) : cmcCellObj::For(category, cell, row);
}

indPageReference::indPageReference(cmcGTex& table, bool cps, bool maker)
    : table_(table), pages_(table, cps, maker) {}

// The units come from every page of both models and modes, so that a
// column's name does not depend on them.
const std::set<std::string>& indPageReference::Units() const {
  if (units_) return *units_;
  std::set<std::string> units;
  std::set<std::string> seen;
  for (const bool model : {true, false})
    for (const datTreePage& node : TreePages(table_, "GI_Tree_Main", model, true)) {
      // A sheet that appears in more than one place of the trees is read once.
      if (!seen.insert(node.sheet).second) continue;
      const auto& all = pages_.Pages();
      // A page that the index already holds lends its table; for the others a table is built just
      // to read the labels.
      const auto known = std::find_if(
          all.begin(), all.end(), [&node](const auto& p) { return p.node.sheet == node.sheet; });
      if (known != all.end())
        AddUnits(known->Table(), units);
      else
        AddUnits(cuiSheetTable(table_, node.sheet), units);
    }
  return units_.emplace(std::move(units));
}

bool indPageReference::IsOverlayForm(const std::string& text) {
  // A slash settles the page form. The two prefixes settle the overlay form without parsing, so a
  // misspelled overlay name gets the overlay parser's reason instead of a search for a page.
  if (text.find(kSeparator) != std::string::npos) return false;
  if (text.compare(0, 3, "CT_") == 0 || text.compare(0, 3, "CL_") == 0) return true;
  // The reason is dropped, as a text that fails here goes on to ParsePageForm, which gives its
  // own.
  std::string error;
  return indCellReference::Parse(text, error).has_value();
}

size_t indPageReference::AssignmentSign(const std::string& text) {
  // A backslash hides the sign after it, as in Split: in "Page/A\=B=5" the first '=' is passed
  // over and the result is 9, the position of the second.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == kEscape)
      ++i;
    else if (text[i] == '=')
      return i;
  }
  return std::string::npos;
}

std::string indPageReference::PageName(const indPageIndex::Page& page) const {
  if (!titles_) {
    titles_.emplace();
    // Titles are counted in folded form because FindPage compares them so: two that differ only in
    // letter case would not be told apart.
    for (const indPageIndex::Page& p : pages_.Pages()) ++(*titles_)[Folded(Shown(p.node.caption))];
  }
  const std::string title = Shown(page.node.caption);
  const auto same = titles_->find(Folded(title));
  // A shared title would find only the first of its pages, so each of them goes by its sheet name.
  const bool shared = same != titles_->end() && same->second > 1;
  return shared ? page.node.sheet : title;
}

const indPageIndex::Page* indPageReference::FindPage(const std::string& text,
                                                     std::string& error) const {
  const std::string wanted = Folded(text);
  // The sheet names of all pages are tried before the first title, so a title that equals another
  // page's sheet name does not hide that page.
  for (const bool by_title : {false, true})
    for (const indPageIndex::Page& page : pages_.Pages())
      if (Folded(by_title ? Shown(page.node.caption) : page.node.sheet) == wanted) return &page;
  std::vector<std::string> titles;
  for (const indPageIndex::Page& page : pages_.Pages()) titles.push_back(PageName(page));
  error = "no page of this model's tree is named '" + Trimmed(text) + "'" + Closest(titles, text);
  return nullptr;
}

std::string indPageReference::SheetName(const std::string& text, std::string& error) const {
  // A sheet with cells in the overlay is accepted without asking the tree, so it need not be a
  // page of this model. If the search below fails too, the result is empty and error says why.
  if (!text.empty() && table_.HasSection(text + "_Cells")) return text;
  const indPageIndex::Page* page = FindPage(text, error);
  return page ? page->node.sheet : std::string();
}

std::string indPageReference::ColumnName(const cuiSheetTable& table, int32_t col) const {
  const std::string heading = table.Heading(col);
  std::string kept;
  size_t start = 0;
  // Since end is capped at the heading's size, start goes one beyond it after the last line, which
  // ends the loop; an empty heading is still read as one empty line.
  for (size_t line = 0; start <= heading.size(); ++line) {
    const size_t end = std::min(heading.find('\n', start), heading.size());
    const std::string text = heading.substr(start, end - start);
    // With MHz among the units, "Frequency" over "MHz" becomes "Frequency". The first line stays
    // even when it equals a unit, so that a column headed only "MHz" keeps its name.
    const bool unit = line > 0 && Units().count(text) > 0;
    if (!unit) kept += (kept.empty() ? "" : "\n") + text;
    start = end + 1;
  }
  return Shown(kept);
}

std::vector<indPageReference::Key> indPageReference::Keys(const indPageIndex::Page& page) const {
  std::vector<Key> keys;
  const cuiSheetTable& table = page.Table();
  // A part's name and its folded form. A column's is the same for every row
  // and made when a cell of the column is first named; a row label is most
  // often the one of the cell before.
  struct Part {
    std::string name;
    std::string folded;
  };
  std::vector<std::optional<Part>> columns(static_cast<size_t>(table.Columns()));
  std::string label;
  Part row;
  // How many cells have each list of folded parts, the parts joined by a
  // character that no shown text holds.
  std::unordered_map<std::string, int32_t> seen;
  for (int32_t r = 0; r < table.Rows(); ++r)
    for (int32_t c = 0; c < table.Columns(); ++c) {
      // Cells the table does not handle get no key, so they have no reference and do not count as
      // occurrences.
      if (!table.Handled(c, r)) continue;
      std::optional<Part>& column = columns[static_cast<size_t>(c)];
      if (!column) {
        std::string name = ColumnName(table, c);
        std::string folded = Folded(name);
        column = Part{std::move(name), std::move(folded)};
      }
      std::string raw = table.RowLabel(c, r);
      // Label and row both start empty, so leading cells without a row label need no name made.
      if (raw != label) {
        label = std::move(raw);
        row.name = Shown(label);
        row.folded = Folded(row.name);
      }
      // The occurrence of 1 is a placeholder until the folded parts are complete and can be
      // counted.
      Key key{{c, r}, {}, {}, !row.name.empty(), 1};
      key.folded.reserve(2);
      key.parts.reserve(2);
      if (key.has_row) {
        key.folded.push_back(row.folded);
        key.parts.push_back(row.name);
      }
      if (!column->name.empty()) {
        key.folded.push_back(column->folded);
        key.parts.push_back(column->name);
      }
      std::string joined;
      // Without the separator, "A1" with "2" and "A" with "12" would be counted as the same name.
      // Whether a lone part is a row or a column is left out, because a reference does not tell
      // them apart either.
      for (const std::string& part : key.folded) joined.append(part).push_back('\0');
      // A new entry starts at 0, so the first cell of a name gets 1 and the next one 2.
      key.occurrence = ++seen[joined];
      keys.push_back(std::move(key));
    }
  return keys;
}

std::vector<indPageReference::Named> indPageReference::Cells(const indPageIndex::Page& page) const {
  std::vector<Named> cells;
  std::string page_part;
  AppendEscaped(page_part, PageName(page));
  for (const Key& key : Keys(page)) {
    std::string reference = page_part;
    for (const std::string& part : key.parts) {
      reference += kSeparator;
      AppendEscaped(reference, part);
    }
    // The first cell goes without a number, since Split assumes 1 when there is none. The sign is
    // added after the parts were escaped, so it stays a sign.
    if (key.occurrence > 1) reference += kOccurrence + std::to_string(key.occurrence);
    cells.push_back({key.pos, std::move(reference)});
  }
  return cells;
}

std::optional<indPageReference::Target> indPageReference::Parse(const std::string& text,
                                                                std::string& error) const {
  if (!IsOverlayForm(text)) return ParsePageForm(text, error);
  const std::optional<indCellReference> ref = indCellReference::Parse(text, error);
  if (!ref) return std::nullopt;
  Target target;
  target.category = ref->category;
  target.cell = ref->cell;
  target.row = ref->row;
  return target;
}

std::optional<indPageReference::Target> indPageReference::ParsePageForm(const std::string& text,
                                                                        std::string& error) const {
  const std::optional<Parts> parts = Split(text, error);
  if (!parts) return std::nullopt;
  const indPageIndex::Page* page = FindPage(parts->names.front(), error);
  if (!page) return std::nullopt;
  // With the page alone this list is empty, and it then fits only a cell that has neither a row
  // nor a column name.
  const std::vector<std::string> wanted(parts->names.begin() + 1, parts->names.end());
  std::vector<std::string> folded;
  for (const std::string& part : wanted) folded.push_back(Folded(part));
  const std::vector<Key> keys = Keys(*page);
  size_t same = 0;
  for (const Key& key : keys) {
    if (key.folded != folded) continue;
    // Counting goes on past cells with another number, so when the loop ends without a hit, same
    // is the count of all cells of that name. Above 0, the name is right and only the number is
    // not.
    ++same;
    if (key.occurrence != parts->occurrence) continue;
    const cmcCellObj& cell = page->Table().Cell(key.pos.col, key.pos.row);
    return Target{page, key.pos, cell.Category, cell.CellId, cell.Row};
  }
  const std::string page_name = "'" + PageName(*page) + "'";
  if (same > 0) {
    error = "the page " + page_name + " has " + std::to_string(same) + " cells '" + text +
            "' names (#2 to #" + std::to_string(same) + " name those after the first)";
    return std::nullopt;
  }
  // The first part that no cell of the page with as many parts has.
  for (size_t n = 0; n < wanted.size(); ++n) {
    std::vector<std::string> names;
    bool has_row = false;
    bool found = false;
    for (const Key& key : keys) {
      // Part n is judged among the cells whose parts before it match, so in "Page/Row 3/Powr" the
      // blame falls on "Powr" and the names offered are the columns of Row 3.
      if (key.folded.size() != folded.size() ||
          !std::equal(folded.begin(), folded.begin() + static_cast<ptrdiff_t>(n),
                      key.folded.begin()))
        continue;
      found = found || key.folded[n] == folded[n];
      names.push_back(key.parts[n]);
      // Only a first part can be a row, and it is called one when a candidate cell has a row
      // label; a second part is a column.
      has_row = has_row || (key.has_row && n == 0);
    }
    // A part that was found leaves the blame to a later one. No names at all means that no cell
    // has this many parts, which the general message below covers.
    if (found || names.empty()) continue;
    error = "the page " + page_name + " has no " + (has_row ? "row" : "column") + " '" + wanted[n] +
            "'" + Closest(names, wanted[n]);
    return std::nullopt;
  }
  // This is reached only when no cell of the page has as many parts as the text, for example
  // three, so whole references are offered instead of single names.
  std::vector<std::string> references;
  for (const Named& named : Cells(*page)) references.push_back(named.reference);
  error = "no cell of the page " + page_name + " is named '" + Trimmed(text) + "'" +
          Closest(references, text);
  return std::nullopt;
}
