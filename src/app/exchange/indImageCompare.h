#pragma once
#include <string>
#include <vector>

#include "app/exchange/dstImageComparison.h"

class cmcEeprom;
class cmcGTex;
class indEditedRadio;
class indPageIndex;

// Compares two radios cell by cell over the pages of an index, each cell
// drawn on each radio as its page shows it, and finds the differing bytes of
// their images that no cell of those pages shows. Neither radio changes.
class indImageCompare {
 public:
  // How a run of differing bytes that no cell shows is listed.
  struct RunTexts {
    std::string address;  // 0x0123, or the range 0x0123-0x0125
    std::string count;    // the overlay's text for the number of bytes
    std::string bytes_a;  // in hexadecimal, the first 16 and then "..."
    std::string bytes_b;
  };

  explicit indImageCompare(const indPageIndex& pages) : pages_(pages) {}

  static RunTexts DescribeRun(const dstImageComparison::Bytes& run, cmcGTex& table);

  // With bytes, the differing bytes that no cell shows too; finding them
  // draws again, for each run of differing bytes, the cells that read it.
  dstImageComparison Compare(const indEditedRadio& a, const indEditedRadio& b,
                             bool bytes = true) const;

 private:
  struct Drawing;
  class Redrawing;

  // Every cell of the index drawn on the radio; with record, with the bytes
  // each read (not needed where no byte differs).
  Drawing Draw(const indEditedRadio& radio, bool record) const;
  // The runs of differing bytes whose exchange changes no cell's text on
  // either radio; alike when the radios draw alike.
  std::vector<dstImageComparison::Bytes> UnshownRuns(const indEditedRadio& a,
                                                     const indEditedRadio& b, bool alike,
                                                     const Drawing& drawn_a,
                                                     const Drawing& drawn_b) const;

  const indPageIndex& pages_;
};
