#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shown/indCellReference.h"

class cmcEeprom;

// The whole radio as readable text, a value a line, so that a changed cell
// changes one line and no line depends on the line before it:
//
//   QX-48DN radio text version 1 model cps
//   [GI_Page_Conv] Channels
//   Channels/1/RX frequency = 146.51250
//   [GI_Page_Adjust] (maker) Adjustments
//   [bytes]
//   @0x0010 = 12 .. 34
//
// A page line opens each page, "(maker)" marks the pages of the maker mode;
// a cell line is its reference as its page names it (indPageReference, the
// overlay's form CT_x.CL_y[row] read as well) and its text, quoted where the
// text needs it; the first '=' no backslash takes as it is ends the reference;
// a byte line is an address and up to 16 bytes from it, ".." for a byte it
// leaves alone. Blank lines and lines starting with '#' say nothing.
class indRadioText {
 public:
  static constexpr int kVersion = 1;
  static constexpr int32_t kBytesPerLine = 16;

  struct Cell {
    int line = 0;
    std::string reference;  // as the line writes it
    indCellReference ref;
    std::string text;
  };
  struct Bytes {
    int line = 0;
    int32_t address = 0;
    std::vector<std::optional<uint8_t>> bytes;  // none: left alone
  };
  struct Parsed {
    bool cps = true;
    std::vector<Cell> cells;
    std::vector<Bytes> bytes;
  };
  struct Fault {
    int line = 0;
    std::string why;
  };

  static std::string HeaderLine(bool cps);
  static std::string PageLine(const std::string& sheet, const std::string& caption, bool maker);
  static std::string BytesHeading();
  static std::string CellLine(const std::string& reference, const std::string& text);
  // The lines of the bytes in which typed differs from wanted, one per block
  // of kBytesPerLine bytes holding a difference, with wanted's bytes.
  static std::vector<std::string> ByteLines(const cmcEeprom& typed, const cmcEeprom& wanted);
  // Writes the bytes of the lines into image.
  static void WriteBytes(const std::vector<Bytes>& lines, cmcEeprom& image);

  // The text with its line (counted from 1) made a note that apply passes
  // over: "#~ " before it.
  static std::string WithoutTyping(const std::string& text, int line);

  // The text as a value of a cell line: as it is, or in quotes with escapes
  // (\" \\ \xHH) when it has blanks at its ends, an '=' sign, a quote, a
  // backslash at its start or control characters.
  static std::string Quoted(const std::string& text);
  // The text of a cell line's value; none when its quotes are malformed.
  static std::optional<std::string> Unquoted(const std::string& value);

  // The text read, its references by the pages of the header's model, the
  // maker's pages too; the first line it cannot read as fault.
  static std::optional<Parsed> Parse(const std::string& text, Fault& fault);
};
