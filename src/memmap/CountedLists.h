#pragma once
#include "cells/ImageLists.h"
#include "memmap/CellCall.h"

// The requests and additions of the lists whose used entries are the rows
// below their count byte.

// On a row above the first free one, the request moves one row up, again and
// again until it reaches the first free row. True when it was moved.
bool PassedUpward(CellCall& call, const CountedList& list);
// The first free row becomes a used one: the count grows and the whole
// sheet is repainted.
void Append(CellCall& call, const CountedList& list);
