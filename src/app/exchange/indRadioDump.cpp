#include "app/exchange/indRadioDump.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "app/TreePages.h"
#include "app/indMain.h"
#include "app/indPageIndex.h"
#include "app/shown/indCellTexts.h"
#include "app/shown/indCellTyping.h"
#include "app/shown/indDrawnTexts.h"
#include "app/shown/indPageReference.h"
#include "app/shown/indShownValue.h"
#include "memmap/indEditedRadio.h"
#include "overlay/Blanks.h"
#include "overlay/cmcGTex.h"

namespace {
// Enough rounds for the cells whose values follow other cells' (a row put in
// use by its first column, a count, a value clamped by another one).
constexpr int kMostRounds = 8;

using CellKey = std::tuple<uint32_t, int32_t, int32_t>;

CellKey KeyOf(const cmcCellObj& cell) { return {cell.Category, cell.CellId, cell.Row}; }

bool Blank(std::string text) {
  TrimBlanks(text);
  return text.empty();
}

bool Holds(const std::string& shown, const std::string& text) {
  return shown == text || indCellTyping::Matches(shown, text);
}
}  // namespace

struct indRadioDump::Entry {
  const indRadioText::Cell* line;
  size_t order;
  const cmcCellObj* cell;  // with its page's attributes, in the page's table
  const cuiSheetTable* page;
};

std::string indRadioDump::Dump() {
  // The save's drawing of the user's pages gives their texts when it leaves
  // the image as it was; the maker's pages are drawn here.
  indDrawnTexts drawn;
  main_.NormalizeLeavingImage(&drawn);
  const bool cps = main_.Radio.ModelIsCps != 0;
  cmcGTex& table = cmcGTex::Global();
  std::set<std::string> user_pages;
  for (const datTreePage& page : TreePages(table, "GI_Tree_Main", cps, false))
    user_pages.insert(page.sheet);
  std::string text = indRadioText::HeaderLine(cps) + "\n";
  int line = 1;
  // The cell lines as the text reads back, for the typing that finds the bytes.
  std::vector<indRadioText::Cell> lines;
  // Their cells, already in the tree's order: each line's entry.
  std::vector<Entry> entries;
  indCellTexts texts(main_.Radio);
  std::set<CellKey> written;
  const indPageReference references(table, cps, true);
  for (const indPageIndex::Page& page : references.Pages().Pages()) {
    const std::vector<indPageReference::Named> cells = references.Cells(page);
    if (cells.empty()) continue;
    const bool maker = user_pages.count(page.node.sheet) == 0;
    text += indRadioText::PageLine(page.node.sheet, page.node.caption, maker) + "\n";
    ++line;
    for (const indPageReference::Named& named : cells) {
      const cmcCellObj& cell = page.Table().Cell(named.pos.col, named.pos.row);
      if (!written.insert(KeyOf(cell)).second) continue;
      const std::string* kept = drawn.Find(page.Table(), named.pos.col, named.pos.row);
      lines.push_back({++line,
                       named.reference,
                       {cell.Category, cell.CellId, cell.Row},
                       kept ? *kept : texts.Text(cell)});
      entries.push_back({nullptr, entries.size(), &cell, &page.Table()});
      text += indRadioText::CellLine(named.reference, lines.back().text) + "\n";
    }
  }
  for (size_t i = 0; i < entries.size(); ++i) entries[i].line = &lines[i];
  const std::vector<std::string> bytes = UntypedBytes(text, std::move(entries));
  text += indRadioText::BytesHeading() + "\n";
  for (const std::string& line : bytes) text += line + "\n";
  return text;
}

// A new image of the radio's model, as its file was saved.
void indRadioDump::StartNew(indMain& fresh) const {
  fresh.UseDataFolderOf(main_);
  fresh.Radio.ModelIsCps = main_.Radio.ModelIsCps;
  fresh.Radio.PrefixOffset = 1;
  fresh.LoadInitialFile();
  fresh.Radio.CurrentImage.Assign(fresh.Radio.ReferenceImage);
  fresh.MarkSaved();
  fresh.NormalizeLeavingImage();
}

std::vector<std::string> indRadioDump::UntypedBytes(std::string& text, std::vector<Entry> entries) {
  indMain fresh;
  StartNew(fresh);
  // Typing leaves the rest of the new main controller as it was: each try
  // without a refused line starts again from this radio.
  const indEditedRadio started = fresh.Radio;
  for (;; fresh.Radio = started) {
    const std::optional<Refusal> refused = indRadioDump(fresh).TypeEntries(entries);
    if (!refused) {
      fresh.NormalizeLeavingImage();
      return indRadioText::ByteLines(fresh.Radio.CurrentImage, main_.Radio.CurrentImage);
    }
    text = indRadioText::WithoutTyping(text, refused->line);
    entries.erase(std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
      return entry.line->line == refused->line;
    }));
  }
}

std::optional<indRadioDump::Refusal> indRadioDump::Apply(const indRadioText::Parsed& text) {
  if (auto refused = TypeCells(text.cells)) return refused;
  main_.NormalizeLeavingImage();
  indRadioText::WriteBytes(text.bytes, main_.Radio.CurrentImage);
  return std::nullopt;
}

std::optional<std::vector<indRadioDump::Entry>> indRadioDump::Entries(
    const indPageIndex& pages, const std::vector<indRadioText::Cell>& cells,
    std::optional<Refusal>& unknown) {
  std::map<CellKey, Entry> shown;
  size_t order = 0;
  pages.VisitCells([&](const indPageIndex::Page& page, int32_t c, int32_t r) {
    const cmcCellObj& cell = page.Table().Cell(c, r);
    shown.emplace(KeyOf(cell), Entry{nullptr, order++, &cell, &page.Table()});
    return true;
  });
  std::vector<Entry> entries;
  for (const indRadioText::Cell& line : cells) {
    // A reference without its category names a page's cell of no category.
    const uint32_t category = line.ref.category == CT_None ? CT_Null : line.ref.category;
    const auto found = shown.find({category, line.ref.cell, line.ref.row});
    if (found == shown.end()) {
      unknown = Refusal{line.line, "no page of the model shows " + line.reference};
      return std::nullopt;
    }
    entries.push_back(found->second);
    entries.back().line = &line;
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.order < b.order; });
  return entries;
}

std::optional<indRadioDump::Refusal> indRadioDump::TypeCells(
    const std::vector<indRadioText::Cell>& cells) {
  std::optional<Refusal> unknown;
  const indPageIndex pages(cmcGTex::Global(), main_.Radio.ModelIsCps != 0, true);
  const std::optional<std::vector<Entry>> entries = Entries(pages, cells, unknown);
  if (!entries) return unknown;
  return TypeEntries(*entries);
}

std::optional<indRadioDump::Refusal> indRadioDump::TypeEntries(const std::vector<Entry>& entries) {
  std::optional<Refusal> refused;
  for (int round = 0; round < kMostRounds; ++round) {
    bool typed = false;
    refused = TypeOnce(entries, typed);
    if (!refused && !typed) return std::nullopt;
    if (!typed) return refused;
  }
  return refused;
}

// One round over the entries in the tree's order: each cell that does not
// show its text is typed; typed says whether a cell took its text. The
// first refusal of the round, if any.
std::optional<indRadioDump::Refusal> indRadioDump::TypeOnce(const std::vector<Entry>& entries,
                                                            bool& typed) {
  std::optional<Refusal> first;
  for (const Entry& entry : entries) {
    indCellTyping typing(main_.Radio, *entry.page);
    const std::string& text = entry.line->text;
    const cmcCellObj& cell = *entry.cell;
    const std::string before = typing.Shown(cell);
    if (Holds(before, text)) continue;
    cmcCellObj landed;
    auto refusal = typing.Type(cell, text, landed);
    if (refusal && Blank(text)) {
      typing.EmptyRow(cell);
      if (Blank(typing.Shown(cell))) refusal.reset();
    }
    if (!refusal) {
      typed = typed || typing.Shown(cell) != before;
      continue;
    }
    if (first) continue;
    std::string message = entry.line->reference + " does not take \"" +
                          indShownValue::Excerpt(text) + "\"; it shows \"" + refusal->shown + "\"";
    if (!refusal->why.empty()) message += ": " + refusal->why;
    first = Refusal{entry.line->line, indShownValue::Escaped(message)};
  }
  return first;
}
