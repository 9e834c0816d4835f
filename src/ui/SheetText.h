#pragma once
#include <functional>
#include <string>

#include "ui/cuiCellPainter.h"

class cmcCanvas;
class cuiSheetCore;

// Turns a drawn cell into the text written for it.
using CellTextOf = std::function<std::string(const cuiCellPainter::Drawn& drawn)>;

// The text with each line feed written as the two characters \ and n.
std::string EscapeLineFeeds(const std::string& text);

// The drawn cell's display text (a label's caption).
std::string DisplayTextOf(const cuiCellPainter::Drawn& drawn);

// The shown sheet as plain text: one line per grid row, its cells separated by
// tabs, each as drawn on canvas and turned into text by text_of, line feeds
// written as "\n" and " !" after a cell with a warning. A cell joined to the
// one on its left is empty: its text is that cell's.
std::string SheetText(cuiSheetCore& sheet, cmcCanvas& canvas,
                      const CellTextOf& text_of = DisplayTextOf);
