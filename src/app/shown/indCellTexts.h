#pragma once
#include <string>
#include <vector>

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
  // While set, the image accesses of the cells drawn are appended to accesses.
  void RecordAccesses(std::vector<indEditedRadio::Access>* accesses) {
    radio_.RecordAccesses(accesses);
  }
  // The copy's image as the cells drawn so far left it.
  const cmcEeprom& Image() const { return radio_.CurrentImage; }
  // The copy's image, for those who draw cells again on other bytes.
  cmcEeprom& Image() { return radio_.CurrentImage; }

 private:
  indEditedRadio radio_;
  indDetachedCellHost host_;
  indActiveCell cells_{radio_, host_};
  indTextCanvas canvas_{RecordingCanvas::Records::kTexts};
  cmcCellObj cell_;  // the drawn cell, which a codec may realign
  cmcCellCapsule capsule_;
};
