// A save stores what the pages show: the values that drawing a page corrects
// (network limits of the clamping cells) are saved corrected whether or not
// the pages were drawn, the same way through the window's file handling and
// whatever page the window opened.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/exchange/indImageCompare.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "app/indPageIndex.h"
#include "app/shown/StoreShownValues.h"
#include "app/shown/indCellTexts.h"
#include "app/shown/indDetachedCellHost.h"
#include "app/shown/indDrawnTexts.h"
#include "cells/CellIds.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "memmap/indActiveCell.h"
#include "platform/RecordingCanvas.h"
#include "support/CloneFiles.h"
#include "support/PageUser.h"
#include "support/RecordingMainView.h"
#include "support/TestPlatform.h"

namespace {

// LZ and LA of 12, a national network (with operator identity 100), and a
// home zone and fallback NDD above 511: the network page shows 9, 9, 511, 511.
struct StoredByte {
  int32_t offset;
  uint8_t value;
};
constexpr StoredByte kBeyondLimits[] = {
    {0xF47, 0x0C}, {0xF48, 0x0C}, {0x1012, 0xE4}, {0x1061, 0x02}, {0x1072, 0x03},
};
// The bytes as the pages show them.
constexpr StoredByte kAsShown[] = {
    {0xF47, 0x09},  {0xF48, 0x09},  {0x1012, 0xE4}, {0x1061, 0x01},
    {0x1062, 0xFF}, {0x1072, 0x01}, {0x1073, 0xFF},
};

// The image that drawing every cell of the pages once leaves, on a copy of
// the radio and on a canvas that keeps every shape drawn.
cmcEeprom DrawnWithEveryShape(const indPageIndex& pages, const indEditedRadio& radio) {
  indEditedRadio copy = radio;
  indDetachedCellHost host;
  indActiveCell cells(copy, host);
  RecordingCanvas canvas(RecordingCanvas::Records::kEverything);
  pages.VisitCells([&](const indPageIndex::Page& page, int32_t col, int32_t row) {
    cmcCellObj cell = page.Table().Cell(col, row);
    cmcCellCapsule capsule;
    capsule.Cell = &cell;
    capsule.Canvas = &canvas;
    cells.HandleCell(capsule, false);
    canvas.ClearCalls();
    return true;
  });
  return copy.CurrentImage;
}

class StoreShownValuesTest : public PlatformTest {
 protected:
  StoreShownValuesTest() {
    UseProjectOverlay();
    main.DataDir = QX_BIN_DIR;
    main.CurrentDir = temp.Path() + "/";
    main.SetView(&view);
    main.StartWithTemplate();
    main.StartFreshHistory();
    cmcEeprom image;
    image.Assign(main.Radio.ReferenceImage);
    for (const StoredByte& b : kBeyondLimits) image.SetByte(b.offset, b.value);
    WriteCloneFile(temp.File("beyond.zcf"), image);
  }

  indFileHandling Files() { return indFileHandling(main, nullptr, nullptr); }
  cmcEeprom Saved(const std::string& name) {
    cmcEeprom image;
    ReadCloneFile(temp.File(name), image);
    return image;
  }
  // The radio of a clone file as the tool opens it.
  indEditedRadio Opened(const std::string& name) {
    indMain other;
    other.DataDir = QX_BIN_DIR;
    other.CurrentDir = temp.Path() + "/";
    EXPECT_EQ(other.StartWithFile(temp.File(name)), 0);
    return other.Radio;
  }

  RecordingMainView view;
  indMain main;
};

TEST_F(StoreShownValuesTest, ASaveStoresTheValuesThePagesShowWithoutTheirBeingDrawn) {
  ASSERT_EQ(Files().OpenFile(temp.File("beyond.zcf")), 0);
  ASSERT_EQ(Files().SaveFile(temp.File("saved.zcf")), 0);
  const cmcEeprom saved = Saved("saved.zcf");
  for (const StoredByte& b : kAsShown) EXPECT_EQ(saved.GetByte(b.offset), b.value) << b.offset;
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(saved));
  EXPECT_FALSE(main.Modified);
  EXPECT_EQ(main.History.UndoCount(), 0u);  // the save is no step of the user's

  // Every cell of every page shows on the saved file what it showed before.
  const indEditedRadio before = Opened("beyond.zcf");
  const indEditedRadio after = Opened("saved.zcf");
  EXPECT_TRUE(indImageCompare(main.PageIndex()).Compare(before, after, false).Same());
}

TEST_F(StoreShownValuesTest, ASaveAfterTheWindowDrewThePageSavesTheSame) {
  ASSERT_EQ(Files().OpenFile(temp.File("beyond.zcf")), 0);
  ASSERT_EQ(Files().SaveFile(temp.File("undrawn.zcf")), 0);
  ASSERT_EQ(Files().OpenFile(temp.File("beyond.zcf")), 0);
  {
    PageUser page(main, "GI_Page_NetId");  // the window shows the network page
    EXPECT_EQ(page.Shown(page.At(CT_Null, CL_NetId_LA, 0)), "9");
  }
  ASSERT_EQ(Files().SaveFile(temp.File("drawn.zcf")), 0);
  EXPECT_TRUE(Saved("drawn.zcf").Equals(Saved("undrawn.zcf")));
}

TEST_F(StoreShownValuesTest, SavingASavedFileChangesNothing) {
  ASSERT_EQ(Files().OpenFile(temp.File("beyond.zcf")), 0);
  ASSERT_EQ(Files().SaveFile(temp.File("once.zcf")), 0);
  ASSERT_EQ(Files().OpenFile(temp.File("once.zcf")), 0);
  EXPECT_FALSE(StoreShownValues(main.PageIndex(), main.Radio));
  EXPECT_FALSE(main.CheckModified());
  ASSERT_EQ(Files().SaveFile(temp.File("twice.zcf")), 0);
  EXPECT_TRUE(Saved("twice.zcf").Equals(Saved("once.zcf")));
}

TEST_F(StoreShownValuesTest, TheInitialFilesAreStoredAsTheyAreShown) {
  for (const bool cps : {true, false}) {
    SCOPED_TRACE(cps ? "Cps" : "Mpt");
    main.ChangeModel(cps, false);
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    EXPECT_FALSE(StoreShownValues(main.PageIndex(), main.Radio));
    EXPECT_TRUE(main.Radio.CurrentImage.Equals(main.Radio.ReferenceImage));
  }
}

// A save draws on a canvas that keeps only texts; the bytes it stores are the
// ones that drawing every shape would store, on both models' initial files,
// on values beyond the cells' limits and on an image of arbitrary bytes.
TEST_F(StoreShownValuesTest, ASaveStoresWhatDrawingEveryShapeStores) {
  for (const bool cps : {true, false}) {
    main.ChangeModel(cps, false);
    cmcEeprom beyond;
    beyond.Assign(main.Radio.ReferenceImage);
    for (const StoredByte& b : kBeyondLimits) beyond.SetByte(b.offset, b.value);
    cmcEeprom arbitrary;
    arbitrary.Assign(main.Radio.ReferenceImage);
    for (int32_t at = 0x100; at < arbitrary.Size(); ++at)
      arbitrary.SetByte(at, static_cast<uint8_t>(at * 151 + 7));
    const struct Case {
      const char* name;
      const cmcEeprom& image;
      bool corrected;  // whether drawing changes the image
    } cases[] = {{"initial", main.Radio.ReferenceImage, false},
                 {"beyond", beyond, true},
                 {"arbitrary", arbitrary, true}};
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(cps ? "Cps " : "Mpt ") + k.name);
      main.Radio.CurrentImage.Assign(k.image);
      const cmcEeprom drawn = DrawnWithEveryShape(main.PageIndex(), main.Radio);
      EXPECT_EQ(StoreShownValues(main.PageIndex(), main.Radio), k.corrected);
      EXPECT_TRUE(main.Radio.CurrentImage.Equals(drawn));
    }
  }
}

// The texts a save's drawing keeps are what drawing each cell again gives;
// when a cell corrected the image while drawn, none are kept, for the cells
// drawn after it showed the corrected bytes.
TEST_F(StoreShownValuesTest, TheDrawingKeepsTheTextsOnlyOfAnImageItLeftAsItWas) {
  for (const bool cps : {true, false}) {
    main.ChangeModel(cps, false);
    cmcEeprom beyond;
    beyond.Assign(main.Radio.ReferenceImage);
    for (const StoredByte& b : kBeyondLimits) beyond.SetByte(b.offset, b.value);
    const struct Case {
      const char* name;
      const cmcEeprom& image;
      bool kept;
    } cases[] = {{"initial", main.Radio.ReferenceImage, true}, {"beyond", beyond, false}};
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(cps ? "Cps " : "Mpt ") + k.name);
      main.Radio.CurrentImage.Assign(k.image);
      indCellTexts again(main.Radio);
      indDrawnTexts drawn;
      StoreShownValues(main.PageIndex(), main.Radio, &drawn);
      int32_t cells = 0;
      int32_t kept = 0;
      main.PageIndex().VisitCells([&](const indPageIndex::Page& page, int32_t col, int32_t row) {
        ++cells;
        const std::string* text = drawn.Find(page.Table(), col, row);
        if (!text) return true;
        ++kept;
        EXPECT_EQ(*text, again.Text(page.Table().Cell(col, row))) << page.node.sheet;
        return true;
      });
      EXPECT_GT(cells, 100);
      EXPECT_EQ(kept, k.kept ? cells : 0);
    }
  }
}

TEST_F(StoreShownValuesTest, AUserStepBeforeASaveStaysTheStepToUndo) {
  ASSERT_EQ(Files().OpenFile(temp.File("beyond.zcf")), 0);
  {
    PageUser page(main, "GI_Page_NetId");
    page.Type(page.At(CT_Null, CL_NetId_RegistrationInformation, 0), "77");
  }
  ASSERT_EQ(main.History.UndoCount(), 1u);
  const std::string step = main.History.UndoStep()->name;
  ASSERT_EQ(Files().SaveFile(temp.File("saved.zcf")), 0);
  EXPECT_EQ(main.History.UndoCount(), 1u);
  EXPECT_EQ(main.History.UndoStep()->name, step);
  EXPECT_TRUE(main.History.Current().Equals(main.Radio.CurrentImage));
}

}  // namespace
