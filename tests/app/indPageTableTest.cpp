// Pages as tables: read out as each page shows its cells, and filled in by
// typing each value as a user types it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/exchange/cmcCsv.h"
#include "app/exchange/indPageTable.h"
#include "app/indMain.h"
#include "app/indPageIndex.h"
#include "app/shown/indCellTyping.h"
#include "cells/CellIds.h"
#include "support/PageUser.h"
#include "support/TestPlatform.h"
#include "ui/cuiSheetTable.h"

// Lets gtest print a refusal in a failure message. It is found through the namespace of its
// argument, so it stays outside the unnamed namespace below.
void PrintTo(const dstTableRefusal& r, std::ostream* os) {
  *os << "line " << r.line << ", column " << r.column << " (" << r.heading << "): " << r.reason;
}

namespace {

// Gives each test the project's overlay, a started program to edit, and page tables that live as
// long as the test.
class indPageTableTest : public PlatformTest {
 protected:
  indPageTableTest() { UseProjectOverlay(); }

  // The model's initial image, as the program starts with it.
  void Start(indMain& main, bool cps) {
    main.DataDir = QX_BIN_DIR;
    main.Radio.ModelIsCps = cps ? 1 : 0;
    main.Radio.PrefixOffset = 1;
    main.LoadInitialFile();
    // The working image starts as a copy of the reference image. MarkSaved comes after it, so that
    // the copied state is the one marked as saved.
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    main.MarkSaved();
  }

  // Values on several list pages, typed as the user types them.
  void Edit(indMain& main) {
    {
      // Channel rows 0, 1 and 4 are filled and rows 2 and 3 left alone, so the table read out has
      // unused lines between used ones.
      PageUser p(main, "GI_Page_Conv");
      p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 0), "146.5125");
      p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 1), "147.0");
      p.Type(p.At(CT_Conv, CL_PersConv_FreqTx, 1), "147.6");
      p.Choose(p.At(CT_Conv, CL_PersConv_RfPower, 1), 2);
      p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 4), "148.0");
      // A two-way choice, worked by the space key instead of by picking an entry.
      p.Press(p.At(CT_Conv, CL_PersConv_Nar, 4), CA_Space);
    }
    {
      PageUser p(main, "GI_Page_StCall");
      p.Enter(p.At(CT_StCall, CL_CallSC_Text, 3), "AT BASE");
      // Holds the separator, so the text has to be quoted in the CSV to come back as one value.
      p.Enter(p.At(CT_StCall, CL_CallSC_Text, 6), "A, B");
    }
    {
      PageUser p(main, "GI_Page_DirM");
      p.Type(p.At(CT_DirM, CL_DirM_Number, 2), "20211");
      p.Type(p.At(CT_DirM, CL_DirM_Text, 2), "OFFICE");
    }
    {
      PageUser p(main, "GI_Page_HuntCh");
      p.Type(p.At(CT_HuntCh, CL_HuntNCh, 1), "17");
      p.Type(p.At(CT_HuntCh, CL_HuntNCh, 2), "18");
    }
    {
      PageUser p(main, "GI_Page_Aad");
      p.Choose(p.At(CT_Aad, CL_Aad_Type, 0), 1);
      p.Type(p.At(CT_Aad, CL_Aad_Value, 0), "123");
    }
  }

  // Writes the rows as CSV text and reads them back, so an import gets what a file would give it
  // and the quoting is exercised along the way.
  static cmcCsv::Table AsCsv(const indPageTable::Rows& rows, char separator = ',') {
    return cmcCsv::Read(cmcCsv::Write(rows, separator));
  }

  // Builds a new table on each call, even for a sheet asked for before. The vector holds pointers,
  // so a returned reference stays valid when later calls make the vector grow.
  const cuiSheetTable& Page(const std::string& sheet) {
    pages.push_back(std::make_unique<cuiSheetTable>(cmcGTex::Global(), sheet));
    return *pages.back();
  }

  std::vector<std::unique_ptr<cuiSheetTable>> pages;
};

// Each list page's table, read out and typed back in, leaves the image as it
// was; typed into the untouched initial image, the tables of an edited image
// make the same pages.
TEST_F(indPageTableTest, EveryListPageGoesOutAndComesBackTheSame) {
  for (bool cps : {true, false}) {
    SCOPED_TRACE(cps ? "Cps" : "Mpt");
    indMain initial;
    Start(initial, cps);
    indMain edited;
    Start(edited, cps);
    Edit(edited);
    // Carried through all the pages: each one adds its table from the edited radio, until the
    // whole image is made up. The copy named same, in contrast, is fresh for each page.
    indEditedRadio into = initial.Radio;
    int tables = 0;
    for (const indPageIndex::Page& page : initial.PageIndex().Pages()) {
      const indPageTable table(page.Table());
      if (!table.IsTable()) continue;
      SCOPED_TRACE(page.node.sheet);
      ++tables;
      indEditedRadio same = initial.Radio;
      EXPECT_EQ(table.Import(same, AsCsv(table.Read(initial.Radio))), std::nullopt);
      EXPECT_TRUE(same.CurrentImage.Equals(initial.Radio.CurrentImage));

      const auto refused = table.Import(into, AsCsv(table.Read(edited.Radio)));
      // The streamed part is evaluated only when the check fails, and then refused holds a value,
      // so reading through it is fine.
      EXPECT_EQ(refused, std::nullopt)
          << refused->line << ":" << refused->column << " " << refused->reason;
      EXPECT_EQ(table.Read(into), table.Read(edited.Radio));
    }
    // Keeps the test from passing with hardly a page checked, should IsTable turn most of them
    // away.
    EXPECT_GE(tables, 12);
    // Holds only after the last page, and only because Edit changes nothing but cells of list
    // pages: what it changed elsewhere would not travel in a table.
    EXPECT_TRUE(into.CurrentImage.Equals(edited.Radio.CurrentImage));
  }
}

TEST_F(indPageTableTest, ATableFromASpreadsheetIsRead) {
  indMain main;
  Start(main, true);
  // What a spreadsheet may save: a byte order mark before the first heading, a line break inside a
  // quoted heading, semicolons between the values and decimal commas in them. Read is not told the
  // separator, so the commas in the numbers must not be taken for it.
  const std::string text =
      "\xEF\xBB\xBF"
      "Ch;RX frequency MHz;TX frequency MHz;\"Band-\nwidth\";RX tone;TX tone;TOT;RF power;Busy "
      "lockout;Scan\r\n"
      "1;146,5125;<-;Narrow;Off;Off;On;High;Off;On\r\n"
      "2;\"147,00000\";147.60000;wide;88,5;Off;On;low;Off;On\r\n";
  const cmcCsv::Table csv = cmcCsv::Read(text);
  ASSERT_EQ(csv.problem, cmcCsv::Problem::None);
  const indPageTable table(Page("GI_Page_Conv"));
  const auto refused = table.Import(main.Radio, csv);
  ASSERT_EQ(refused, std::nullopt)
      << refused->line << ":" << refused->column << " " << refused->reason;
  const indPageTable::Rows rows = table.Read(main.Radio);
  // The page's own form of the values comes back, not the typed one: 146,5125 is shown as
  // 146.51250, and further down wide as Wide.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "146.51250", "<-", "Narrow", "Off", "Off", "On",
                                               "High", "Off", "On"}));
  EXPECT_EQ(rows[2][1], "147.00000");
  EXPECT_EQ(rows[2][2], "147.60000");
  EXPECT_EQ(rows[2][3], "Wide");
  EXPECT_EQ(rows[2][4], "88.5");  // a tone choice with a decimal comma
  EXPECT_EQ(rows[2][7], "Low");
  EXPECT_EQ(rows[3][1], "");  // the rows after the table as they were

  // Quoted commas in a text.
  const indPageTable status(Page("GI_Page_StCall"));
  indPageTable::Rows wanted = status.Read(main.Radio);
  wanted[7][2] = "GATE 1, N";
  ASSERT_EQ(status.Import(main.Radio, AsCsv(wanted)), std::nullopt);
  // Compares the whole table, so a text cut at its comma would show, and so would a change to
  // another cell.
  EXPECT_EQ(status.Read(main.Radio), wanted);
}

TEST_F(indPageTableTest, ARefusedValueLeavesTheImageAsItWasAndNamesItsLine) {
  indMain main;
  Start(main, true);
  const indPageTable table(Page("GI_Page_Conv"));
  indPageTable::Rows rows = table.Read(main.Radio);
  rows[1][1] = "146.5125";  // line 2: taken
  rows[6][1] = "146.5126";  // line 7: off every channel raster
  const cmcEeprom before = [&] {
    cmcEeprom image;
    image.Assign(main.Radio.CurrentImage);
    return image;
  }();
  const auto refused = table.Import(main.Radio, AsCsv(rows));
  ASSERT_NE(refused, std::nullopt);
  EXPECT_EQ(refused->line, 7);
  EXPECT_EQ(refused->column, 2);
  EXPECT_EQ(refused->heading, "RX frequency MHz");
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(before));
}

struct RefusalCase {
  const char* what;
  int32_t row;  // of the table, 0 the headings
  int32_t column;
  const char* value;
  int32_t line;
  const char* reason_starts;
};

TEST_F(indPageTableTest, EachRefusalSaysWhy) {
  const RefusalCase cases[] = {
      {"heading", 0, 2, "Frequency", 1, "the heading is \"Frequency\" where the page has \"RX"},
      {"choice", 2, 4, "Medium", 3,
       "\"Medium\" is not one of the choices: Wide, Narrow; the closest is \"Wide\""},
      {"row not in use", 4, 5, "67.0", 5,
       "the row is not in use yet: its column \"RX frequency MHz\""},
      {"not taken", 2, 2, "abc", 3, "the cell does not take \"abc\"; it shows \"\""},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    indMain main;
    Start(main, true);
    const indPageTable table(Page("GI_Page_Conv"));
    indPageTable::Rows rows = table.Read(main.Radio);
    // Channel 2 needs a frequency before its other columns take input; without it the choice case
    // would be refused as a row not in use. Row 4 stays blank for that very case. In the last case
    // abc replaces this frequency, so the cell still shows an empty text.
    rows[2][1] = "146.5125";
    rows[c.row][c.column - 1] = c.value;
    const auto refused = table.Import(main.Radio, AsCsv(rows));
    ASSERT_NE(refused, std::nullopt);
    EXPECT_EQ(refused->line, c.line);
    EXPECT_EQ(refused->column, c.column);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the reason open.
    EXPECT_EQ(refused->reason.rfind(c.reason_starts, 0), 0u) << refused->reason;
    EXPECT_EQ(refused->line, c.line) << refused->reason;
  }
}

TEST_F(indPageTableTest, AnEmptyLineEmptiesItsRowAndAShorterListShrinksTheList) {
  indMain main;
  Start(main, true);
  PageUser conv(main, "GI_Page_Conv");
  for (int row = 0; row < 4; ++row)
    conv.Type(conv.At(CT_Conv, CL_PersConv_FreqRx, row), std::to_string(146 + row) + ".0");
  PageUser hunt(main, "GI_Page_HuntCh");
  for (int row = 1; row < 5; ++row)
    hunt.Type(hunt.At(CT_HuntCh, CL_HuntNCh, row), std::to_string(10 + row));

  const indPageTable channels(Page("GI_Page_Conv"));
  indPageTable::Rows rows = channels.Read(main.Radio);
  // Starts at 1 to keep the row's number: a line counts as empty when the columns after the number
  // are.
  for (size_t c = 1; c < rows[2].size(); ++c) rows[2][c] = "";  // channel 2 goes
  ASSERT_EQ(channels.Import(main.Radio, AsCsv(rows)), std::nullopt);
  EXPECT_EQ(conv.Shown(conv.At(CT_Conv, CL_PersConv_FreqRx, 1)), "");
  // Channel 3 stays in its place; emptying a channel leaves a gap and does not move the later ones
  // up.
  EXPECT_EQ(conv.Shown(conv.At(CT_Conv, CL_PersConv_FreqRx, 2)), "148.00000");

  const indPageTable hunting(Page("GI_Page_HuntCh"));
  rows = hunting.Read(main.Radio);
  rows[4][1] = rows[5][1] = "";  // the last two channels go
  ASSERT_EQ(hunting.Import(main.Radio, AsCsv(rows)), std::nullopt);
  EXPECT_EQ(main.Radio.CurrentImage.GetByte(0xECE), 3);  // the list's count
  EXPECT_EQ(hunt.Shown(hunt.At(CT_HuntCh, CL_HuntNCh, 2)), "12");
}

TEST_F(indPageTableTest, APastedBlockIsTypedFromTheCurrentCell) {
  indMain main;
  Start(main, true);
  const cuiSheetTable& page = Page("GI_Page_Conv");
  const auto rx = page.Find(CT_Conv, CL_PersConv_FreqRx, 3);
  ASSERT_TRUE(rx);
  // A pasted block has no heading line. Its first value lands on the given cell, the second in the
  // column to the right, and the next line one row further down.
  const cmcCsv::Table block = cmcCsv::Read("146.5\t147.0\r\n148.0\t<-\r\n", '\t');
  ASSERT_EQ(indPageTable(page).Paste(main.Radio, block, *rx), std::nullopt);
  const indPageTable::Rows rows = indPageTable(page).Read(main.Radio);
  EXPECT_EQ(rows[4][1], "146.50000");
  EXPECT_EQ(rows[4][2], "147.00000");
  EXPECT_EQ(rows[5][1], "148.00000");
  EXPECT_EQ(rows[5][2], "<-");
  EXPECT_EQ(rows[4][0], "4");

  // Starts in the page's last column, so only the first of three values has a place. The refusal
  // counts columns within the block: 2 is the first one that falls off the page.
  const cmcCsv::Table too_wide = cmcCsv::Read("1\t2\t3\r\n", '\t');
  const auto last = page.Find(CT_Conv, CL_PersConv_ScanTag, 0);
  const auto refused = indPageTable(page).Paste(main.Radio, too_wide, *last);
  ASSERT_NE(refused, std::nullopt);
  EXPECT_EQ(refused->column, 2);
}

// A cell of an unused row far below a list's first free row takes input
// through the row it hands the key on to; the number column takes none.
TEST_F(indPageTableTest, ACellOfAnUnusedRowTakesInputThroughTheFirstFreeRow) {
  const struct {
    const char* sheet;
    uint32_t category;
    int32_t cell;
    int32_t row;
    bool takes;
  } cases[] = {
      {"GI_Page_Aad", CT_Aad, CL_Aad_Type, 0, true},
      {"GI_Page_Aad", CT_Aad, CL_Aad_Type, 99, true},
      {"GI_Page_Aad", CT_Aad, CL_Aad_Value, 0, true},
      {"GI_Page_Aad", CT_Aad, CL_Aad_Value, 99, true},
      {"GI_Page_Aad", CT_Aad, CL_Aad_No, 99, false},
      {"GI_Page_5Digit_Mpt", CT_5Digit, CL_Pers5digit_fin, 39, true},
      {"GI_Page_5Digit_Mpt", CT_5Digit, CL_Pers5digit_No, 39, false},
  };
  for (bool cps : {true, false}) {
    indMain main;
    Start(main, cps);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.sheet) + " row " + std::to_string(c.row) +
                   (cps ? " Cps" : " Mpt"));
      const cuiSheetTable& page = Page(c.sheet);
      const auto pos = page.Find(c.category, c.cell, c.row);
      ASSERT_TRUE(pos);
      // The probe gets a copy, and the check below compares it with the original: asking whether a
      // cell takes input must not change the image, even where the key is handed on to another
      // row.
      indEditedRadio scratch = main.Radio;
      indCellTyping probe(scratch, page);
      EXPECT_EQ(probe.TakesInput(page.Cell(pos->col, pos->row)), c.takes);
      EXPECT_TRUE(scratch.CurrentImage.Equals(main.Radio.CurrentImage));
    }
  }
}

// An import asks for no reasons where it drops a refusal (blank values):
// the cell must take or refuse the value, and the radio come out, as when
// the reason is given.
TEST_F(indPageTableTest, TypingWithoutReasonsTypesAndRefusesAlike) {
  const struct {
    const char* what;
    int32_t cell;
    int32_t row;
    const char* value;
    bool taken;
  } cases[] = {
      {"choice", CL_PersConv_ToneRx, 0, "67.0", true},
      {"no such choice", CL_PersConv_ToneRx, 0, "123.4X", false},
      {"two-way choice", CL_PersConv_Nar, 0, "Narrow", true},
      {"blank choice", CL_PersConv_ToneRx, 0, "", false},
      {"row not in use", CL_PersConv_ToneRx, 3, "67.0", false},
      {"not taken", CL_PersConv_FreqTx, 0, "abc", false},
  };
  indMain main;
  Start(main, true);
  const cuiSheetTable& page = Page("GI_Page_Conv");
  {
    PageUser p(main, "GI_Page_Conv");
    // Only row 0 gets a frequency. The cases there are decided by their value alone, while row 3
    // stays unused and refuses even a valid tone.
    p.Type(p.At(CT_Conv, CL_PersConv_FreqRx, 0), "146.5125");
  }
  // One typing at a time: while it exists it is the popup service.
  const auto type = [&](indEditedRadio& radio, int32_t cell_id, int32_t row, const char* value,
                        indCellTyping::Reasons reasons, cmcCellObj& landed) {
    indCellTyping typing(radio, page);
    return typing.Type(typing.PageCell(CT_Conv, cell_id, row), value, landed, reasons);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each way of typing gets its own copy of the same radio, so the two resulting images can be
    // compared.
    indEditedRadio given(main.Radio);
    indEditedRadio skipped(main.Radio);
    cmcCellObj landed_given;
    cmcCellObj landed_skipped;
    const auto with =
        type(given, c.cell, c.row, c.value, indCellTyping::Reasons::Given, landed_given);
    const auto without =
        type(skipped, c.cell, c.row, c.value, indCellTyping::Reasons::Skipped, landed_skipped);
    EXPECT_EQ(with == std::nullopt, c.taken) << (with ? with->reason : "");
    EXPECT_EQ(without == std::nullopt, c.taken);
    // A refusal must carry its reason when reasons are given, and below, none when they are
    // skipped. Skipping drops the text, not the refusal itself.
    EXPECT_TRUE(!with || !with->reason.empty());
    EXPECT_TRUE(!without || without->reason.empty());
    EXPECT_EQ(landed_given.Row, landed_skipped.Row);
    EXPECT_TRUE(given.CurrentImage.Equals(skipped.CurrentImage));
  }
}

// Numbers are compared by value, so 060 equals 60, and other texts without regard to letter case.
// A blank is not zero, and a shown 1,5 is not read as 1.5.
TEST_F(indPageTableTest, ShownTextsStandForTheirValues) {
  const struct {
    const char* shown;
    const char* value;
    bool same;
  } cases[] = {
      {"146.51250", "146.5125", true},
      {"1 ", "1", true},
      {"High", "high", true},
      {"060", "60", true},
      {"-110", "-110.0", true},
      {"146.51250", "146.5126", false},
      {"", "0", false},
      {"Off", "On", false},
      {"1,5", "1.5", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(indCellTyping::SameValue(c.shown, c.value), c.same) << c.shown << " / " << c.value;
}

}  // namespace
