/*
 * Keeps the edited radio's images, model variant, history and modified state in agreement while
 * files, model changes and undo replace the current image. MarkSaved and StartFreshHistory work
 * from that image, so they are called after it has been replaced and corrected. Normalising also
 * starts a timer, and the delayed warning check runs only when PollWarningTimer finds it run out.
 * Calls to the view are skipped when there is none.
 */
#include "app/indMain.h"

#include <unistd.h>

#include <algorithm>

#include "app/NormalizeImage.h"
#include "app/ReportFileError.h"
#include "app/indFileHandling.h"
#include "app/indMainView.h"
#include "app/shown/StoreShownValues.h"
#include "cells/cmcCellObj.h"
#include "image/cmcZcfFile.h"
#include "overlay/cmcGTex.h"
#include "platform/FatalError.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "settings/indEnviron.h"

namespace {
indMain* global_main = nullptr;

std::string WorkingDirectory() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) + "/" : std::string();
}

}  // namespace

indMain::indMain() : CurrentDir(WorkingDirectory()) {}

indMain& indMain::Global() {
  static indMain default_main;
  // The default serves until SetGlobal gives another controller, and again after
  // SetGlobal(nullptr). A given controller is not owned and must stay alive while it is set.
  return global_main ? *global_main : default_main;
}

void indMain::SetGlobal(indMain* main) { global_main = main; }

void indMain::UseDataFolderOf(const indMain& other) {
  DataDir = other.DataDir;
  InitialImages = other.InitialImages;
}

std::string indMain::DisplayFileName() const {
  if (!FileName.empty()) return FileName;
  std::string dir = CurrentDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + "Untitled";
}

void indMain::SetCurrentFile(const std::string& path) {
  FileName = path;
  UpdateTitle();
}

std::string indMain::TitleText() const {
  return indFileHandling::FileNamePart(DisplayFileName()) + " - " +
         cmcGTex::Global().GetText("GI_Sys_AppTitle", 0);
}

void indMain::UpdateTitle() {
  if (view_) view_->ShowTitle(TitleText());
}

void indMain::ShowStatus(Status line, const std::vector<PlaceValue>& values) {
  if (!view_) return;
  const std::string text =
      cmcGTex::Global().GetText("GI_AppMess_Status", static_cast<int32_t>(line));
  view_->ShowStatus(FillPlaces(text, values));
}

indFileHandling indMain::Files() {
  return indFileHandling(*this, Dialogs, Environ ? &Environ->RecentList : nullptr);
}

void indMain::CommitSheet() {
  if (view_) view_->CommitSheet();
}

void indMain::CloseSheet() {
  if (view_) view_->CloseSheet();
}

void indMain::SetBusyCursor(bool busy) {
  if (view_) view_->SetBusyCursor(busy);
}

std::string indMain::InitialFilePath(bool cps) const {
  const std::string key = std::string("GI_App_InitialFile_") + (cps ? "CPS" : "MPT");
  std::string dir = DataDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + "QX48DN" + cmcGTex::Global().GetText(key, 0);
}

void indMain::LoadInitialFile() {
  // Only the reference is replaced here; a caller that wants a new image copies the reference into
  // the current image afterwards.
  ReadInitialFile(Radio.ModelIsCps != 0, Radio.ReferenceImage);
  NormalizeCurrentImage();
}

void indMain::ReadInitialFile(bool cps, cmcEeprom& image) const {
  if (InitialImages) {
    image.Assign(InitialImages->Of(cps));
    return;
  }
  const std::string path = InitialFilePath(cps);
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(ModelCode);
  file.SetModelWord(ModelWord);
  // The same number as kMapRevision in indFileHandling.cpp, under which files are saved; the two
  // have to change together.
  file.SetMapRevisionTest([](int32_t revision) { return revision == 5; });
  const int32_t result = file.Read(path);
  if (result != FE_None) {
    ReportFileError(result, path, file.SystemError());
    ConfigurationError("Cannot open '" + path + "'.");
  }
}

void indMain::ChangeModel(bool cps, bool ask) {
  if (static_cast<uint8_t>(cps) == Radio.ModelIsCps) return;
  if (ask) {
    const std::string caption = cmcGTex::Global().GetText("GI_Sys_AppTitle", 0);
    const std::string text = cmcGTex::Global().GetAllText("GI_AppMess_ChangeModel");
    if (Platform::Messages().Show(nullptr, text, caption, MessageBox::Icon::Warning,
                                  MessageBox::Buttons::OkCancel) != MessageBox::Answer::Ok)
      return;
  }
  // Set before the load, which picks the initial file by this flag.
  Radio.ModelIsCps = cps ? 1 : 0;
  LoadInitialFile();
  // Without ask the current image, its file name and its history are not replaced, which
  // AdoptImageModel and ShowHistoryState rely on.
  if (ask) {
    Radio.CurrentImage.Assign(Radio.ReferenceImage);
    MarkSaved();
    StartFreshHistory();
    FileName.clear();
    UpdateTitle();
  }
  if (view_) view_->BuildTree();
}

void indMain::AdoptImageModel() {
  ChangeModel(Radio.CurrentImage.GetByte(indEditedRadio::kModelFlagOffset) != 0, false);
  // ChangeModel returns at once when the model is the same, so the image is normalised here for
  // that case too.
  NormalizeCurrentImage();
}

void indMain::NormalizeCurrentImage() {
  NormalizeImage(Radio);
  StartWarningTimer();
}

void indMain::NormalizeLeavingImage(indDrawnTexts* drawn) {
  NormalizeCurrentImage();
  StoreShownValues(PageIndex(), Radio, drawn);
}

bool indMain::CheckWarnings(std::vector<std::string>* sheets) {
  std::vector<std::string> warned;
  cmcCellObj cell;
  indActiveCell active = ActiveCell();
  bool last_had_param = false;
  for (int32_t n = 0;; ++n) {
    const std::string line = cmcGTex::Global().GetText("GI_WarningCheckList", n);
    // A line that starts with # ends the list; an empty line does not.
    if (!line.empty() && line[0] == '#') break;
    cell.Parse(line, nullptr, nullptr);
    last_had_param = !cell.Param.empty();
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    active.HandleCell(capsule, false);
    if (capsule.Warning) warned.push_back(cell.Param);
  }
  if (view_ && last_had_param) {
    view_->MarkWarnings(warned);
    ReportConflictingPages(warned.size());
  }
  // Taken before the move below, after which warned can no longer be relied on.
  const bool none = warned.empty();
  if (sheets) *sheets = std::move(warned);
  return none;
}

std::string indMain::SetFrequencyPlan(const std::string& text) {
  std::string fault;
  Radio.FrequencyPlan = cmcFrequencyPlan::Parse(text, &fault).value_or(cmcFrequencyPlan());
  return fault;
}

void indMain::ReportConflictingPages(size_t pages) {
  // For the counts 0, 2, 2, 1 the status line is shown twice: the first 0 equals the initial
  // value, 2 is reported once, then 1.
  if (pages == conflicting_pages_) return;
  conflicting_pages_ = pages;
  if (pages == 0) return ShowStatus(Status::NoConflictingPage);
  if (pages == 1) return ShowStatus(Status::OneConflictingPage);
  ShowStatus(Status::ConflictingPages, {static_cast<int64_t>(pages)});
}

void indMain::StartWarningTimer() {
  if (!warning_timer_) warning_timer_.emplace();
  warning_timer_->Start(250);
}

void indMain::PollWarningTimer() {
  if (!warning_timer_ || warning_timer_->Remaining() != 0) return;
  // Dropped before the check, so that a timer started during the check is kept.
  warning_timer_.reset();
  CheckWarnings();
}

bool indMain::CheckModified() {
  // Can set the state but not clear it: a value put back by hand stays modified, while undo
  // compares anew.
  if (!Modified && Radio.CurrentImage.Differs(Radio.SavedImage)) MarkModified();
  return Modified;
}

void indMain::MarkModified() {
  Modified = true;
  UpdateTitle();
}

void indMain::MarkSaved() {
  Radio.SavedImage.Assign(Radio.CurrentImage);
  History.Rebase(Radio.CurrentImage);
  Modified = false;
  UpdateTitle();
}

void indMain::StartWithTemplate() {
  Radio.ModelIsCps = 1;
  Radio.PrefixOffset = 1;
  LoadInitialFile();
  Radio.CurrentImage.Assign(Radio.ReferenceImage);
  MarkSaved();
}

int32_t indMain::StartWithFile(const std::string& path) {
  StartWithTemplate();
  // StartWithTemplate has just cleared Modified, so that ConfirmSave finds no earlier changes to
  // ask about.
  return indFileHandling(*this, nullptr, nullptr).OpenFile(path);
}

const indPageIndex& indMain::PageIndex() {
  // Built again only when the model or the mode differs. That ends the life of the index returned
  // before, so a reference must not be kept across such a change.
  if (!page_index_ || !page_index_->IsFor(Radio.ModelIsCps != 0, MakerMode))
    page_index_.emplace(cmcGTex::Global(), Radio.ModelIsCps != 0, MakerMode);
  return *page_index_;
}

void indMain::StartFreshHistory() { History.Start(Radio.CurrentImage); }

bool indMain::Undo() {
  const indUndoHistory::Step* step = History.UndoStep();
  if (!step) return false;
  // Copied, because the step lies in the history, which the next call changes.
  const indUndoHistory::Place place = step->place;
  ShowHistoryState(History.Undo(), place);
  return true;
}

bool indMain::Redo() {
  const indUndoHistory::Step* step = History.RedoStep();
  if (!step) return false;
  const indUndoHistory::Place place = step->place;
  ShowHistoryState(History.Redo(), place);
  return true;
}

void indMain::ShowHistoryState(const cmcEeprom& image, const indUndoHistory::Place& place) {
  Radio.CurrentImage.Assign(image);
  // A step that changed the model (a clone read) takes the model back with it.
  if ((Radio.CurrentImage.GetByte(indEditedRadio::kModelFlagOffset) != 0) !=
      (Radio.ModelIsCps != 0)) {
    ChangeModel(Radio.CurrentImage.GetByte(indEditedRadio::kModelFlagOffset) != 0, false);
    // ChangeModel normalises the image, which may then differ from the state the history returned,
    // so the history is given the result.
    History.Rebase(Radio.CurrentImage);
  }
  // Compared, not simply set: undo back to the saved image gives false, and undo to a different
  // image from before the save gives true.
  Modified = Radio.CurrentImage.Differs(Radio.SavedImage);
  UpdateTitle();
  CheckWarnings();
  CloseSheet();
  if (view_ && !place.sheet.empty())
    view_->ShowPageAt(place.sheet, place.category, place.cell, place.row);
}

void indMain::RecordCloneRead() { Steps.RecordWholeStep(indUserSteps::WholeStep::CloneRead); }
