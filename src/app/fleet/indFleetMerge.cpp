/*
 * Builds the image for a radio in service out of a base radio and the image read from that radio.
 * Make does the work that depends on the base alone: it resolves the kept pages to sheets, dumps
 * the base as text and strips from it what the radio keeps. Merge then applies that prepared text
 * to a scratch radio holding the image read, so one object serves many radios. Cells are kept by
 * key and not by page: a cell shown on both a kept and a typed page stays the radio's.
 */
#include "app/fleet/indFleetMerge.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "app/TreePages.h"
#include "app/clone/indCloneCommands.h"
#include "app/exchange/indRadioDump.h"
#include "app/indMain.h"
#include "app/indPageIndex.h"
#include "app/shown/indCellTexts.h"
#include "app/shown/indPageReference.h"
#include "cells/CellIds.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"

namespace {
using CellKey = std::tuple<uint32_t, int32_t, int32_t>;
using Access = indEditedRadio::Access;

CellKey KeyOf(const cmcCellObj& cell) { return {cell.Category, cell.CellId, cell.Row}; }

// A reference without its category names a page's cell of no category.
CellKey KeyOf(const indCellReference& ref) {
  return {ref.category == CT_None ? CT_Null : ref.category, ref.cell, ref.row};
}

std::string ModelName(bool cps) { return cps ? "Cps" : "Mpt"; }

// The cells whose values the radio keeps: those of the kept pages, and of the
// maker's pages without maker mode, wherever else the tree shows them.
struct KeptCells {
  std::set<std::string> sheets;  // the pages not typed
  std::set<CellKey> cells;

  // The set of sheets must be complete before the cells are visited, since a cell counts as kept
  // as soon as one page that shows it is in the set.
  KeptCells(const indPageIndex& pages, const std::vector<std::string>& kept, bool cps, bool maker)
      : sheets(kept.begin(), kept.end()) {
    if (!maker) {
      std::set<std::string> user;
      for (const datTreePage& page : TreePages(cmcGTex::Global(), "GI_Tree_Main", cps, false))
        user.insert(page.sheet);
      for (const indPageIndex::Page& page : pages.Pages())
        if (user.count(page.node.sheet) == 0) sheets.insert(page.node.sheet);
    }
    pages.VisitCells([this](const indPageIndex::Page& page, int32_t c, int32_t r) {
      if (sheets.count(page.node.sheet) > 0) cells.insert(KeyOf(page.table->Cell(c, r)));
      return true;
    });
  }
};

// The bytes of the image that the typed cells read as the radio's pages draw
// them and no kept cell reads. A codec that finds its fields in the whole
// image says nothing of which bytes are its own.
std::vector<bool> TypedBytes(const indPageIndex& pages, const indEditedRadio& radio,
                             const KeptCells& kept) {
  std::vector<bool> typed(cmcEeprom::kImageSize, false);
  std::vector<bool> held(cmcEeprom::kImageSize, false);
  indCellTexts texts(radio);
  std::vector<Access> reads;
  // Drawing a cell fills reads with the accesses it makes to the image; the text itself is thrown
  // away. The list is emptied before each cell, or its accesses would be charged to the next one.
  texts.RecordAccesses(&reads);
  pages.VisitCells([&](const indPageIndex::Page& page, int32_t c, int32_t r) {
    const cmcCellObj& cell = page.table->Cell(c, r);
    reads.clear();
    texts.Text(cell);
    std::vector<bool>& marks = kept.cells.count(KeyOf(cell)) > 0 ? held : typed;
    for (const Access& access : reads) {
      if (access.length >= cmcEeprom::kImageSize) continue;
      // The range is clipped to the image: offset -2 with length 4 marks bytes 0 and 1.
      const int32_t from = std::max(access.offset, 0);
      const int32_t to = std::min(access.offset + access.length, cmcEeprom::kImageSize);
      for (int32_t at = from; at < to; ++at) marks[static_cast<size_t>(at)] = true;
    }
    return true;
  });
  // A byte read by both a typed and a kept cell counts as kept.
  for (size_t at = 0; at < typed.size(); ++at) typed[at] = typed[at] && !held[at];
  return typed;
}
}  // namespace

// Finds the page by a cell it shows, the own prefix in row 0, and gives an empty string when no
// page has it.
std::string indFleetMerge::OwnIdentitySheet(bool cps) {
  const indPageIndex pages(cmcGTex::Global(), cps, false);
  const auto found = pages.Find(CT_Null, CL_Person_OwnPrefix, 0);
  return found ? found->page->node.sheet : std::string();
}

std::optional<indFleetMerge> indFleetMerge::Make(indMain& base,
                                                 const std::vector<std::string>& kept,
                                                 std::string& error) {
  indFleetMerge merge;
  merge.data_dir_ = base.DataDir;
  merge.model_code_ = base.ModelCode;
  merge.model_word_ = base.ModelWord;
  merge.cps_ = base.Radio.ModelIsCps != 0;
  merge.maker_ = base.MakerMode;
  const indPageReference references(cmcGTex::Global(), merge.cps_, true);
  for (const std::string& name : kept) {
    const indPageIndex::Page* page = references.FindPage(name, error);
    if (!page) return std::nullopt;
    std::vector<std::string>& sheets = merge.kept_sheets_;
    // A page named twice, say once by sheet and once by title, is entered once.
    if (std::find(sheets.begin(), sheets.end(), page->node.sheet) == sheets.end())
      sheets.push_back(page->node.sheet);
  }
  if (kept.empty()) {
    const std::string own = OwnIdentitySheet(merge.cps_);
    if (own.empty()) {
      error = "the " + ModelName(merge.cps_) + " model's tree has no page of the own identity";
      return std::nullopt;
    }
    merge.kept_sheets_.push_back(own);
  }
  // Comes last because TakeText uses the kept sheets, the model and the maker mode set above.
  merge.TakeText(base, references.Pages());
  return merge;
}

void indFleetMerge::TakeText(indMain& base, const indPageIndex& pages) {
  const std::string dump = indRadioDump(base).Dump();
  const KeptCells kept(pages, kept_sheets_, cps_, maker_);
  std::vector<bool> typed = TypedBytes(pages, base.Radio, kept);
  // Unmarks the bytes below the first user address, so the base's values there leave the text even
  // where a typed cell reads them.
  if (!maker_) std::fill(typed.begin(), typed.begin() + indCloneCommands::kUserFirstAddress, false);
  indRadioText::Fault fault;
  text_ = *indRadioText::Parse(dump, fault);
  std::vector<indRadioText::Cell>& cells = text_.cells;
  cells.erase(std::remove_if(cells.begin(), cells.end(),
                             [&kept](const indRadioText::Cell& line) {
                               return kept.cells.count(KeyOf(line.ref)) > 0;
                             }),
              cells.end());
  // A line keeps its address and length; a byte that is not typed only loses its value, so the
  // others keep their places. In a line at address 128, index 3 stands for byte 131.
  for (indRadioText::Bytes& line : text_.bytes)
    for (size_t i = 0; i < line.bytes.size(); ++i) {
      const int32_t at = line.address + static_cast<int32_t>(i);
      if (at >= cmcEeprom::kImageSize || !typed[static_cast<size_t>(at)]) line.bytes[i].reset();
    }
}

std::optional<cmcEeprom> indFleetMerge::Merge(const cmcEeprom& read, std::string& why) const {
  if (read.Size() != cmcEeprom::kImageSize) {
    why = "the image read is not the radio's whole memory";
    return std::nullopt;
  }
  const bool cps = read.GetByte(indEditedRadio::kModelFlagOffset) != 0;
  if (cps != cps_) {
    why = "the radio holds a " + ModelName(cps) + " image, the base is of the " + ModelName(cps_) +
          " model";
    return std::nullopt;
  }
  indMain radio;
  radio.DataDir = data_dir_;
  radio.ModelCode = model_code_;
  radio.ModelWord = model_word_;
  radio.MakerMode = maker_;
  radio.StartWithTemplate();
  radio.Radio.CurrentImage.Assign(read);
  radio.AdoptImageModel();
  // Works on the scratch radio alone, so a refusal leaves the prepared text and the image read as
  // they were.
  if (const std::optional<indRadioDump::Refusal> refused = indRadioDump(radio).Apply(text_)) {
    why = refused->message;
    return std::nullopt;
  }
  radio.NormalizeLeavingImage();
  cmcEeprom merged;
  merged.Assign(radio.Radio.CurrentImage);
  // Must follow the typing and the normalizing, so that whatever they did to these bytes is
  // overwritten with what the radio held.
  if (!maker_) merged.SetBlock(0, read.Data(), indCloneCommands::kUserFirstAddress);
  return merged;
}
