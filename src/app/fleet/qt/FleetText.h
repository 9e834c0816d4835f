#pragma once
#include <QString>
#include <vector>

#include "overlay/FillPlaces.h"

// The lines of the fleet window's texts in the overlay ("GI_Form_Fleet").
enum class FleetLine {
  Title,
  RadiosBox,
  WriteMode,
  UpdateMode,
  BaseBox,
  CurrentImage,
  CloneFile,
  Choose,
  TableBox,
  OpenTable,
  Paste,
  Check,
  LogFile,
  Verify,
  KeptPages,
  Start,
  Stop,
  State,
  Connected,
  WaitingForRadio,
  RowWaiting,
  RowReading,
  RowWriting,
  RowVerifying,
  RowWritten,
  RowFailed,
  AlreadyWritten,
  TableSound,
  TableProblems,
  TableProblem,
  AllWritten,
  Stopped,
  StoppedBecause,
  CloseWhileRunning,
  ChooseBase,
  ChooseLog,
  LogBox,
  LogLine,
  NoRows,
  LogRefused,
  TableUnreadable,
};

// The line with its places filled, in the window's characters; the texts
// among the values are UTF-8 (names, serials and reasons from files and the
// run).
QString FleetText(FleetLine line, const std::vector<PlaceValue>& values = {});
