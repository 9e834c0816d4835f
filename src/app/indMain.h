#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "link/cmcTick.h"

class indMainView;

// The main controller: owns the memory images, the model variant and the
// modified state, and offers the operations the command cells call. What it
// shows goes through its view, which the main window implements; without a
// view (the command-line tool, tests) nothing is shown.
class indMain {
 public:
  indMain();

  static indMain& Global();
  static void SetGlobal(indMain* main);

  void SetView(indMainView* view) { view_ = view; }
  indMainView* View() const { return view_; }

  // Runs the warning check 250 ms after the last call.
  void StartWarningTimer();
  // Marks the image modified when it differs from the saved one; returns Modified.
  bool CheckModified();
  void MarkModified();
  void MarkSaved();
  // Runs the warning check when its timer has run out.
  void PollWarningTimer();

  void PutCopyBuffer(int32_t kind, const uint8_t* bytes, int32_t length);
  bool CopyBufferMatches(int32_t kind, int32_t length) const;
  // 0 and the bytes copied when the buffer holds kind and length; 1 otherwise.
  int GetCopyBuffer(int32_t kind, uint8_t* destination, int32_t length) const;

  cmcEeprom CurrentImage;
  cmcEeprom ReferenceImage;
  cmcEeprom SavedImage;
  uint8_t ModelIsCps = 1;
  int32_t PrefixOffset = 0;
  std::string CurrentDir;
  std::string FileName;
  bool Modified = false;
  bool MakerMode = false;
  int32_t ModelCode = 0x2457;
  int32_t ModelWord = 0;
  uint8_t CloneInfoBlock[52] = {};

 private:
  std::optional<cmcTick> warning_timer_;
  int32_t copy_kind_ = -1;
  std::vector<uint8_t> copy_bytes_;
  indMainView* view_ = nullptr;
};
