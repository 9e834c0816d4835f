// The tool's diff, export and import, run as a user runs them on clone files
// and tables in a temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "support/CloneFiles.h"
#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

const std::string kDataDir = QX_SOURCE_DATA_DIR;
const std::string kCps = kDataDir + "/QX48DN_CPS.ZCF";

// Each test drives the tool through its exit status, standard output and error text. The helpers
// check the status with EXPECT because they return a value, and gtest's ASSERT macros need a
// function returning void.
class ExchangeCommandLineTest : public PlatformTest {
 protected:
  ToolResult Run(const std::vector<std::string>& args) { return RunCommandLineTool(kDataDir, args, temp); }
  // The file with the cells typed into it, saved as name.
  std::string Edited(const std::string& from, const std::string& name,
                     const std::vector<std::string>& assignments) {
    std::vector<std::string> args = {"set", from, "-o", temp.File(name)};
    args.insert(args.end(), assignments.begin(), assignments.end());
    const ToolResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return temp.File(name);
  }
  std::string Sheet(const std::string& file, const std::string& page) {
    const ToolResult r = Run({"sheet", file, page});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
};

TEST_F(ExchangeCommandLineTest, DiffListsTheDifferingCellsAndWithBytesTheBytesNoCellShows) {
  const std::string a = Edited(kCps, "a.zcf", {"CT_Conv.CL_PersConv_FreqRx[0]=146.5125"});
  // b is made from a, not from the shipped file, so the two differ in just these two cells until
  // the byte below is flipped.
  std::string b = Edited(a, "b.zcf",
                         {"CT_Conv.CL_PersConv_FreqRx[0]=147.0", "CT_StCall.CL_CallSC_Text[4]=AT DEPOT"});
  // A maker setting, which the pages show only in maker mode.
  cmcEeprom image;
  ReadCloneFile(b, image);
  // The exclusive or flips bit 0, so the byte differs from the one in a whatever it held before.
  image.SetByte(0x15, static_cast<uint8_t>(image.GetByte(0x15) ^ 0x01));
  WriteCloneFile(b, image);

  const ToolResult cells = Run({"diff", a, b});
  // Status 1 stands for differences found, 0 for none and 2 for a file that could not be read.
  EXPECT_EQ(cells.status, 1) << cells.err;
  EXPECT_EQ(cells.out,
            "Status calls\t4\tText\tStatus 4\tAT DEPOT\n"
            "Channels\t1\tRX frequency MHz\t146.51250\t147.00000\n");
  const ToolResult bytes = Run({"diff", a, b, "--bytes"});
  EXPECT_EQ(bytes.status, 1);
  // rfind from position 0 tests for a prefix: the byte lines come after an unchanged cell list.
  // The check is fatal because the substr below relies on that prefix being there.
  ASSERT_EQ(bytes.out.rfind(cells.out, 0), 0u) << bytes.out;
  const std::string tail = bytes.out.substr(cells.out.size());
  EXPECT_EQ(tail.rfind("Bytes no cell shows\t0x0015\t1 byte\t", 0), 0u) << tail;
}

TEST_F(ExchangeCommandLineTest, DiffOfTheSameImagePrintsNothingAndAFileThatCannotBeReadIsNoDifference) {
  const ToolResult same = Run({"diff", kCps, kCps, "--bytes"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "");
  // The unreadable file stands once in second place and once in first, once absent and once with
  // wrong contents. All cases must give the same answer.
  for (const auto& pair : {std::vector<std::string>{kCps, temp.File("missing.zcf")},
                           std::vector<std::string>{temp.Write("bad.zcf", "not a clone file\n"), kCps}}) {
    const ToolResult r = Run({"diff", pair[0], pair[1]});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("The clone file could not be processed."), std::string::npos) << r.err;
  }
  EXPECT_EQ(Run({"diff", kCps}).status, 64);
}

TEST_F(ExchangeCommandLineTest, ExportThenImportMovesAPageToAnotherImage) {
  // Index 2 in the cell name is row 3 of the page, as the rows count from 1. The last name holds a
  // comma and quotes, which forces the export to quote the field.
  const std::string edited =
      Edited(kCps, "edited.zcf",
             {"CT_DirM.CL_DirM_Number[2]=20211", "CT_DirM.CL_DirM_Text[2]=OFFICE",
              "CT_DirM.CL_DirM_Text[5]=a, \"b\""});
  const std::string csv = temp.File("dirm.csv");
  const ToolResult exported = Run({"export", edited, "GI_Page_DirM", "-o", csv});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string table = ReadWholeFile(csv);
  EXPECT_EQ(table.rfind("No.,Dialled number,Name\r\n1,,\r\n2,,\r\n3,20211,OFFICE\r\n", 0), 0u) << table;
  // Inner quotes are doubled, so the field ends in three: two for the quote after b and one that
  // closes the field.
  EXPECT_NE(table.find("\r\n6,,\"a, \"\"b\"\"\"\r\n"), std::string::npos) << table;

  const std::string out = temp.File("out.zcf");
  const ToolResult imported = Run({"import", kCps, "GI_Page_DirM", csv, "-o", out});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(Sheet(out, "GI_Page_DirM"), Sheet(edited, "GI_Page_DirM"));
  // Equal sheets cover the one page; an empty difference shows that the import left the other
  // cells as they were.
  EXPECT_EQ(Run({"diff", edited, out}).status, 0);
}

TEST_F(ExchangeCommandLineTest, ASpreadsheetsTableImports) {
  // A byte order mark, semicolons and decimal commas arrive together, with one quoted number and
  // one written with a point. The literal is split after the mark because the C of "Ch" would
  // otherwise be read as part of the hex escape.
  const std::string csv = temp.Write(
      "conv.csv",
      "\xEF\xBB\xBF"
      "Ch;RX frequency MHz;TX frequency MHz;Bandwidth;RX tone;TX tone;TOT;RF power;Busy lockout;Scan\r\n"
      "1;146,5125;<-;Narrow;Off;Off;On;High;Off;On\r\n"
      "2;\"147,00000\";147.6;Wide;Off;Off;On;Low;Off;On\r\n");
  const std::string out = temp.File("out.zcf");
  const ToolResult r = Run({"import", kCps, "GI_Page_Conv", csv, "-o", out});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string sheet = Sheet(out, "GI_Page_Conv");
  // The leading line feed ties the match to the start of a row, so a 1 elsewhere in the sheet
  // cannot satisfy it.
  EXPECT_NE(sheet.find("\n1\t146.51250\t<-\tNarrow\t"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("\n2\t147.00000\t147.60000\tWide\t"), std::string::npos) << sheet;
}

TEST_F(ExchangeCommandLineTest, ARefusedValueInLineSevenWritesNothingAndSaysSo) {
  const std::string csv = temp.File("conv.csv");
  ASSERT_EQ(Run({"export", kCps, "GI_Page_Conv", "-o", csv}).status, 0);
  std::string table = ReadWholeFile(csv);
  const std::string line7 = "\r\n6,,,,,,,,,\r\n";
  const size_t at = table.find(line7);
  ASSERT_NE(at, std::string::npos);
  table.replace(at, line7.size(), "\r\n6,146.5126,,,,,,,,\r\n");
  temp.Write("conv.csv", table);
  const std::string out = temp.File("out.zcf");
  const ToolResult r = Run({"import", kCps, "GI_Page_Conv", csv, "-o", out});
  EXPECT_EQ(r.status, 65);
  EXPECT_NE(r.err.find("Line 7, column 2 (RX frequency MHz): the cell does not take \"146.5126\""),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(ReadWholeFile(out).empty());
}

TEST_F(ExchangeCommandLineTest, WrongPagesAndFilesAreRefused) {
  // The statuses have the meanings of sysexits.h: 64 for wrong usage, which includes an unsuitable
  // page or a missing -o, 66 for an input that cannot be opened and 73 for an output that cannot
  // be created. The refused value above gives 65, wrong data.
  const std::string csv = temp.File("t.csv");
  EXPECT_EQ(Run({"export", kCps, "GI_Page_Common", "-o", csv}).status, 64);  // no headings
  EXPECT_EQ(Run({"export", kCps, "GI_Page_Nowhere", "-o", csv}).status, 64);
  EXPECT_EQ(Run({"export", kCps, "GI_Page_Conv"}).status, 64);
  EXPECT_EQ(Run({"import", kCps, "GI_Page_Conv", temp.File("none.csv"), "-o", temp.File("o.zcf")}).status,
            66);
  EXPECT_EQ(Run({"export", kCps, "GI_Page_Conv", "-o", temp.File("no/such/folder.csv")}).status, 73);
}

}  // namespace
