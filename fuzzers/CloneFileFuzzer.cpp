// The clone file reader and the checks of File Open after it, on arbitrary
// file content. Nothing is fatal. A failed read leaves the image byte for
// byte as it was, both in the reader and in File Open, which then also keeps
// the edited radio, the file name and the modified state, and reports its
// failure in exactly one message. A successful read takes every byte from
// the file, and the opened image saves as it was opened.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFindings.h"
#include "FuzzMessageBox.h"
#include "FuzzScratch.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "image/cmcZcfFile.h"
#include "overlay/cmcGTex.h"
#include "platform/Platform.h"

namespace {

// The edited radio's state that File Open may change only when it succeeds.
struct RadioState {
  explicit RadioState(const indMain& main)
      : model(main.Radio.ModelIsCps),
        file(main.FileName),
        dir(main.CurrentDir),
        modified(main.Modified) {
    current.Assign(main.Radio.CurrentImage);
    reference.Assign(main.Radio.ReferenceImage);
    saved.Assign(main.Radio.SavedImage);
  }
  bool SameAs(const indMain& main) const {
    return current.Equals(main.Radio.CurrentImage) && reference.Equals(main.Radio.ReferenceImage) &&
           saved.Equals(main.Radio.SavedImage) && model == main.Radio.ModelIsCps &&
           file == main.FileName && dir == main.CurrentDir && modified == main.Modified;
  }
  void RestoreInto(indMain& main) const {
    main.Radio.CurrentImage.Assign(current);
    main.Radio.ReferenceImage.Assign(reference);
    main.Radio.SavedImage.Assign(saved);
    main.Radio.ModelIsCps = model;
    main.FileName = file;
    main.CurrentDir = dir;
    main.Modified = modified;
  }

  cmcEeprom current, reference, saved;
  uint8_t model;
  std::string file, dir;
  bool modified;
};

// A radio as the window has it after start-up: the Cps template loaded, an
// image that differs from it, saved.
struct Fixture {
  Fixture() {
    FatalErrorsAreFindings();
    Platform::SetMessages(&boxes);
    table.SetFileName(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
    cmcGTex::SetGlobal(&table);
    main.DataDir = QX_SOURCE_DATA_DIR;
    main.Radio.ModelIsCps = 1;
    main.LoadInitialFile();
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    for (int32_t a = 0x240; a < 0x260; ++a) main.Radio.CurrentImage.SetByte(a, 'F');
    main.MarkSaved();
    main.CurrentDir = scratch.File("");
  }

  FuzzScratch scratch;
  FuzzMessageBox boxes;
  cmcGTex table;
  indMain main;
};

// The reader as File Open sets it up.
int32_t Read(const std::string& path, cmcEeprom& image) {
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(0x2457);
  file.SetModelWord(0);
  file.SetMapRevisionTest([](int32_t revision) { return revision == 5; });
  return file.Read(path);
}

// The reader alone, on images filled with 0x00 and 0xFF: a failure keeps
// each image, a success gives both the same bytes. Returns the result.
int32_t CheckReader(const std::string& path) {
  cmcEeprom images[2];
  for (int i = 0; i < 2; ++i) {
    images[i].SetSize(cmcEeprom::kImageSize);
    images[i].Fill(i == 0 ? 0x00 : 0xFF);
  }
  const int32_t result = Read(path, images[0]);
  if (Read(path, images[1]) != result) Finding("the reader gave two results for one file");
  if (result == FE_None) {
    if (!images[0].Equals(images[1])) Finding("a successful read kept bytes of the image");
    return result;
  }
  for (int i = 0; i < 2; ++i) {
    cmcEeprom filled;
    filled.SetSize(cmcEeprom::kImageSize);
    filled.Fill(i == 0 ? 0x00 : 0xFF);
    if (!images[i].Equals(filled))
      Finding("a failed read (" + std::to_string(result) + ") changed the image");
  }
  return result;
}

// An opened file saved at once is the image as opened: the normalisation of
// the save changes nothing that the open's normalisation left.
void CheckSavedAsOpened(Fixture& fixture) {
  indMain& main = fixture.main;
  cmcEeprom opened;
  opened.Assign(main.Radio.CurrentImage);
  const std::string saved = fixture.scratch.File("saved.zcf");
  if (main.Files().SaveFile(saved) != FE_None) Finding("an opened file could not be saved");
  cmcEeprom reread;
  reread.SetSize(cmcEeprom::kImageSize);
  if (Read(saved, reread) != FE_None) Finding("a saved file could not be read");
  for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a)
    if (opened.GetByte(a) != reread.GetByte(a))
      Finding("saving an opened file changed byte " + std::to_string(a));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  indMain& main = fixture.main;
  const std::string path = fixture.scratch.Write("input.zcf", data, size);
  const int32_t read = CheckReader(path);

  const RadioState before(main);
  fixture.boxes.Clear();
  const int32_t opened = main.Files().OpenFile(path);
  if (read != FE_None && opened != read)
    Finding("File Open gave " + std::to_string(opened) + " where the reader gave " +
            std::to_string(read));
  if (opened != FE_None) {
    if (!before.SameAs(main))
      Finding("a failed File Open (" + std::to_string(opened) + ") changed the edited radio");
    if (fixture.boxes.Count() != 1)
      Finding("a failed File Open showed " + std::to_string(fixture.boxes.Count()) + " messages");
  } else {
    if (fixture.boxes.Count() != 0) Finding("a successful File Open showed a message");
    if (main.FileName != path || main.Modified) Finding("File Open did not take the file");
    CheckSavedAsOpened(fixture);
    before.RestoreInto(main);
  }

  // The same checks as File Open's on an image of the caller's.
  cmcEeprom image;
  image.Assign(before.current);
  fixture.boxes.Clear();
  const int32_t checked = main.Files().ReadImage(path, image);
  if (checked != opened) Finding("ReadImage and File Open disagree");
  if (checked != FE_None && !image.Equals(before.current))
    Finding("a failed ReadImage (" + std::to_string(checked) + ") changed the image");
  return 0;
}
