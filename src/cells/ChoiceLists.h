#pragma once
#include <vector>

#include "cells/cmcCellObj.h"

// The cell definitions of the overlay's choice lists (the section key +
// "_Cells", line by line up to the next section header), each list parsed
// once for each load of the overlay text table: every draw of a choice cell
// asks for its list. A list read from another table, or from another load,
// is parsed again.
class ChoiceLists {
 public:
  using Lines = std::vector<std::vector<cmcCellObj>>;

  // The list of the program's text table; valid until a list is asked of
  // another table or load.
  static const Lines& Of(const char* key);
};
