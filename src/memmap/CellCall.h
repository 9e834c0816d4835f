#pragma once
#include <cstdint>

#include "cells/cmcCellCapsule.h"

class datCh;
class indCellHost;
class indEditedRadio;

// The working values of one call of the cell handler, handed to the list stage
// and to the cell's binding.
struct CellCall {
  indEditedRadio& radio;  // whose image and model the call works on
  indCellHost& host;      // the application around it
  cmcCellCapsule& capsule;
  datCh& record;  // the list record of the row, when the category has one
  uint8_t kind;   // its list-record kind; 0: none
  int32_t row;    // the row the record was loaded for
  uint8_t repaint = RF_Cell;
  bool handled = false;  // the list stage consumed the action
  bool beyond = false;   // the row lies outside the used part of its list
  uint8_t result = CR_None;
};

// What a setting, command or check cell does when the handler reaches it.
using CellHandler = void (*)(CellCall& call);

struct CellBinding {
  int32_t cell;
  CellHandler handle;
};
