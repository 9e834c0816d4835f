/*
 * Carries out the file commands on the controller's current image and updates the file name, saved
 * state and history to match. Opening asks about unsaved changes, reads into a separate image and
 * takes it over only after the checks pass. Saving commits the sheet, normalises the image and
 * writes it, and only a successful write marks it saved. Callers take the result 0 as success; a
 * cancelled or unavailable dialog gives 1, which stops the command in the same way as a failure.
 */
#include "app/indFileHandling.h"

#include <cstdlib>
#include <cstring>

#include "app/ReportFileError.h"
#include "app/indMain.h"
#include "app/indMainView.h"
#include "image/cmcZcfFile.h"
#include "overlay/FillPlaces.h"
#include "overlay/Printable.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "platform/FileDialogs.h"
#include "platform/Platform.h"
#include "settings/cmcRecent.h"

namespace {
// Written into each saved file and required when reading, so changing it alone shuts out the files
// saved before.
constexpr int32_t kMapRevision = 5;
constexpr int32_t kComment1 = 0x240;
constexpr int32_t kComment2 = 0x250;
constexpr int32_t kCommentLength = 16;
const char kMakerText[] = "Velk Inc";

std::string DirectoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The cast matters: where char is signed, Latin-1 letters above 0x7F would be negative and be cut
// off like blanks.
void TrimTrailing(std::string& text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
}

FileDialogs::Request DialogRequest(const indMain& main, const std::string& file_name) {
  cmcGTex& gtex = cmcGTex::Global();
  return {gtex.GetText("GI_Sys_Dialog_FOpen", 0), gtex.GetText("GI_Sys_Dialog_FOpen", 1), file_name,
          main.CurrentDir, ""};
}
}  // namespace

std::string indFileHandling::CloneComment(const cmcEeprom& image) {
  std::string comment;
  for (int32_t field : {kComment1, kComment2}) {
    for (int32_t i = 0; i < kCommentLength; ++i) {
      const uint8_t b = image.GetByte(field + i);
      comment += IsPrintable(b) ? static_cast<char>(b) : ' ';
    }
    // Trims the joined text, and no separator is put in: fields "SHOP   " and "VAN 3  " give
    // "SHOPVAN 3". Blanks at the start of the second field stay if the first has text.
    TrimTrailing(comment);
  }
  return comment;
}

bool indFileHandling::CheckImageHeader(const cmcEeprom& image, bool with_maker_text) {
  if (image.GetByte(0) != 0x23 || image.GetByte(1) != 0x36) return true;
  if (image.GetByte(2) != 1 || image.GetByte(136) != 5) return true;
  // ReadImage asks for no more than this, so a file without the maker text still opens.
  if (!with_maker_text) return false;
  for (int32_t i = 0; i < 8; ++i)
    if (image.GetByte(128 + i) != static_cast<uint8_t>(kMakerText[i])) return true;
  return false;
}

bool indFileHandling::IsNewerDataLocked(const cmcEeprom& image) {
  const int lockout = std::atoi(cmcGTex::Global().GetText("GI_Sys_LockoutNewerData", 0).c_str());
  // With the lockout text "1", revision 2 passes and 3 is locked; a text that is no number counts
  // as 0 and locks nothing.
  return lockout != 0 && image.GetByte(indEditedRadio::kDataRevisionOffset) > 2;
}

std::string indFileHandling::FileNamePart(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

MessageBox::Answer indFileHandling::ConfirmSave(bool another) {
  main_.CommitSheet();
  // Yes here means that the caller may go on, without a question or a save.
  if (!main_.Modified) return MessageBox::Answer::Yes;
  cmcGTex& gtex = cmcGTex::Global();
  const std::string question =
      another ? gtex.GetText("GI_Mess_Confirm_WriteAnother", 0)
              : FillPlaces(gtex.GetText("GI_Mess_Confirm_WriteFile", 0),
                           {Utf8ToLatin1(FileNamePart(main_.DisplayFileName()))});
  MessageBox::Answer answer =
      Platform::Messages().Show(nullptr, question, gtex.GetText("GI_Sys_AppTitle", 0),
                                MessageBox::Icon::Warning, MessageBox::Buttons::YesNoCancel);
  if (answer == MessageBox::Answer::Yes) {
    const int32_t saved = (main_.IsUntitled() || another) ? FileSaveAs() : SaveFile(main_.FileName);
    // A failed or cancelled save turns into Cancel, so that FileNew and OpenFile keep the unsaved
    // image.
    if (saved != 0) answer = MessageBox::Answer::Cancel;
  }
  return answer;
}

void indFileHandling::FileNew() {
  if (ConfirmSave(false) == MessageBox::Answer::Cancel) return;
  main_.Radio.CurrentImage.Assign(main_.Radio.ReferenceImage);
  // MarkSaved copies the current image, so the new one has to be in place first.
  main_.MarkSaved();
  main_.StartFreshHistory();
  main_.SetCurrentFile("");
  main_.CloseSheet();
}

int32_t indFileHandling::FileOpen() {
  main_.CommitSheet();
  if (!dialogs_) return 1;
  auto path = dialogs_->OpenFile(DialogRequest(main_, ""));
  if (!path) return 1;
  return OpenFile(*path);
}

int32_t indFileHandling::ReadImage(const std::string& path, cmcEeprom& image) const {
  // Read into a copy: an image that the checks refuse leaves the caller's as it was.
  cmcEeprom read;
  read.Assign(image);
  cmcZcfFile file;
  file.SetImage(read);
  file.SetModelCode(main_.ModelCode);
  file.SetModelWord(main_.ModelWord);
  file.SetMapRevisionTest([](int32_t revision) { return revision == kMapRevision; });
  int32_t result = file.Read(path);
  if (result == FE_None && CheckImageHeader(read, false))
    result = FE_Data;
  else if (result == FE_None && IsNewerDataLocked(read))
    result = FE_Newer;
  if (result == FE_None) image.Assign(read);
  ReportFileError(result, path, file.SystemError());
  return result;
}

int32_t indFileHandling::OpenFile(const std::string& path) {
  // When the file in use is opened again, Yes leads to Save As, since saving straight to this path
  // would overwrite what is about to be read.
  const bool another = path == main_.DisplayFileName();
  if (ConfirmSave(another) == MessageBox::Answer::Cancel) return 1;
  main_.SetBusyCursor(true);
  cmcEeprom temporary;
  temporary.Assign(main_.Radio.CurrentImage);
  const int32_t result = ReadImage(path, temporary);
  if (result == 0) {
    main_.CurrentDir = DirectoryOf(path);
    main_.SetCurrentFile(path);
    if (recent_) recent_->AddToFront(path);
    main_.Radio.CurrentImage.Assign(temporary);
    // The model comes from the image just assigned, and adopting it may correct bytes. MarkSaved
    // and StartFreshHistory follow, so these corrections count neither as an unsaved change nor as
    // a step.
    main_.AdoptImageModel();
    main_.MarkSaved();
    main_.StartFreshHistory();
    main_.CloseSheet();
    if (main_.View()) main_.View()->FocusTree();
    main_.ShowStatus(indMain::Status::Opened, {Utf8ToLatin1(FileNamePart(path))});
  }
  main_.SetBusyCursor(false);
  return result;
}

int32_t indFileHandling::WriteCloneFile(const std::string& path, cmcEeprom& image,
                                        int32_t model_code, int32_t model_word,
                                        const char* headline) {
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(model_code);
  file.SetModelWord(model_word);
  file.SetMapRevision(kMapRevision);
  file.SetComment(CloneComment(image));
  file.SetBytesPerLine(16);
  const int32_t result = file.Write(path, {{0x0000, 0x1FFF}});
  ReportFileError(result, path, file.SystemError(), headline);
  return result;
}

void indFileHandling::FileSave() {
  if (main_.IsUntitled())
    FileSaveAs();
  else
    SaveFile(main_.FileName);
}

int32_t indFileHandling::FileSaveAs() {
  if (!dialogs_) return 1;
  auto path = dialogs_->SaveFile(DialogRequest(main_, FileNamePart(main_.DisplayFileName())));
  if (!path) return 1;
  return SaveFile(*path);
}

int32_t indFileHandling::SaveFile(const std::string& path) {
  main_.CommitSheet();
  // Works on the current image itself, not on a copy, so its corrections stay even when the write
  // fails; MarkSaved is then not reached.
  main_.NormalizeLeavingImage();
  main_.SetBusyCursor(true);
  const int32_t result =
      WriteCloneFile(path, main_.Radio.CurrentImage, main_.ModelCode, main_.ModelWord);
  if (result == 0) {
    main_.CurrentDir = DirectoryOf(path);
    main_.SetCurrentFile(path);
    if (recent_) recent_->AddToFront(path);
    main_.MarkSaved();
    main_.ShowStatus(indMain::Status::Saved, {Utf8ToLatin1(FileNamePart(path))});
  }
  main_.SetBusyCursor(false);
  return result;
}
