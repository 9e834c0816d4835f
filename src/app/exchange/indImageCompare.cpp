#include "app/exchange/indImageCompare.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/indPageIndex.h"
#include "app/shown/indCellTexts.h"
#include "cells/CellIds.h"
#include "cells/ImageLists.h"
#include "memmap/indEditedRadio.h"
#include "overlay/FillPlaces.h"
#include "overlay/HexCodec.h"
#include "overlay/cmcGTex.h"

namespace {
constexpr size_t kShownBytes = 16;  // of a run, in the line that describes it

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string hex;
  for (size_t i = 0; i < bytes.size() && i < kShownBytes; ++i) AppendHex(hex, bytes[i], 2);
  return bytes.size() > kShownBytes ? hex + "..." : hex;
}

// The runs of bytes in which the two images differ.
std::vector<dstImageComparison::Bytes> DifferingRuns(const cmcEeprom& a, const cmcEeprom& b) {
  std::vector<dstImageComparison::Bytes> runs;
  const int32_t size = std::min(a.Size(), b.Size());
  for (int32_t i = 0; i < size; ++i) {
    if (a.Data()[i] == b.Data()[i]) continue;
    if (!runs.empty() && runs.back().last == i - 1)
      runs.back().last = i;
    else
      runs.push_back({i, i, {}, {}});
  }
  return runs;
}

// The radio with the run's bytes taken from the other image.
indEditedRadio WithRun(const indEditedRadio& radio, const cmcEeprom& other,
                       const dstImageComparison::Bytes& run) {
  indEditedRadio changed(radio);
  changed.CurrentImage.SetBlock(run.first, other.Data() + run.first, run.last - run.first + 1);
  return changed;
}

using Access = indEditedRadio::Access;

// The bytes of the access that lie in the image: a refused access reads none.
std::pair<int32_t, int32_t> InImage(const Access& access) {
  const int64_t from = std::max<int64_t>(access.offset, 0);
  const int64_t to =
      std::min<int64_t>(int64_t{access.offset} + access.length, int64_t{cmcEeprom::kImageSize});
  return {static_cast<int32_t>(from), static_cast<int32_t>(std::max(from, to))};
}

// A pattern cell draws only the code of its user character, while the dots
// it edits are the bytes of the character's pattern: it is compared by its
// text followed by those bytes in hexadecimal (read from image, and noted in
// reads). Other cells by their text.
std::string ComparedText(indCellTexts& texts, const cmcEeprom& image, const cmcCellObj& cell,
                         std::vector<Access>& reads) {
  std::string text = texts.Text(cell);
  if (cell.CellId != CL_Pcg || !kUserCharacters.HasRow(cell.Row)) return text;
  text += ' ';
  const int32_t entry = kUserCharacters.EntryOffset(cell.Row);
  reads.push_back({entry, kUserCharacters.size});
  for (int32_t i = 0; i < kUserCharacters.size; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", image.GetByte(entry + i));
    text += pair;
  }
  return text;
}

// Calls visit with the compared text of each cell of the pages in turn, until
// it answers false.
template <typename Visit>
void DrawPages(const indPageIndex& pages, const indEditedRadio& radio, Visit visit) {
  indCellTexts texts(radio);
  std::vector<Access> reads;
  pages.VisitCells([&](const indPageIndex::Page& page, int32_t col, int32_t row) {
    return visit(ComparedText(texts, radio.CurrentImage, page.table->Cell(col, row), reads));
  });
}

// Whether the image differs from before in a byte of the accesses.
bool Changed(const cmcEeprom& image, const cmcEeprom& before, const std::vector<Access>& reads) {
  for (const Access& access : reads) {
    const auto [from, to] = InImage(access);
    if (!std::equal(image.Data() + from, image.Data() + to, before.Data() + from)) return true;
  }
  return false;
}

}  // namespace

// Drawing the cells of the pages once on a radio's copy, as Texts does, the
// radio recording the bytes each cell reads. A cell draws the same text on
// other bytes of the image when it reads none of them, and so do all the
// cells after it unless one changes the copy's image: only the cells that
// read a run need drawing again to tell whether the run shows.
struct indImageCompare::Drawing {
  std::vector<const cmcCellObj*> cells;
  std::vector<std::string> texts;
  std::vector<std::vector<Access>> reads;  // by cell
  std::vector<bool> writes;                // whether the cell changed the copy's image
  std::vector<cmcEeprom> states;           // the copy's image at first and after each writing cell
  std::vector<size_t> state;               // by cell: the state in which it was drawn
  std::vector<std::vector<uint32_t>> readers;  // by byte: the cells that read it
  std::vector<uint32_t> whole;                 // the cells that read the whole image

  void NoteReads(uint32_t cell) {
    for (const Access& access : reads[cell]) {
      const auto [from, to] = InImage(access);
      if (to - from == cmcEeprom::kImageSize) {
        whole.push_back(cell);
        continue;
      }
      for (int32_t at = from; at < to; ++at) {
        std::vector<uint32_t>& list = readers[static_cast<size_t>(at)];
        if (list.empty() || list.back() != cell) list.push_back(cell);
      }
    }
  }

  // The cells that read a byte of the run, in the order of the pages.
  std::vector<uint32_t> ReadersOf(const dstImageComparison::Bytes& run) const {
    std::vector<uint32_t> found = whole;
    for (int32_t at = run.first; at <= run.last; ++at) {
      const std::vector<uint32_t>& list = readers[static_cast<size_t>(at)];
      found.insert(found.end(), list.begin(), list.end());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
  }
};

indImageCompare::Drawing indImageCompare::Draw(const indEditedRadio& radio, bool record) const {
  Drawing drawn;
  if (!record) {
    DrawPages(pages_, radio, [&drawn](std::string text) {
      drawn.texts.push_back(std::move(text));
      return true;
    });
    return drawn;
  }
  drawn.readers.resize(static_cast<size_t>(cmcEeprom::kImageSize));
  indCellTexts texts(radio);
  std::vector<Access> reads;
  texts.RecordAccesses(&reads);
  drawn.states.emplace_back().Assign(texts.Image());
  pages_.VisitCells([&](const indPageIndex::Page& page, int32_t col, int32_t row) {
    const cmcCellObj& cell = page.table->Cell(col, row);
    reads.clear();
    drawn.cells.push_back(&cell);
    drawn.state.push_back(drawn.states.size() - 1);
    drawn.texts.push_back(ComparedText(texts, radio.CurrentImage, cell, reads));
    const bool wrote = Changed(texts.Image(), drawn.states.back(), reads);
    if (wrote) drawn.states.emplace_back().Assign(texts.Image());
    drawn.writes.push_back(wrote);
    drawn.reads.push_back(reads);
    drawn.NoteReads(static_cast<uint32_t>(drawn.cells.size() - 1));
    return true;
  });
  return drawn;
}

// Draws cells of a drawing again with the bytes of a run taken from the
// other image, each in the state of the copy's image in which it was drawn.
class indImageCompare::Redrawing {
 public:
  Redrawing(const indEditedRadio& radio, const Drawing& drawn, const cmcEeprom& other)
      : radio_(radio), drawn_(drawn), other_(other), texts_(radio) {
    texts_.RecordAccesses(&reads_);
    image_.Assign(radio.CurrentImage);
  }

  // Whether taking the run from the other image changes no cell's text; empty
  // when a cell changes the copy's image, where the recorded reads do not
  // tell which cells draw differently.
  std::optional<bool> KeepsTexts(const dstImageComparison::Bytes& run) {
    const std::vector<uint32_t> cells = drawn_.ReadersOf(run);
    for (uint32_t cell : cells)
      if (drawn_.writes[cell]) return std::nullopt;
    for (uint32_t cell : cells) {
      const std::optional<bool> same = KeepsText(cell, run);
      if (!same || !*same) return same;
    }
    return true;
  }

 private:
  std::optional<bool> KeepsText(uint32_t cell, const dstImageComparison::Bytes& run) {
    const size_t state = drawn_.state[cell];
    const cmcEeprom& before = drawn_.states[state];
    if (loaded_ != state) texts_.Image().Assign(before);
    loaded_ = state;
    const int32_t first = run.first;
    const int32_t length = run.last - run.first + 1;
    texts_.Image().SetBlock(first, other_.Data() + first, length);
    image_.SetBlock(first, other_.Data() + first, length);
    reads_.clear();
    const std::string text = ComparedText(texts_, image_, *drawn_.cells[cell], reads_);
    image_.SetBlock(first, radio_.CurrentImage.Data() + first, length);
    cmcEeprom& copy = texts_.Image();
    const bool kept_run =
        std::equal(copy.Data() + first, copy.Data() + run.last + 1, other_.Data() + first);
    copy.SetBlock(first, before.Data() + first, length);
    if (!kept_run || Changed(copy, before, reads_)) {
      loaded_ = kNone;
      return std::nullopt;
    }
    return text == drawn_.texts[cell];
  }

  static constexpr size_t kNone = static_cast<size_t>(-1);
  const indEditedRadio& radio_;
  const Drawing& drawn_;
  const cmcEeprom& other_;
  indCellTexts texts_;
  cmcEeprom image_;  // the radio's image with the run from the other
  std::vector<Access> reads_;
  size_t loaded_ = 0;  // the state the copy's image holds
};

bool indImageCompare::ShowsTexts(const indEditedRadio& radio,
                                 const std::vector<std::string>& texts) const {
  size_t n = 0;
  bool same = true;
  DrawPages(pages_, radio, [&](const std::string& text) {
    same = n < texts.size() && texts[n++] == text;
    return same;
  });
  return same;
}

dstImageComparison indImageCompare::Compare(const indEditedRadio& a, const indEditedRadio& b,
                                            bool bytes) const {
  dstImageComparison result;
  const bool runs = bytes && a.CurrentImage.Differs(b.CurrentImage);
  const Drawing drawn_a = Draw(a, runs);
  const Drawing drawn_b = Draw(b, runs);
  const std::vector<std::string>& texts_a = drawn_a.texts;
  const std::vector<std::string>& texts_b = drawn_b.texts;
  size_t n = 0;
  pages_.VisitCells([&](const indPageIndex::Page& page, int32_t c, int32_t r) {
    const size_t i = n++;
    if (texts_a[i] == texts_b[i]) return true;
    const cuiSheetTable& table = *page.table;
    const cmcCellObj& cell = table.Cell(c, r);
    result.cells.push_back({page.node.caption, page.node.sheet, table.RowLabel(c, r),
                            table.HeadingLine(c), texts_a[i], texts_b[i], cell.Category,
                            cell.CellId, cell.Row});
    return true;
  });
  if (runs) result.unshown = UnshownRuns(a, b, drawn_a, drawn_b);
  return result;
}

bool indImageCompare::KeepsTexts(Redrawing& redrawing, const indEditedRadio& radio,
                                 const cmcEeprom& other, const Drawing& drawn,
                                 const dstImageComparison::Bytes& run) const {
  const std::optional<bool> kept = redrawing.KeepsTexts(run);
  if (kept) return *kept;
  return ShowsTexts(WithRun(radio, other, run), drawn.texts);
}

std::vector<dstImageComparison::Bytes> indImageCompare::UnshownRuns(const indEditedRadio& a,
                                                                    const indEditedRadio& b,
                                                                    const Drawing& drawn_a,
                                                                    const Drawing& drawn_b) const {
  Redrawing redrawing_a(a, drawn_a, b.CurrentImage);
  Redrawing redrawing_b(b, drawn_b, a.CurrentImage);
  std::vector<dstImageComparison::Bytes> unshown;
  for (const dstImageComparison::Bytes& run : DifferingRuns(a.CurrentImage, b.CurrentImage)) {
    if (!KeepsTexts(redrawing_a, a, b.CurrentImage, drawn_a, run)) continue;
    if (!KeepsTexts(redrawing_b, b, a.CurrentImage, drawn_b, run)) continue;
    dstImageComparison::Bytes range = run;
    range.bytes_a.assign(a.CurrentImage.Data() + run.first, a.CurrentImage.Data() + run.last + 1);
    range.bytes_b.assign(b.CurrentImage.Data() + run.first, b.CurrentImage.Data() + run.last + 1);
    unshown.push_back(std::move(range));
  }
  return unshown;
}

indImageCompare::RunTexts indImageCompare::DescribeRun(const dstImageComparison::Bytes& run,
                                                       cmcGTex& table) {
  char address[32];
  if (run.first == run.last)
    std::snprintf(address, sizeof address, "0x%04X", run.first);
  else
    std::snprintf(address, sizeof address, "0x%04X-0x%04X", run.first, run.last);
  const int32_t n = run.last - run.first + 1;
  std::string count = n == 1
                          ? table.GetText("GI_AppInd_Compare_Bytes", 1)
                          : FillPlaces(table.GetText("GI_AppInd_Compare_Bytes", 2), {int64_t{n}});
  return {address, std::move(count), Hex(run.bytes_a), Hex(run.bytes_b)};
}
