#pragma once
#include <string>

#include "app/shown/indDetachedCellHost.h"
#include "app/shown/indTextCanvas.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"

// The texts of a radio's cells as its pages show them, drawn on a copy of the
// radio: drawing a page may tidy the image (rows beyond a list's count), and
// the radio itself must not change.
class indCellTexts {
 public:
  explicit indCellTexts(const indEditedRadio& radio) : radio_(radio) {}
  indCellTexts(const indCellTexts&) = delete;
  indCellTexts& operator=(const indCellTexts&) = delete;

  // The cell's text (a text drawn in dot patterns in its escape form).
  std::string Text(const cmcCellObj& cell);
  // The copy's image as the cells drawn so far left it.
  const cmcEeprom& Image() const { return radio_.CurrentImage; }

 private:
  indEditedRadio radio_;
  indDetachedCellHost host_;
  indActiveCell cells_{radio_, host_};
  indTextCanvas canvas_;
  cmcCellObj cell_;  // the drawn cell, which a codec may realign
  cmcCellCapsule capsule_;
};
