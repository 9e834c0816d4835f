// Drawing, state queries, warning checks and menu commands reach the codecs
// without a grid: whatever Action holds, no codec may then open a window or
// ask for the in-place editor.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cells/ChoiceCodecs.h"
#include "cells/DigitCodecs.h"
#include "cells/FrequencyCodecs.h"
#include "cells/NumericCodecs.h"
#include "cells/TextCodecs.h"
#include "cells/ToneCodecs.h"
#include "cells/cmcCellCapsule.h"
#include "cells/cmcCellObj.h"
#include "cells/datCh.h"
#include "platform/RecordingCanvas.h"
#include "support/RecordingPopupService.h"
#include "support/TestPlatform.h"

namespace {
// Supplies the overlay texts for the codecs that look up lists; PlatformTest provides the
// surroundings.
class GridlessCodecsTest : public PlatformTest {
 protected:
  GridlessCodecsTest() {
    // A small overlay with one section for each list used here. The cell lists pair a value in
    // brackets with its text, so that value 1 of the enable list reads Yes.
    UseOverlay(
        "#GI_AppInd_TimerOff\nOff\n"
        "#GI_AppInd_OutofCh\nnew\n-\n"
        "#GI_AppItem_Ctcss\n67.0,69.3\n"
        "#GI_Sheet_Sel_Ctcss_Cells\n{(%Flex0[52])}Off|{(%FlexDtcs[53])}DTCS\n{(%Flex0[0])}67.0\n"
        "#GI_Sheet_Sel_Misc_Enable_Cells\n{(%Flex0[0])}No|{(%Flex0[1])}Yes\n"
        "#End_Of_Ovl\n");
  }
};

using Codec = std::function<void(cmcCellCapsule&, uint8_t&)>;
}  // namespace

// Runs every codec in the list with every action, once without and once with a canvas. That is 18
// codecs times 263 actions times 2, or 9468 calls, none of which may ask for the editor.
TEST_F(GridlessCodecsTest, NoCodecOpensAWindowOrAnEditor) {
  // Has to exist before the first codec runs, as its call list is what shows afterwards that no
  // window was opened.
  RecordingPopupService popups;
  std::vector<uint8_t> image(8192, 0);
  datCh record(image.data());
  // The tone is switched on and of the DTCS kind, so the RX tone codec works on a set tone and not
  // on Off.
  record.RxTone.Flags = datChTone::kOn | datChTone::kDtcs;
  // The lambdas hold references to number, record and image. They share these across all runs
  // without a reset, so the order of the list can affect the data a codec sees.
  int32_t number = 5;
  uint8_t* bytes = image.data() + 1000;
  // Wraps the codecs in one signature so that a single loop can run them. The codec number in a
  // failure message is the index in this list, counted from 0.
  const std::vector<Codec> codecs = {
      [&](cmcCellCapsule& c, uint8_t& r) {
        // The range from -9 to 9 allows a sign, so the minus key is a possible start of an entry
        // here as well.
        NumericCodecs::EditNumber(c, number, -9, 9, 0, 1, nullptr, true, r);
      },
      [&](cmcCellCapsule& c, uint8_t& r) { NumericCodecs::EditByteOffset(c, bytes, 0, 15, 1, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { NumericCodecs::EditWord(c, bytes, 0, 9999, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { NumericCodecs::EditLong(c, bytes, 0, 9999, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { NumericCodecs::EditDecimalByte(c, bytes, 10, true, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { r = NumericCodecs::BeginNumericEdit(c, true, true); },
      [&](cmcCellCapsule& c, uint8_t& r) { NumericCodecs::ListRowNumber(c, 1, 3, r); },
      [&](cmcCellCapsule& c, uint8_t& r) {
        ChoiceCodecs::EditChoiceByte(c, bytes, "GI_Sheet_Sel_Ctcss", r);
      },
      [&](cmcCellCapsule& c, uint8_t& r) { ChoiceCodecs::EditEnableBit(c, image.data(), 3, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { FrequencyCodecs::EditFrequency(c, record, true, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { FrequencyCodecs::EditFrequency(c, record, false, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { ToneCodecs::EditTone(c, record, true, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { ToneCodecs::EditTone(c, record, false, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { DigitCodecs::EditDtmf(c, bytes, bytes + 8, 8, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { DigitCodecs::EditDialString(c, bytes, 8, 8, true, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { TextCodecs::EditText(c, bytes, 8, r); },
      [&](cmcCellCapsule& c, uint8_t& r) { TextCodecs::EditCharPattern(c, image.data() + 224, r); },
      [&](cmcCellCapsule& c, uint8_t& r) {
        // The text and its user patterns come from separate places in the image, at 1000 and 224.
        TextCodecs::EditPatternText(c, bytes, 8, image.data() + 224, true, r);
      },
  };
  std::vector<int32_t> actions;
  // Covers the whole range of character codes and one value beyond it. The named commands are
  // added because they need not lie in this range.
  for (int32_t a = 0; a <= 256; ++a) actions.push_back(a);
  for (int32_t a : {CA_Insert, CA_Delete, CA_Copy, CA_Paste, CA_CarryUp, CA_CarryDown})
    actions.push_back(a);
  RecordingCanvas canvas;
  cmcCellObj cell;
  for (size_t n = 0; n < codecs.size(); ++n) {
    for (int32_t action : actions) {
      // A null canvas stands for a state query or a warning check, the other for drawing. The
      // casts give both entries the same type, which the list needs.
      for (cmcCanvas* drawing :
           {static_cast<cmcCanvas*>(nullptr), static_cast<cmcCanvas*>(&canvas)}) {
        // A fresh capsule for each run, with no grid set, so nothing is left over from the codec
        // before.
        cmcCellCapsule c;
        c.Cell = &cell;
        c.Canvas = drawing;
        c.CellRect = {0, 0, 80, 22};
        c.Action = action;
        uint8_t result = CR_None;
        codecs[n](c, result);
        // Stops at the first failure, since a faulty codec would probably fail for many actions in
        // a row.
        ASSERT_EQ(result, CR_None) << "codec " << n << ", action " << action;
      }
    }
  }
  EXPECT_TRUE(popups.Calls().empty());
}
