#include "app/exchange/indImageCompare.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <queue>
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
  for (int32_t i = 0; i < kUserCharacters.size; ++i) AppendHex(text, image.GetByte(entry + i), 2);
  return text;
}

// Calls visit with the compared text of each cell of the pages in turn, until
// it answers false.
template <typename Visit>
void DrawPages(const indPageIndex& pages, const indEditedRadio& radio, Visit visit) {
  indCellTexts texts(radio);
  std::vector<Access> reads;
  pages.VisitCells([&](const indPageIndex::Page& page, int32_t col, int32_t row) {
    return visit(ComparedText(texts, radio.CurrentImage, page.Table().Cell(col, row), reads));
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

// Whether the two radios draw a cell alike on the same bytes of their images:
// all that drawing reads of a radio, other than its image, is the same.
bool DrawAlike(const indEditedRadio& a, const indEditedRadio& b) {
  return a.ModelIsCps == b.ModelIsCps && a.PrefixOffset == b.PrefixOffset &&
         std::equal(std::begin(a.CloneInfoBlock), std::end(a.CloneInfoBlock),
                    std::begin(b.CloneInfoBlock)) &&
         a.FrequencyPlan.Text() == b.FrequencyPlan.Text() &&
         a.PendingBlockEnds == b.PendingBlockEnds && !a.ReferenceImage.Differs(b.ReferenceImage);
}

}  // namespace

// Drawing the cells of the pages once on a radio's copy, as Texts does, the
// radio recording the bytes each cell reads. A cell draws the same text, and
// leaves the copy's image as it did, on other bytes of the image when it
// reads none of them: only the cells that read a differing byte need drawing
// again to tell whether a run shows.
struct indImageCompare::Drawing {
  std::vector<const cmcCellObj*> cells;
  std::vector<std::string> texts;
  std::vector<std::vector<Access>> reads;  // by cell
  std::vector<bool> writes;                // whether the cell changed the copy's image
  std::vector<cmcEeprom> states;           // the copy's image at first and after each writing cell
  std::vector<size_t> state;               // by cell: the state in which it was drawn
  std::vector<uint32_t> writers;           // by state after the first: the cell that made it
  std::vector<uint32_t> whole;             // the cells that read the whole image
  std::vector<uint32_t> first;             // by byte: where its readers start in readers
  std::vector<uint32_t> readers;  // by byte, in the order of the pages: the cells that read it

  // The cells that read the byte (other than those that read the whole image).
  std::pair<const uint32_t*, const uint32_t*> ReadersOf(int32_t at) const {
    const uint32_t* const all = readers.data();
    return {all + first[static_cast<size_t>(at)], all + first[static_cast<size_t>(at) + 1]};
  }

  // Fills whole, first and readers from the reads of the cells.
  void IndexReaders() {
    constexpr size_t kBytes = cmcEeprom::kImageSize;
    first.assign(kBytes + 1, 0);
    VisitReadBytes([this](size_t at, uint32_t) { ++first[at + 1]; });
    for (size_t at = 0; at < kBytes; ++at) first[at + 1] += first[at];
    readers.resize(first[kBytes]);
    std::vector<uint32_t> next(first.begin(), first.end() - 1);
    VisitReadBytes([&](size_t at, uint32_t cell) { readers[next[at]++] = cell; });
  }

 private:
  // Calls visit once with each byte each cell read and the cell, noting
  // the cells that read the whole image in whole instead.
  template <typename Visit>
  void VisitReadBytes(Visit visit) {
    whole.clear();
    std::vector<uint32_t> last(static_cast<size_t>(cmcEeprom::kImageSize), kNoCell);
    for (uint32_t cell = 0; cell < reads.size(); ++cell)
      for (const Access& access : reads[cell]) {
        const auto [from, to] = InImage(access);
        if (to - from == cmcEeprom::kImageSize) {
          if (whole.empty() || whole.back() != cell) whole.push_back(cell);
          continue;
        }
        for (auto at = static_cast<size_t>(from); at < static_cast<size_t>(to); ++at)
          if (last[at] != cell) visit(at, last[at] = cell);
      }
  }

  static constexpr uint32_t kNoCell = static_cast<uint32_t>(-1);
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
  indCellTexts texts(radio);
  std::vector<Access> reads;
  texts.RecordAccesses(&reads);
  drawn.states.emplace_back().Assign(texts.Image());
  pages_.VisitCells([&](const indPageIndex::Page& page, int32_t col, int32_t row) {
    const cmcCellObj& cell = page.Table().Cell(col, row);
    reads.clear();
    drawn.cells.push_back(&cell);
    drawn.state.push_back(drawn.states.size() - 1);
    drawn.texts.push_back(ComparedText(texts, radio.CurrentImage, cell, reads));
    const bool wrote = Changed(texts.Image(), drawn.states.back(), reads);
    if (wrote) {
      drawn.states.emplace_back().Assign(texts.Image());
      drawn.writers.push_back(static_cast<uint32_t>(drawn.cells.size() - 1));
    }
    drawn.writes.push_back(wrote);
    drawn.reads.push_back(reads);
    return true;
  });
  drawn.IndexReaders();
  return drawn;
}

// Draws cells of a drawing again with the bytes of a run taken from the
// other image, each on the copy's image in which it was drawn with the bytes
// that differ there by then. A cell draws as before when it reads none of
// those bytes; one that does is drawn again, and where it leaves the copy's
// image otherwise than before, the cells after it that read the bytes it
// left differing are drawn again too. With the other radio's drawing (of a
// radio that draws alike), a cell that finds there the bytes it read there
// would draw as it drew there: it need not be drawn again.
class indImageCompare::Redrawing {
 public:
  Redrawing(const indEditedRadio& radio, const Drawing& drawn, const cmcEeprom& other,
            const Drawing* twin)
      : radio_(radio), drawn_(drawn), other_(other), twin_(twin), texts_(radio) {
    texts_.RecordAccesses(&reads_);
    image_.Assign(radio.CurrentImage);
    differing_.assign(static_cast<size_t>(cmcEeprom::kImageSize), kSame);
  }

  // Whether taking the run from the other image changes no cell's text.
  bool KeepsTexts(const dstImageComparison::Bytes& run) {
    const int32_t length = run.last - run.first + 1;
    image_.SetBlock(run.first, other_.Data() + run.first, length);
    for (int32_t at = run.first; at <= run.last; ++at) Differs(at, other_.GetByte(at), 0);
    bool kept = true;
    std::optional<uint32_t> last;
    while (kept && !pending_.empty()) {
      const uint32_t cell = pending_.top();
      pending_.pop();
      if (cell != last) kept = KeepsText(cell);
      last = cell;
    }
    pending_ = {};
    for (int32_t at : listed_) differing_[static_cast<size_t>(at)] = kSame;
    listed_.clear();
    image_.SetBlock(run.first, radio_.CurrentImage.Data() + run.first, length);
    return kept;
  }

 private:
  // The byte differs from the drawing's image from the cell numbered from on:
  // the cells from there that read it are drawn again.
  void Differs(int32_t at, uint8_t value, uint32_t from) {
    int16_t& held = differing_[static_cast<size_t>(at)];
    const bool already = held != kSame;
    held = value;
    if (already) return;
    listed_.push_back(at);
    const auto [begin, end] = drawn_.ReadersOf(at);
    for (const uint32_t* it = std::lower_bound(begin, end, from); it != end; ++it)
      pending_.push(*it);
    for (auto it = std::lower_bound(drawn_.whole.begin(), drawn_.whole.end(), from);
         it != drawn_.whole.end(); ++it)
      pending_.push(*it);
  }

  // Whether the cell draws its text as before, the bytes it leaves
  // differing from the drawing's noted.
  bool KeepsText(uint32_t cell) {
    if (DrawsAsTwin(cell)) return twin_->texts[cell] == drawn_.texts[cell];
    const size_t state = drawn_.state[cell];
    const cmcEeprom& before = drawn_.states[state];
    const cmcEeprom& after = drawn_.writes[cell] ? drawn_.states[state + 1] : before;
    Load(state);
    uint8_t* const copy = texts_.Image().Data();
    for (int32_t at : listed_)
      if (differing_[static_cast<size_t>(at)] != kSame)
        copy[at] = static_cast<uint8_t>(differing_[static_cast<size_t>(at)]);
    reads_.clear();
    const bool kept =
        ComparedText(texts_, image_, *drawn_.cells[cell], reads_) == drawn_.texts[cell];
    // A byte the cell accessed in neither drawing holds in the copy what it
    // held before, and the drawing left it as it was.
    for (int32_t at : listed_)
      differing_[static_cast<size_t>(at)] =
          copy[at] != after.Data()[at] ? static_cast<int16_t>(copy[at]) : kSame;
    VisitAccessed(cell, [&](int32_t from, int32_t to) {
      const uint8_t* const was = after.Data();
      if (std::memcmp(copy + from, was + from, static_cast<size_t>(to - from)) == 0) return;
      for (int32_t at = from; at < to; ++at)
        if (copy[at] != was[at]) Differs(at, copy[at], cell + 1);
    });
    VisitAccessed(cell, [&](int32_t from, int32_t to) {
      std::memcpy(copy + from, before.Data() + from, static_cast<size_t>(to - from));
    });
    for (int32_t at : listed_) copy[at] = before.Data()[at];
    return kept;
  }

  // Whether the cell, drawn now, would read what it read in the other radio's
  // drawing and so draw the text it drew there. Only for a cell that left the
  // image as it was in both drawings (drawing it again then changes no byte)
  // and reads its image through the radio alone (a pattern cell reads the
  // radio's own image too).
  bool DrawsAsTwin(uint32_t cell) const {
    if (!twin_ || drawn_.writes[cell] || twin_->writes[cell]) return false;
    if (drawn_.cells[cell]->CellId == CL_Pcg) return false;
    const uint8_t* const now = drawn_.states[drawn_.state[cell]].Data();
    const uint8_t* const there = twin_->states[twin_->state[cell]].Data();
    for (const Access& access : twin_->reads[cell]) {
      const auto [from, to] = InImage(access);
      for (auto at = static_cast<size_t>(from); at < static_cast<size_t>(to); ++at) {
        const int16_t held = differing_[at];
        if ((held != kSame ? static_cast<uint8_t>(held) : now[at]) != there[at]) return false;
      }
    }
    return true;
  }

  // Makes the copy's image that of the state: it differs from the one it
  // holds only in the bytes that the cells that wrote in between accessed.
  void Load(size_t state) {
    uint8_t* const copy = texts_.Image().Data();
    const uint8_t* const wanted = drawn_.states[state].Data();
    for (size_t made = std::min(loaded_, state) + 1; made <= std::max(loaded_, state); ++made)
      for (const Access& access : drawn_.reads[drawn_.writers[made - 1]]) {
        const auto [from, to] = InImage(access);
        std::memcpy(copy + from, wanted + from, static_cast<size_t>(to - from));
      }
    loaded_ = state;
  }

  // Calls visit with the bytes from, to of each access of the cell, in this
  // drawing and the recorded one: the only bytes a drawing of it may change.
  template <typename Visit>
  void VisitAccessed(uint32_t cell, Visit visit) const {
    for (const std::vector<Access>* accesses :
         std::initializer_list<const std::vector<Access>*>{&reads_, &drawn_.reads[cell]})
      for (const Access& access : *accesses) {
        const auto [from, to] = InImage(access);
        visit(from, to);
      }
  }

  static constexpr int16_t kSame = -1;
  const indEditedRadio& radio_;
  const Drawing& drawn_;
  const cmcEeprom& other_;
  const Drawing* twin_;  // the other radio's drawing, when it draws alike
  indCellTexts texts_;
  cmcEeprom image_;  // the radio's image with the run from the other
  std::vector<Access> reads_;
  size_t loaded_ = 0;               // the state the copy's image holds
  std::vector<int16_t> differing_;  // by byte: its value where it differs, or kSame
  std::vector<int32_t> listed_;     // the bytes that have differed
  std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> pending_;  // to draw
};

dstImageComparison indImageCompare::Compare(const indEditedRadio& a, const indEditedRadio& b,
                                            bool bytes) const {
  dstImageComparison result;
  const bool differ = a.CurrentImage.Differs(b.CurrentImage);
  const bool alike = DrawAlike(a, b);
  // Radios that draw alike draw the same texts on the same image.
  if (!differ && alike) return result;
  const bool runs = bytes && differ;
  const Drawing drawn_a = Draw(a, runs);
  const Drawing drawn_b = Draw(b, runs);
  const std::vector<std::string>& texts_a = drawn_a.texts;
  const std::vector<std::string>& texts_b = drawn_b.texts;
  size_t n = 0;
  pages_.VisitCells([&](const indPageIndex::Page& page, int32_t c, int32_t r) {
    const size_t i = n++;
    if (texts_a[i] == texts_b[i]) return true;
    const cuiSheetTable& table = page.Table();
    const cmcCellObj& cell = table.Cell(c, r);
    result.cells.push_back({page.node.caption, page.node.sheet, table.RowLabel(c, r),
                            table.HeadingLine(c), texts_a[i], texts_b[i], cell.Category,
                            cell.CellId, cell.Row});
    return true;
  });
  if (runs) result.unshown = UnshownRuns(a, b, alike, drawn_a, drawn_b);
  return result;
}

std::vector<dstImageComparison::Bytes> indImageCompare::UnshownRuns(const indEditedRadio& a,
                                                                    const indEditedRadio& b,
                                                                    bool alike,
                                                                    const Drawing& drawn_a,
                                                                    const Drawing& drawn_b) const {
  Redrawing redrawing_a(a, drawn_a, b.CurrentImage, alike ? &drawn_b : nullptr);
  Redrawing redrawing_b(b, drawn_b, a.CurrentImage, alike ? &drawn_a : nullptr);
  std::vector<dstImageComparison::Bytes> unshown;
  for (const dstImageComparison::Bytes& run : DifferingRuns(a.CurrentImage, b.CurrentImage)) {
    if (!redrawing_a.KeepsTexts(run) || !redrawing_b.KeepsTexts(run)) continue;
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
