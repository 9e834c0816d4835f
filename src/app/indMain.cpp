#include "app/indMain.h"

#include <algorithm>
#include <unistd.h>

#include "app/indMainView.h"

namespace {
indMain* global_main = nullptr;

std::string WorkingDirectory() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}
}  // namespace

indMain::indMain() : CurrentDir(WorkingDirectory()) {
  CurrentImage.SetSize(cmcEeprom::kImageSize);
  ReferenceImage.Assign(CurrentImage);
}

indMain& indMain::Global() {
  static indMain default_main;
  return global_main ? *global_main : default_main;
}

void indMain::SetGlobal(indMain* main) { global_main = main; }

void indMain::StartWarningTimer() {
  if (!warning_timer_) warning_timer_.emplace();
  warning_timer_->Start(250);
}

void indMain::PollWarningTimer() {
  if (!warning_timer_ || warning_timer_->Remaining() != 0) return;
  warning_timer_.reset();
  if (view_) view_->CheckWarnings();
}

bool indMain::CheckModified() {
  if (!Modified && CurrentImage.Differs(SavedImage)) MarkModified();
  return Modified;
}

void indMain::MarkModified() {
  Modified = true;
  if (view_) view_->UpdateTitle();
}

void indMain::MarkSaved() {
  SavedImage.Assign(CurrentImage);
  Modified = false;
  if (view_) view_->UpdateTitle();
}

void indMain::PutCopyBuffer(int32_t kind, const uint8_t* bytes, int32_t length) {
  copy_kind_ = kind;
  copy_bytes_.assign(bytes, bytes + std::max(length, 0));
}

bool indMain::CopyBufferMatches(int32_t kind, int32_t length) const {
  return copy_kind_ == kind && static_cast<int32_t>(copy_bytes_.size()) == length;
}

int indMain::GetCopyBuffer(int32_t kind, uint8_t* destination, int32_t length) const {
  if (!CopyBufferMatches(kind, length)) return 1;
  std::copy(copy_bytes_.begin(), copy_bytes_.end(), destination);
  return 0;
}
