#pragma once
#include <gtest/gtest.h>

#include <string>

#include "image/cmcEeprom.h"
#include "image/cmcZcfFile.h"
#include "memmap/indEditedRadio.h"

// Clone files as the program writes and reads them: model code 0x2457, map
// revision 5, the whole image.
inline void WriteCloneFile(const std::string& path, cmcEeprom& image) {
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(0x2457);
  file.SetMapRevision(5);
  ASSERT_EQ(file.Write(path, {{0x0000, 0x1FFF}}), 0) << path;
}

inline void ReadCloneFile(const std::string& path, cmcEeprom& image) {
  image.SetSize(cmcEeprom::kImageSize);
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(0x2457);
  file.SetMapRevisionTest([](int32_t revision) { return revision == 5; });
  ASSERT_EQ(file.Read(path), 0) << path;
}

// The model's initial file of the project's data folder as the radio's
// template and current image.
inline void LoadInitialImages(indEditedRadio& radio) {
  const std::string file = radio.IsCps() ? "/QX48DN_CPS.ZCF" : "/QX48DN_MPT.ZCF";
  ReadCloneFile(std::string(QX_SOURCE_DATA_DIR) + file, radio.ReferenceImage);
  radio.CurrentImage.Assign(radio.ReferenceImage);
}
