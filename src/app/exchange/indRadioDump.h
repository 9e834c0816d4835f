#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/exchange/indRadioText.h"

class indMain;
class indPageIndex;

// The radio of a main controller as readable text (indRadioText), and that
// text typed back into a radio. Typing the text of an image into a new
// image of its model and then writing the text's bytes gives that image
// back, byte for byte, as a save leaves it.
class indRadioDump {
 public:
  // A line whose cell did not come to show its text.
  struct Refusal {
    int line = 0;
    std::string message;  // REF does not take "TEXT"; it shows "SHOWN"
  };

  explicit indRadioDump(indMain& main) : main_(main) {}

  // The text of the radio as a save leaves it: every cell of every page of
  // the model's tree, the maker's pages too, each once, in the tree's order,
  // then the bytes that typing the cells' texts into a new image of the
  // model does not give. A cell whose text no typing gives (a value beyond
  // what it takes) is a note "#~ REF = TEXT", its value in the bytes. The radio's image is
  // normalised as a save does.
  std::string Dump();
  // Types the text's cells into the radio in the tree's order, as a user
  // does, until each shows its text; then does what a save does before
  // writing and writes the text's bytes. The first line whose cell does not
  // come to show its text ends it, and the radio is left part typed.
  std::optional<Refusal> Apply(const indRadioText::Parsed& text);

 private:
  struct Entry;
  std::optional<Refusal> TypeCells(const std::vector<indRadioText::Cell>& cells);
  // Types the entries' cells in rounds until each shows its text or a round
  // types none; the first refusal of the last round.
  std::optional<Refusal> TypeEntries(const std::vector<Entry>& entries);
  // The cells of the lines with their pages' attributes, in the tree's order.
  std::optional<std::vector<Entry>> Entries(const indPageIndex& pages,
                                            const std::vector<indRadioText::Cell>& cells,
                                            std::optional<Refusal>& unknown);
  std::optional<Refusal> TypeOnce(const std::vector<Entry>& entries, bool& typed);
  void StartNew(indMain& fresh) const;
  // The bytes of the radio's image that typing text into a new image of the
  // model does not give, the text's cell lines and their cells in entries,
  // in the tree's order. A cell line that no typing makes its cell show (a
  // value outside what the cell takes) becomes a note, and the bytes carry
  // its value.
  std::vector<std::string> UntypedBytes(std::string& text, std::vector<Entry> entries);

  indMain& main_;
};
