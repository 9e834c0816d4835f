#pragma once
#include <cstdint>
#include <string>

#include "platform/MessageBox.h"

class cmcEeprom;
class cmcRecent;
class FileDialogs;
class indMain;

// The file commands of the main controller: New, Open, Save, Save As, the
// question whether to save first, and the identity tests of a loaded image.
class indFileHandling {
 public:
  // dialogs and recent may be null: no dialog opens (as if cancelled) and no
  // recent list is kept.
  indFileHandling(indMain& main, FileDialogs* dialogs, cmcRecent* recent)
      : main_(main), dialogs_(dialogs), recent_(recent) {}

  // Yes, No or Cancel; Yes saves first (to another file with another).
  MessageBox::Answer ConfirmSave(bool another);
  void FileNew();
  int32_t FileOpen();
  int32_t OpenFile(const std::string& path);
  void FileSave();
  int32_t FileSaveAs();
  int32_t SaveFile(const std::string& path);

  // The comment of a saved file: the two clone comment fields, each taken as
  // printable text without trailing blanks, joined.
  static std::string CloneComment(const cmcEeprom& image);
  // Reads a clone file into the image as File Open does (the reader, then the
  // identity test and the newer-data lock), reporting a failure; the result
  // code. On failure the image keeps its bytes.
  int32_t ReadImage(const std::string& path, cmcEeprom& image) const;
  // Writes the whole image as a clone file of the model, as File Save does
  // (atomically; a failure is reported under the headline, with the file and
  // the system's reason); the result code.
  static int32_t WriteCloneFile(const std::string& path, cmcEeprom& image, int32_t model_code,
                                int32_t model_word,
                                const char* headline = "GI_Mess_FileErr_Headline");
  // True when the image fails the identity test.
  static bool CheckImageHeader(const cmcEeprom& image, bool with_maker_text);
  // True when the image was written under a data revision this program may not edit.
  static bool IsNewerDataLocked(const cmcEeprom& image);
  // The path's last part, the file's name without its folder.
  static std::string FileNamePart(const std::string& path);

 private:
  void RememberFile(const std::string& path);

  indMain& main_;
  FileDialogs* dialogs_;
  cmcRecent* recent_;
};
