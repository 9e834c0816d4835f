/*
 * Checks that fields and list rows are handed out as pointers straight into the image, and that
 * requests leaving the image or the list are refused. The refusal differs by build: with NDEBUG a
 * writable pointer outside the image comes back, otherwise the process exits with code 3.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "cells/ImageLists.h"
#include "memmap/indEditedRadio.h"
#include "support/TestPlatform.h"

namespace {

class EditedRadioTest : public PlatformTest {
 protected:
  EditedRadioTest() {
    // Each byte holds the low eight bits of its own address. Word(0x100) therefore joins 00 and 01
    // to 0x0001, high byte first.
    for (int32_t a = 0; a < cmcEeprom::kImageSize; ++a)
      radio.CurrentImage.SetByte(a, static_cast<uint8_t>(a));
    before.Assign(radio.CurrentImage);
  }
  indEditedRadio radio;
  cmcEeprom before;
};

TEST_F(EditedRadioTest, FieldsAndEntriesAreTheImagesBytes) {
  EXPECT_EQ(radio.At(0x1FFE, 2), radio.CurrentImage.Data() + 0x1FFE);
  EXPECT_EQ(radio.Entry(kDtmfMemories, 3), radio.CurrentImage.Data() + 0x4B4 + 3 * 13);
  EXPECT_EQ(radio.TemplateEntry(kDtmfMemories, 0), radio.ReferenceImage.Data() + 0x4B4);
  EXPECT_EQ(radio.Word(0x100), 0x0001u);
  EXPECT_EQ(radio.Count(kAadList), 0x49);
}

// A field or row outside the image or its list: a programming error, fatal in a
// debug build; a release build hands out bytes that belong to no image.
TEST_F(EditedRadioTest, AnAccessOutsideIsRefused) {
#ifdef NDEBUG
  // 0x1FFE is the last start for two bytes, so 0x1FFF is one too far; 0x7FFFFFF0 plus 100 would
  // overflow an int32_t sum.
  for (uint8_t* refused : {radio.At(0x1FFF, 2), radio.At(-1), radio.At(0x7FFFFFF0, 100),
                           radio.Entry(kDtmfMemories, 4), radio.Entry(kConvKeys, -1)}) {
    EXPECT_TRUE(refused < radio.CurrentImage.Data() ||
                refused >= radio.CurrentImage.Data() + cmcEeprom::kImageSize);
    refused[0] = 0x5A;
  }
  EXPECT_TRUE(radio.CurrentImage.Equals(before));
#else
  EXPECT_EXIT(radio.At(0x1FFF, 2), ::testing::ExitedWithCode(3),
              "^Out of EEPROM image address \\(2 bytes at 8191\\)\\.\n$");
  EXPECT_EXIT(radio.Entry(kDtmfMemories, 4), ::testing::ExitedWithCode(3),
              "^Out of EEPROM image address \\(row 4 of the list at 1204\\)\\.\n$");
#endif
}

}  // namespace
