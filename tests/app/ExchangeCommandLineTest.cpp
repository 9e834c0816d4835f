// The tool's diff, export and import, run as a user runs them on clone files
// and tables in a temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "support/CloneFiles.h"
#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

// Judges the tool from outside, by its exit status, its two output streams and the files it
// leaves. A round trip goes so: Edited types cells into a copy of the shipped image, export turns
// a page of it into CSV, import puts that into kCps, and Sheet and diff compare the results.
// Refusals differ by status: 64 for a wrong call, 65 for the contents of a table, 66 for a table
// that cannot be read, 73 for an output that cannot be made.
const std::string kDataDir = QX_SOURCE_DATA_DIR;
const std::string kCps = kDataDir + "/QX48DN_CPS.ZCF";

class ExchangeCommandLineTest : public PlatformTest {
 protected:
  // Bounded in memory and time, as a table file of any kind may not bound it.
  // AddressSanitizer reserves terabytes of address space for its shadow, so
  // under it only the time is bounded.
  // The tool reads its standard input from the file input, if one is given.
  ToolResult Run(const std::vector<std::string>& args, const std::string& input = "") {
    // The command becomes cat 'file' | timeout 60 tool; timeout stands after the pipe so that it
    // bounds the tool and not cat. The path may hold no single quote.
    const std::string feed = input.empty() ? "" : "cat '" + input + "' | ";
#if defined(__SANITIZE_ADDRESS__)
    return RunCommandLineTool(kDataDir, args, temp, feed + "timeout 60 ");
#else
    // The semicolon sets the limit in the shell itself, so cat and the tool both inherit it.
    // ulimit counts units of 1024 bytes: 4000000 allows 4096000000 bytes of address space.
    return RunCommandLineTool(kDataDir, args, temp, "ulimit -v 4000000; " + feed + "timeout 60 ");
#endif
  }
  // An import into the status calls page of the table file at csv.
  ToolResult ImportStatus(const std::string& csv) {
    return Run({"import", kCps, "GI_Page_StCall", csv, "-o", temp.File("out.zcf")});
  }
  bool Written(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
  // The file with the cells typed into it, saved as name.
  std::string Edited(const std::string& from, const std::string& name,
                     const std::vector<std::string>& assignments) {
    // All assignments go into one set command, after its options. A set that fails is reported but
    // does not stop the test, and the name is returned all the same.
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
  std::string b = Edited(
      a, "b.zcf", {"CT_Conv.CL_PersConv_FreqRx[0]=147.0", "CT_StCall.CL_CallSC_Text[4]=AT DEPOT"});
  // A maker setting, which the pages show only in maker mode.
  cmcEeprom image;
  ReadCloneFile(b, image);
  // XOR flips the lowest bit, so the byte differs whatever it held before; a fixed value might
  // happen to equal it.
  image.SetByte(0x15, static_cast<uint8_t>(image.GetByte(0x15) ^ 0x01));
  WriteCloneFile(b, image);

  const ToolResult cells = Run({"diff", a, b});
  // Status 1 means that differences were found. The lines do not follow the order of typing, and
  // rows carry the numbers their page shows: Text[4] is status 4, but FreqRx[0] is channel 1. The
  // flipped byte is not listed without --bytes.
  EXPECT_EQ(cells.status, 1) << cells.err;
  EXPECT_EQ(cells.out,
            "Status calls\t4\tText\tStatus 4\tAT DEPOT\n"
            "Channels\t1\tRX frequency MHz\t146.51250\t147.00000\n");
  const ToolResult bytes = Run({"diff", a, b, "--bytes"});
  EXPECT_EQ(bytes.status, 1);
  // rfind from position 0 matches at the start alone, so this asks whether the output begins with
  // the cells' lines. It is an ASSERT because substr below throws when the output is shorter than
  // that.
  ASSERT_EQ(bytes.out.rfind(cells.out, 0), 0u) << bytes.out;
  const std::string tail = bytes.out.substr(cells.out.size());
  EXPECT_EQ(tail.rfind("Bytes no cell shows\t0x0015\t1 byte\t", 0), 0u) << tail;
}

TEST_F(ExchangeCommandLineTest,
       DiffOfTheSameImagePrintsNothingAndAFileThatCannotBeReadIsNoDifference) {
  const ToolResult same = Run({"diff", kCps, kCps, "--bytes"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "");
  // The fault lies once in the second file and once in the first. It needs a status of its own, as
  // 1 would say that two readable images differ.
  for (const auto& pair :
       {std::vector<std::string>{kCps, temp.File("missing.zcf")},
        std::vector<std::string>{temp.Write("bad.zcf", "not a clone file\n"), kCps}}) {
    const ToolResult r = Run({"diff", pair[0], pair[1]});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("The clone file could not be processed."), std::string::npos) << r.err;
  }
  EXPECT_EQ(Run({"diff", kCps}).status, 64);
}

TEST_F(ExchangeCommandLineTest, ExportThenImportMovesAPageToAnotherImage) {
  const std::string edited =
      Edited(kCps, "edited.zcf",
             {"CT_DirM.CL_DirM_Number[2]=20211", "CT_DirM.CL_DirM_Text[2]=OFFICE",
              "CT_DirM.CL_DirM_Text[5]=a, \"b\""});
  const std::string csv = temp.File("dirm.csv");
  const ToolResult exported = Run({"export", edited, "GI_Page_DirM", "-o", csv});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string table = ReadWholeFile(csv);
  EXPECT_EQ(table.rfind("No.,Dialled number,Name\r\n1,,\r\n2,,\r\n3,20211,OFFICE\r\n", 0), 0u)
      << table;
  // A field with a comma or quotes is put in quotes and its own quotes are doubled, so a, "b"
  // becomes "a, ""b""".
  EXPECT_NE(table.find("\r\n6,,\"a, \"\"b\"\"\"\r\n"), std::string::npos) << table;

  const std::string out = temp.File("out.zcf");
  const ToolResult imported = Run({"import", kCps, "GI_Page_DirM", csv, "-o", out});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // Equal sheets show that the page arrived. The diff covers the rest: both images come from kCps,
  // so status 0 means the import changed no cell outside the page.
  EXPECT_EQ(Sheet(out, "GI_Page_DirM"), Sheet(edited, "GI_Page_DirM"));
  EXPECT_EQ(Run({"diff", edited, out}).status, 0);
}

TEST_F(ExchangeCommandLineTest, ExportWritesToStandardOutputAndImportReadsStandardInput) {
  const std::string edited =
      Edited(kCps, "edited.zcf",
             {"Channels/1/RX frequency=147.00000", "Channels/2/RX frequency=146.5125"});
  const std::string csv = temp.File("conv.csv");
  ASSERT_EQ(Run({"export", edited, "GI_Page_Conv", "-o", csv}).status, 0);
  const ToolResult exported = Run({"export", edited, "GI_Page_Conv", "-o", "-"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, ReadWholeFile(csv));
  EXPECT_NE(exported.out.find("\r\n1,147.00000,"), std::string::npos) << exported.out;

  const std::string out = temp.File("out.zcf");
  const ToolResult imported = Run({"import", kCps, "GI_Page_Conv", "-", "-o", out}, csv);
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(Sheet(out, "GI_Page_Conv"), Sheet(edited, "GI_Page_Conv"));
  EXPECT_EQ(Run({"diff", edited, out}).status, 0);
}

TEST_F(ExchangeCommandLineTest, ASpreadsheetsTableImports) {
  // A byte-order mark, semicolons as separators and decimal commas, one of them in a quoted field,
  // next to 147.6 with a point: both decimal signs are taken in one table. The table has two rows
  // only, fewer than the page.
  const std::string csv = temp.Write("conv.csv",
                                     "\xEF\xBB\xBF"
                                     "Ch;RX frequency MHz;TX frequency MHz;Bandwidth;RX tone;TX "
                                     "tone;TOT;RF power;Busy lockout;Scan\r\n"
                                     "1;146,5125;<-;Narrow;Off;Off;On;High;Off;On\r\n"
                                     "2;\"147,00000\";147.6;Wide;Off;Off;On;Low;Off;On\r\n");
  const std::string out = temp.File("out.zcf");
  const ToolResult r = Run({"import", kCps, "GI_Page_Conv", csv, "-o", out});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string sheet = Sheet(out, "GI_Page_Conv");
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
  const std::string csv = temp.File("t.csv");
  EXPECT_EQ(Run({"export", kCps, "GI_Page_Common", "-o", csv}).status, 64);  // no headings
  EXPECT_EQ(Run({"export", kCps, "GI_Page_Nowhere", "-o", csv}).status, 64);
  EXPECT_EQ(Run({"export", kCps, "GI_Page_Conv"}).status, 64);
  EXPECT_EQ(
      Run({"import", kCps, "GI_Page_Conv", temp.File("none.csv"), "-o", temp.File("o.zcf")}).status,
      66);
  EXPECT_EQ(Run({"export", kCps, "GI_Page_Conv", "-o", temp.File("no/such/folder.csv")}).status,
            73);
}

// A folder, a device, a FIFO: no table file, and nothing of them is read.
TEST_F(ExchangeCommandLineTest, APathThatIsNoRegularFileCannotBeRead) {
  const std::string folder = temp.File("folder.csv");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string zeros = temp.File("zeros.csv");
  // Device 1, 5 is the zero device of Linux, which has no end: a tool that read it would go on
  // until a limit of Run stopped it. Making the node needs the CAP_MKNOD privilege, and without it
  // the test ends here.
  ASSERT_EQ(mknod(zeros.c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
  const std::string fifo = temp.File("fifo.csv");
  // Opening a FIFO for reading blocks until a writer comes, and none does here, so the kind of
  // file must be known before any blocking open.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {folder, zeros, fifo}) {
    SCOPED_TRACE(path);
    const ToolResult r = ImportStatus(path);
    EXPECT_EQ(r.status, 66) << r.err;
    EXPECT_NE(r.err.find("it is not a regular file"), std::string::npos) << r.err;
    EXPECT_FALSE(Written(temp.File("out.zcf")));
  }
}

TEST_F(ExchangeCommandLineTest, ATableWithoutItsHeadingLineIsRefused) {
  const char* cases[] = {"", "\xEF\xBB\xBF", "sep=;\r\n", "\xEF\xBB\xBFsep=\n"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const ToolResult r = ImportStatus(temp.Write("empty.csv", text));
    EXPECT_EQ(r.status, 65) << r.err;
    EXPECT_EQ(r.err,
              "The table was not taken; the page is as it was.\nthe table has no heading line\n");
    EXPECT_FALSE(Written(temp.File("out.zcf")));
  }
}

TEST_F(ExchangeCommandLineTest, ATableLargerThanAnyPageIsRefusedUnread) {
  std::string table = "Status,Query,Text\r\n0,None,\"";
  // One byte above the limit: 4194305 less the 27 bytes already there and the 3 of the closing
  // quote, CR and LF gives 4194275 times x, all inside one quoted field.
  table += std::string(4 * 1024 * 1024 + 1 - table.size() - 3, 'x') + "\"\r\n";
  const ToolResult r = ImportStatus(temp.Write("large.csv", table));
  EXPECT_EQ(r.status, 65);
  EXPECT_EQ(r.err,
            "The table was not taken; the page is as it was.\n"
            "the table has 4194305 bytes, more than the 4194304 a table may hold\n");
  EXPECT_FALSE(Written(temp.File("out.zcf")));
}

// The refused value of a message is never printed as it is: its control
// characters escaped, and one that no cell takes cut to its start and length.
TEST_F(ExchangeCommandLineTest, ARefusedValueIsPrintedSafelyAndShort) {
  // Below the 4194304 bytes a table may hold, so that the value is refused and not the table for
  // its size.
  const std::string three_mb(3 * 1024 * 1024, 'A');
  // value goes raw into the table; shown is its form in the message. The text with a NUL states
  // its length, 5, as the bare literal would end after "No".
  const struct {
    std::string value;
    std::string shown;
  } cases[] = {
      {"\x1B[2J\x1B]0;owned\x07", "\"\\x1B[2J\\x1B]0;owned\\x07\" is not one of the choices"},
      {std::string("No\0ne", 5), "\"No\\x00ne\" is not one of the choices"},
      {three_mb, "\"" + std::string(40, 'A') + "... (3145728 bytes)\" is not one of the choices"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    const ToolResult r =
        ImportStatus(temp.Write("status.csv", "Status,Query,Text\r\n0," + c.value + ",X\r\n"));
    EXPECT_EQ(r.status, 65);
    EXPECT_NE(r.err.find("Line 2, column 2 (Query): " + c.shown), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find_first_of(std::string("\x1B\x07\0", 3)), std::string::npos);
    EXPECT_LT(r.err.size(), 1000u);
  }
}

TEST_F(ExchangeCommandLineTest, AnEmptySepLineLeavesTheSeparatorToBeGuessed) {
  const std::string out = temp.File("out.zcf");
  const ToolResult r =
      ImportStatus(temp.Write("sep.csv", "sep=\r\nStatus,Query,Text\r\n0,None,X\r\n"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(Sheet(out, "GI_Page_StCall").find("\n0\tNone\tX\n"), std::string::npos);
}

// Texts that a spreadsheet would run go out as texts (an apostrophe before
// them) and come back as they were, and so does a text with an apostrophe.
TEST_F(ExchangeCommandLineTest, FormulaTextsGoOutAsTextsAndComeBack) {
  const std::string csv = temp.File("status.csv");
  ASSERT_EQ(Run({"export", kCps, "GI_Page_StCall", "-o", csv}).status, 0);
  std::string table = ReadWholeFile(csv);
  const std::string plain = "\r\n4,None,Status 4\r\n5,None,Status 5\r\n6,None,Status 6\r\n";
  // Import takes off one apostrophe where it is a guard: '@SUM(A1) becomes @SUM(A1), and ''=x
  // becomes '=x. In 'quote no formula sign follows, so the apostrophe is part of the text and
  // stays.
  const std::string guarded = "\r\n4,None,'@SUM(A1)\r\n5,None,''=x\r\n6,None,'quote\r\n";
  ASSERT_NE(table.find(plain), std::string::npos) << table;
  table.replace(table.find(plain), plain.size(), guarded);
  temp.Write("status.csv", table);
  const std::string out = temp.File("out.zcf");
  const ToolResult imported = Run({"import", kCps, "GI_Page_StCall", csv, "-o", out});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const ToolResult texts = Run({"get", out, "CT_StCall.CL_CallSC_Text[4]",
                                "CT_StCall.CL_CallSC_Text[5]", "CT_StCall.CL_CallSC_Text[6]"});
  EXPECT_EQ(texts.out, "@SUM(A1)\n'=x\n'quote\n");

  const std::string again = temp.File("again.csv");
  ASSERT_EQ(Run({"export", out, "GI_Page_StCall", "-o", again}).status, 0);
  // The second export has to put back the same guards, which makes it equal to the edited table
  // byte for byte.
  EXPECT_EQ(ReadWholeFile(again), table);
}

}  // namespace
