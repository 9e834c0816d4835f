/*
 * Loads a model's start image through the clone file reader; a failed read ends the run.
 */
#include "FuzzInitialImages.h"

#include <string>

#include "FuzzFindings.h"
#include "image/cmcZcfFile.h"

cmcEeprom InitialImage(bool cps) {
  cmcEeprom image;
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(0x2457);
  file.SetMapRevisionTest([](int32_t revision) { return revision == 5; });
  const std::string path =
      std::string(QX_SOURCE_DATA_DIR) + (cps ? "/QX48DN_CPS.ZCF" : "/QX48DN_MPT.ZCF");
  // The reader fills this same image, so it is sized before Read.
  image.SetSize(cmcEeprom::kImageSize);
  if (file.Read(path) != FE_None) Finding("cannot read " + path);
  return image;
}
