/*
 * Compares two radios held in memory, cell by cell through the page index, and checks what comes
 * out: differing cells in the order of the page tree, and differing bytes that no page shows as
 * address ranges. The fixture makes two equal radios, a and b; a test changes one or both where it
 * wants a difference, builds an index for the wanted model and mode, and hands both radios to
 * Compare. Further tests hold Compare to leaving its inputs alone and pin the texts in which a run
 * of bytes is described.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/exchange/indImageCompare.h"
#include "app/indPageIndex.h"
#include "app/shown/indDetachedCellHost.h"
#include "cells/CellIds.h"
#include "cells/ImageLists.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "memmap/indEditedRadio.h"
#include "overlay/cmcGTex.h"
#include "support/CloneFiles.h"
#include "support/TestPlatform.h"
#include "support/TypedCell.h"

namespace {

class indImageCompareTest : public PlatformTest {
 protected:
  indImageCompareTest() {
    UseProjectOverlay();
    a.ModelIsCps = 1;
    LoadInitialImages(a);
    TypeIntoCell(a, CT_Conv, CL_PersConv_FreqRx, 0, "146.5125");
    // Copied after the load and the typing, so both radios start equal and a difference comes only
    // from what a test changes later. The typed frequency gives both a channel in use.
    b = a;
  }

  // A byte of the maker settings, which only maker mode shows.
  static constexpr int32_t kPowerSaveOffTimer = 0x15;

  indEditedRadio a;
  indEditedRadio b;
};

TEST_F(indImageCompareTest, IdenticalImagesAreTheSame) {
  const indPageIndex pages(cmcGTex::Global(), true, false);
  EXPECT_TRUE(indImageCompare(pages).Compare(a, b).Same());
}

// The same image drawn by radios of the two models is still compared
// cell by cell.
TEST_F(indImageCompareTest, TheSameImageDiffersWhereTheRadiosDrawItOtherwise) {
  // Only the model flag changes. The images stay equal byte for byte, so unshown must be empty
  // while the drawn texts still differ.
  b.ModelIsCps = 0;
  const indPageIndex pages(cmcGTex::Global(), true, false);
  const dstImageComparison result = indImageCompare(pages).Compare(a, b);
  EXPECT_FALSE(result.cells.empty());
  EXPECT_TRUE(result.unshown.empty());
}

TEST_F(indImageCompareTest, DifferingCellsComeByPageInTreeOrderAndUnshownBytesAsRanges) {
  TypeIntoCell(b, CT_StCall, CL_CallSC_Text, 4, "AT DEPOT");
  TypeIntoCell(b, CT_Conv, CL_PersConv_FreqRx, 0, "147.0");
  // One more than a's byte, so the test does not rely on what the initial image holds there.
  b.CurrentImage.SetByte(kPowerSaveOffTimer, a.CurrentImage.GetByte(kPowerSaveOffTimer) + 1);
  const indPageIndex pages(cmcGTex::Global(), true, false);
  const dstImageComparison result = indImageCompare(pages).Compare(a, b);

  // Asserted, not just expected: the lines below index both elements.
  ASSERT_EQ(result.cells.size(), 2u);
  const dstImageComparison::Cell& status = result.cells[0];  // its page comes first in the tree
  EXPECT_EQ(status.page, "Status calls");
  EXPECT_EQ(status.sheet, "GI_Page_StCall");
  EXPECT_EQ(status.row, "4");
  EXPECT_EQ(status.heading, "Text");
  EXPECT_EQ(status.text_a, "Status 4");
  EXPECT_EQ(status.text_b, "AT DEPOT");
  const dstImageComparison::Cell& channel = result.cells[1];
  EXPECT_EQ(channel.page, "Channels");
  // The row is the text the page shows, while list_row counts from zero: list row 0 of the
  // channels is shown as 1, but row 4 of the status calls as 4.
  EXPECT_EQ(channel.row, "1");
  EXPECT_EQ(channel.heading, "RX frequency MHz");
  EXPECT_EQ(channel.text_a, "146.51250");
  EXPECT_EQ(channel.text_b, "147.00000");
  EXPECT_EQ(channel.category, CT_Conv);
  EXPECT_EQ(channel.cell, CL_PersConv_FreqRx);
  EXPECT_EQ(channel.list_row, 0);

  // Both ends of a run are inclusive, so a single byte has the same first and last.
  ASSERT_EQ(result.unshown.size(), 1u);
  EXPECT_EQ(result.unshown[0].first, kPowerSaveOffTimer);
  EXPECT_EQ(result.unshown[0].last, kPowerSaveOffTimer);

  // Without the bytes, only the cells are compared.
  EXPECT_TRUE(indImageCompare(pages).Compare(a, b, false).unshown.empty());
}

// The same byte as in the test before, but with the index built for maker mode: the difference
// moves from unshown to a cell and must not be reported in both.
TEST_F(indImageCompareTest, InMakerModeTheMakerPagesShowTheirBytes) {
  b.CurrentImage.SetByte(kPowerSaveOffTimer, a.CurrentImage.GetByte(kPowerSaveOffTimer) + 1);
  const indPageIndex pages(cmcGTex::Global(), true, true);
  const dstImageComparison result = indImageCompare(pages).Compare(a, b);
  ASSERT_EQ(result.cells.size(), 1u);
  EXPECT_EQ(result.cells[0].sheet, "GI_Page_Maker_PSave");
  EXPECT_TRUE(result.unshown.empty());
}

TEST_F(indImageCompareTest, AChangedCharacterPatternIsADifferenceOfItsPatternCell) {
  const indPageIndex pages(cmcGTex::Global(), true, false);
  for (const int32_t row : {0, 15}) {  // the first and the last user character
    SCOPED_TRACE(row);
    // Starts afresh for each character; otherwise the second pass would still carry the change to
    // character 0 and find two cells.
    b = a;
    const int32_t dots = kUserCharacters.EntryOffset(row) + 3;  // a row of the character's dots
    // Flipping two bits makes the byte differ whatever it held before.
    b.CurrentImage.SetByte(dots, static_cast<uint8_t>(a.CurrentImage.GetByte(dots) ^ 0x24));
    const dstImageComparison result = indImageCompare(pages).Compare(a, b);
    ASSERT_EQ(result.cells.size(), 1u);
    const dstImageComparison::Cell& pattern = result.cells[0];
    EXPECT_EQ(pattern.sheet, "GI_Page_Pcg");
    EXPECT_EQ(pattern.heading, "Pattern");
    EXPECT_EQ(pattern.category, CT_CEdit);
    EXPECT_EQ(pattern.cell, CL_Pcg);
    EXPECT_EQ(pattern.list_row, row);
    EXPECT_NE(pattern.text_a, pattern.text_b);
    EXPECT_TRUE(result.unshown.empty());
  }
}

TEST_F(indImageCompareTest, NeitherRadioChanges) {
  TypeIntoCell(b, CT_StCall, CL_CallSC_Text, 4, "AT DEPOT");
  // A row beyond the count of a counted list, which drawing tidies.
  a.CurrentImage.SetByte(0x0F4A + 2 * 50, 0x77);
  // Taken after the edits, including the stray byte at 0x0F4A + 100 = 0x0FAE. If the comparison
  // drew on the caller's radios, tidying that byte would make the checks below fail.
  const indEditedRadio a_before = a;
  const indEditedRadio b_before = b;
  const indPageIndex pages(cmcGTex::Global(), true, false);
  indImageCompare(pages).Compare(a, b);
  EXPECT_TRUE(a.CurrentImage.Equals(a_before.CurrentImage));
  EXPECT_TRUE(b.CurrentImage.Equals(b_before.CurrentImage));
}

// A run of unshown bytes as diff --bytes and the comparison window list it.
TEST_F(indImageCompareTest, DescribesARunOfUnshownBytes) {
  // One byte more than the texts list: sixteen bytes make 32 hex digits, then the dots stand for
  // the rest. The count still says 17, as 0x0100 to 0x0110 inclusive is 0x10 + 1.
  const std::vector<uint8_t> seventeen(17, 0xA5);
  const struct {
    dstImageComparison::Bytes run;
    indImageCompare::RunTexts texts;
  } cases[] = {
      {{0x15, 0x15, {0x01}, {0x00}}, {"0x0015", "1 byte", "01", "00"}},
      {{0x1FFD, 0x1FFF, {0x00, 0x0F, 0xFF}, {0x10, 0xAB, 0x7E}},
       {"0x1FFD-0x1FFF", "3 bytes", "000FFF", "10AB7E"}},
      {{0x0100, 0x0110, seventeen, std::vector<uint8_t>(17, 0)},
       {"0x0100-0x0110", "17 bytes", "A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5A5...",
        "00000000000000000000000000000000..."}},
  };
  for (const auto& c : cases) {
    const indImageCompare::RunTexts texts = indImageCompare::DescribeRun(c.run, cmcGTex::Global());
    EXPECT_EQ(texts.address, c.texts.address);
    EXPECT_EQ(texts.count, c.texts.count);
    EXPECT_EQ(texts.bytes_a, c.texts.bytes_a);
    EXPECT_EQ(texts.bytes_b, c.texts.bytes_b);
  }
}

}  // namespace
