/*
 * Turns a radio's cells and bytes into lines of text and reads such text back. HeaderLine,
 * PageLine, CellLine and ByteLines each build lines that the caller joins with newlines, and Parse
 * takes the joined text apart again into cells and byte runs. The two directions must stay in
 * step: what Quoted escapes, Unquoted restores, and the header that HeaderLine writes is the one
 * ParseHeader demands. Parse changes no radio; its caller types the cells first and passes the
 * bytes to WriteBytes afterwards, so that the bytes have the last word.
 */
#include "app/exchange/indRadioText.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "app/shown/indPageReference.h"
#include "image/cmcEeprom.h"
#include "overlay/Blanks.h"
#include "overlay/HexCodec.h"
#include "overlay/cmcGTex.h"

namespace {
// Written by HeaderLine and compared character for character by ParseHeader, so changing it makes
// existing texts unreadable.
const char kHeaderStart[] = "QX-48DN radio text version ";
const char kMaker[] = "(maker) ";

// Besides the ASCII controls this catches U+0080 to U+009F, which UTF-8 stores as C2 followed by
// 80 to 9F. Only the lead byte answers true for such a pair, so Quoted has to find the second byte
// itself.
bool IsControl(unsigned char c, unsigned char next) {
  return c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F);
}

// An empty text stays bare: CellLine then ends the line at the equals sign, and ParseCell reads
// that as an empty value.
bool NeedsQuotes(const std::string& text) {
  if (text.empty()) return false;
  if (text.front() == ' ' || text.back() == ' ' || text.front() == '\\') return true;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == '=' || c == '"' || IsControl(c, next)) return true;
  }
  return false;
}

// True for cps, false for mpt, none for anything else. The version must be exactly kVersion, and
// even a trailing blank after the model refuses the line.
std::optional<bool> ParseHeader(const std::string& line) {
  const std::string start = kHeaderStart + std::to_string(indRadioText::kVersion) + " model ";
  if (line.compare(0, start.size(), start) != 0) return std::nullopt;
  const std::string model = line.substr(start.size());
  if (model == "cps" || model == "mpt") return model == "cps";
  return std::nullopt;
}

// "@0xAAAA = HH .. HH": the bytes from the address.
std::optional<indRadioText::Bytes> ParseBytes(const std::string& line) {
  indRadioText::Bytes bytes;
  unsigned address = 0;
  int used = 0;
  // sscanf does not count %n in its result, so a line without the equals sign still returns 1;
  // used staying 0 is what reveals it.
  if (std::sscanf(line.c_str(), "@0x%4X =%n", &address, &used) != 1 || used == 0)
    return std::nullopt;
  bytes.address = static_cast<int32_t>(address);
  // Each byte takes three characters, a space and two digits. In "@0x0010 = .. 11" used is 9, so
  // the groups start at 9 and 12 and give an empty entry for address 16 and 0x11 for 17.
  for (size_t at = static_cast<size_t>(used); at < line.size(); at += 3) {
    if (line[at] != ' ' || at + 3 > line.size()) return std::nullopt;
    const std::string pair = line.substr(at + 1, 2);
    if (pair == "..") {
      // An empty entry keeps its place, so that the bytes after it get the right address, and
      // WriteBytes passes over it.
      bytes.bytes.emplace_back();
      continue;
    }
    const auto value = HexPairsToBytes(pair, HexLetters::AnyCase);
    if (!value) return std::nullopt;
    bytes.bytes.emplace_back(value->front());
  }
  // One past the last byte, so a run may end exactly at the image size.
  const size_t end = static_cast<size_t>(bytes.address) + bytes.bytes.size();
  if (bytes.bytes.empty() || end > static_cast<size_t>(cmcEeprom::kImageSize)) return std::nullopt;
  return bytes;
}

// The cells of a model's pages by their references: those a dump writes
// found at once, any other spelling as indPageReference reads it.
class CellNames {
 public:
  explicit CellNames(bool cps) : references_(cmcGTex::Global(), cps, true) {}

  std::optional<indCellReference> Find(const std::string& name, std::string& why) {
    // The map is filled on the first lookup, which spares a text of byte lines alone the walk over
    // all pages.
    if (written_.empty())
      for (const indPageIndex::Page& page : references_.Pages().Pages())
        for (const indPageReference::Named& named : references_.Cells(page)) {
          const cmcCellObj& cell = page.Table().Cell(named.pos.col, named.pos.row);
          // emplace keeps the first cell when a reference occurs twice.
          written_.emplace(named.reference, indCellReference{cell.Category, cell.CellId, cell.Row});
        }
    const auto found = written_.find(name);
    if (found != written_.end()) return found->second;
    const std::optional<indPageReference::Target> target = references_.Parse(name, why);
    if (!target) return std::nullopt;
    return indCellReference{target->category, target->cell, target->row};
  }

 private:
  indPageReference references_;
  std::map<std::string, indCellReference> written_;
};

std::optional<indRadioText::Cell> ParseCell(const std::string& line, CellNames& names,
                                            std::string& why) {
  const size_t eq = indPageReference::AssignmentSign(line);
  if (eq == std::string::npos) {
    why = "neither a cell, a page nor bytes";
    return std::nullopt;
  }
  indRadioText::Cell cell;
  cell.reference = line.substr(0, eq);
  TrimBlanks(cell.reference);
  const auto ref = names.Find(cell.reference, why);
  if (!ref) return std::nullopt;
  cell.ref = *ref;
  std::string value = line.substr(eq + 1);
  // Only the one space that CellLine writes goes; further spaces belong to the text.
  if (!value.empty() && value.front() == ' ') value.erase(0, 1);
  const auto text = indRadioText::Unquoted(value);
  if (!text) {
    why = "the quotes of the text are not closed";
    return std::nullopt;
  }
  cell.text = *text;
  return cell;
}
}  // namespace

std::string indRadioText::HeaderLine(bool cps) {
  return kHeaderStart + std::to_string(kVersion) + " model " + (cps ? "cps" : "mpt");
}

std::string indRadioText::PageLine(const std::string& sheet, const std::string& caption,
                                   bool maker) {
  return "[" + sheet + "] " + (maker ? kMaker : "") + caption;
}

std::string indRadioText::BytesHeading() { return "[bytes]"; }

std::string indRadioText::CellLine(const std::string& reference, const std::string& text) {
  const std::string value = Quoted(text);
  return reference + (value.empty() ? " =" : " = " + value);
}

// The mark makes Parse skip the line as a note. No line is added or removed, so the numbers a
// caller holds for other lines stay valid. A line number past the end returns the text unchanged.
std::string indRadioText::WithoutTyping(const std::string& text, int line) {
  size_t start = 0;
  for (int n = 1; n < line && start != std::string::npos; ++n) {
    start = text.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos || start >= text.size()) return text;
  return text.substr(0, start) + "#~ " + text.substr(start);
}

std::string indRadioText::Quoted(const std::string& text) {
  if (!NeedsQuotes(text)) return text;
  std::string quoted = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    // The second byte of a C1 control is escaped like its lead, so C2 85 becomes \xC2\x85 and no
    // half of the pair is left behind as broken UTF-8.
    const bool after_c1_lead =
        i > 0 && static_cast<unsigned char>(text[i - 1]) == 0xC2 && c >= 0x80 && c <= 0x9F;
    const bool escaped = IsControl(c, next) || after_c1_lead;
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (escaped) {
      quoted += "\\x";
      AppendHex(quoted, c, 2);
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

// A value that does not open with a quote is taken literally, backslashes included. A quoted one
// must close with its last character; anything after the closing quote refuses it.
std::optional<std::string> indRadioText::Unquoted(const std::string& value) {
  if (value.empty() || value.front() != '"') return value;
  std::string text;
  for (size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') return i + 1 == value.size() ? std::optional<std::string>(text) : std::nullopt;
    if (c != '\\') {
      text += c;
    } else if (i + 1 < value.size() && value[i + 1] == 'x') {
      const auto byte = HexPairsToBytes(value.substr(i + 2, 2), HexLetters::AnyCase);
      if (!byte || byte->size() != 1) return std::nullopt;
      text += static_cast<char>(byte->front());
      // With the loop's own step this passes the four characters of \xHH.
      i += 3;
    } else if (i + 1 < value.size()) {
      // Any other escaped character stands for itself, which covers the quote and the backslash.
      text += value[++i];
    } else {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Lines for the blocks in which wanted differs from typed, each addressed by its block's start.
std::vector<std::string> indRadioText::ByteLines(const cmcEeprom& typed, const cmcEeprom& wanted) {
  std::vector<std::string> lines;
  for (int32_t block = 0; block < wanted.Size(); block += kBytesPerLine) {
    const int32_t end = std::min(block + kBytesPerLine, wanted.Size());
    if (end <= typed.Size() &&
        std::equal(wanted.Data() + block, wanted.Data() + end, typed.Data() + block))
      continue;
    std::string line;
    // Equal bytes are held back until a differing one follows, so those at the end of a block are
    // not written. With typed 00 00 00 00 and wanted 00 11 00 00 the line holds " .. 11".
    int32_t left_alone = 0;  // bytes since the last one written
    for (int32_t a = block; a < end; ++a) {
      if (typed.GetByte(a) == wanted.GetByte(a)) {
        ++left_alone;
        continue;
      }
      for (; left_alone > 0; --left_alone) line += " ..";
      line += ' ';
      AppendHex(line, wanted.GetByte(a), 2);
    }
    if (line.empty()) continue;
    std::string entry = "@0x";
    AppendHex(entry, static_cast<uint64_t>(block), 4);
    entry += " =";
    entry += line;
    lines.push_back(std::move(entry));
  }
  return lines;
}

// Bytes without a value leave the image as it is, and where lines overlap the later one wins.
void indRadioText::WriteBytes(const std::vector<Bytes>& lines, cmcEeprom& image) {
  for (const Bytes& line : lines)
    for (size_t i = 0; i < line.bytes.size(); ++i)
      if (line.bytes[i]) image.SetByte(line.address + static_cast<int32_t>(i), *line.bytes[i]);
}

std::optional<indRadioText::Parsed> indRadioText::Parse(const std::string& text, Fault& fault) {
  Parsed parsed;
  std::optional<CellNames> names;
  size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Set before the line is read, so the helpers need to supply only the reason.
    fault.line = number;
    std::string bare = line;
    TrimBlanks(bare);
    if (bare.empty() || bare[0] == '#') continue;
    // names also records that the header was seen: only blank lines and notes may come before it,
    // and cells cannot be looked up until it has told the model.
    if (!names) {
      const auto cps = ParseHeader(line);
      if (!cps) {
        fault.why = "the first line is not \"" + HeaderLine(true) + "\" (or model mpt)";
        return std::nullopt;
      }
      parsed.cps = *cps;
      names.emplace(*cps);
    } else if (bare[0] == '[') {
      // Headings only guide the reader. A byte line is known by its @, wherever it stands.
      continue;
    } else if (bare[0] == '@') {
      auto bytes = ParseBytes(bare);
      if (!bytes) {
        fault.why = "not a byte line \"@0xAAAA = HH ..\" within the image";
        return std::nullopt;
      }
      bytes->line = number;
      parsed.bytes.push_back(std::move(*bytes));
    } else {
      // The line goes in untrimmed, since blanks at its end are part of the cell's text.
      auto cell = ParseCell(line, *names, fault.why);
      if (!cell) return std::nullopt;
      cell->line = number;
      parsed.cells.push_back(std::move(*cell));
    }
  }
  // Reached when the text holds nothing but blank lines and notes.
  if (!names) {
    fault = {1, "the text is empty; its first line is \"" + HeaderLine(true) + "\""};
    return std::nullopt;
  }
  return parsed;
}
