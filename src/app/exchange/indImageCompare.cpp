#include "app/exchange/indImageCompare.h"

#include <algorithm>
#include <cstdio>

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

// A pattern cell draws only the code of its user character, while the dots
// it edits are the bytes of the character's pattern: it is compared by its
// text followed by those bytes in hexadecimal. Other cells by their text.
std::string ComparedText(indCellTexts& texts, const cmcEeprom& image, const cmcCellObj& cell) {
  std::string text = texts.Text(cell);
  if (cell.CellId != CL_Pcg || !kUserCharacters.HasRow(cell.Row)) return text;
  text += ' ';
  const int32_t entry = kUserCharacters.EntryOffset(cell.Row);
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
  pages.VisitCells([&](const indPageIndex::Page& page, int32_t col, int32_t row) {
    return visit(ComparedText(texts, radio.CurrentImage, page.table->Cell(col, row)));
  });
}

}  // namespace

std::vector<std::string> indImageCompare::Texts(const indEditedRadio& radio) const {
  std::vector<std::string> out;
  DrawPages(pages_, radio, [&out](std::string text) {
    out.push_back(std::move(text));
    return true;
  });
  return out;
}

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
  const std::vector<std::string> texts_a = Texts(a);
  const std::vector<std::string> texts_b = Texts(b);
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
  if (bytes) result.unshown = UnshownRuns(a, b, texts_a, texts_b);
  return result;
}

std::vector<dstImageComparison::Bytes> indImageCompare::UnshownRuns(
    const indEditedRadio& a, const indEditedRadio& b, const std::vector<std::string>& texts_a,
    const std::vector<std::string>& texts_b) const {
  std::vector<dstImageComparison::Bytes> unshown;
  for (const dstImageComparison::Bytes& run : DifferingRuns(a.CurrentImage, b.CurrentImage)) {
    if (!ShowsTexts(WithRun(a, b.CurrentImage, run), texts_a)) continue;
    if (!ShowsTexts(WithRun(b, a.CurrentImage, run), texts_b)) continue;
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
