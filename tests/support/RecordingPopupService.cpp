/*
 * Replaces the global popup service while it lives and notes each request for a window instead of
 * opening one. The three open methods fill only the fields of their own window, so the rest of a
 * Call keeps its defaults. A request is recorded even when the service answers that nothing
 * opened.
 */
#include "support/RecordingPopupService.h"

RecordingPopupService::RecordingPopupService(bool opens) : opens_(opens) {
  cmcPopupService::SetGlobal(this);
}

// Clears the global instead of putting back an earlier service, so the lifetimes of two recorders
// must not overlap.
RecordingPopupService::~RecordingPopupService() { cmcPopupService::SetGlobal(nullptr); }

bool RecordingPopupService::OpenChoiceList(const cmcCellCapsule&, const std::string& key,
                                           int32_t initialCellId, int32_t initialRow) {
  Call call;
  call.window = "ChoiceList";
  call.key = key;
  call.cellId = initialCellId;
  call.row = initialRow;
  calls_.push_back(call);
  return opens_;
}

bool RecordingPopupService::OpenTextPopup(const cmcCellCapsule&, const std::vector<uint8_t>& text,
                                          bool selectAll, int32_t maxLength,
                                          const uint8_t* userPatterns) {
  Call call;
  call.window = "TextPopup";
  call.bytes = text;
  call.selectAll = selectAll;
  call.maxLength = maxLength;
  // Only the pointer is kept; it may be read later only while the caller's patterns still exist.
  call.userPatterns = userPatterns;
  calls_.push_back(call);
  return opens_;
}

bool RecordingPopupService::OpenCharEditor(const cmcCellCapsule&, int32_t dotSize, int32_t columns,
                                           int32_t rows, const std::vector<uint8_t>& dots) {
  Call call;
  call.window = "CharEditor";
  call.dotSize = dotSize;
  call.columns = columns;
  call.rows = rows;
  call.bytes = dots;
  calls_.push_back(call);
  return opens_;
}
