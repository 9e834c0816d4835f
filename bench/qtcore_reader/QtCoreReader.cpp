// The least a command of the tool can do with a clone file: a Qt Core
// application that reads it with the program's own reader and ends. The
// tool's benchmark sets its commands against it.
#include <QCoreApplication>

#include "image/FileErrorCode.h"
#include "image/cmcEeprom.h"
#include "image/cmcZcfFile.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) return 2;
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  cmcZcfFile file;
  file.SetImage(image);
  // The model and map revision the program edits.
  file.SetModelCode(0x2457);
  file.SetModelWord(0);
  file.SetMapRevisionTest([](int32_t revision) { return revision == 5; });
  return file.Read(argv[1]) == FE_None ? 0 : 1;
}
