// The tool's fleet check and fleet make, run as a user runs them on a base
// clone file and a radio table in a temporary folder.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "support/CloneFiles.h"
#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

// Runs the fleet commands on small radio tables and compares statuses, messages and files. The
// check is tested through a list of cases, each with its full error text; make is tested by
// building the same radio a second way, with set, and comparing the images. Whatever the check
// finds also stops a make before its folder appears, a mere page conflict included. The status
// follows the gravest finding: 0 for none, 1 for a conflict, 65 for a table that is refused.
const std::string kDataDir = QX_SOURCE_DATA_DIR;
const std::string kCps = kDataDir + "/QX48DN_CPS.ZCF";
const std::string kMpt = kDataDir + "/QX48DN_MPT.ZCF";

const std::string kCpsIdent = "Own identity/Own ident";
const std::string kMptFleet = "Own identity and fleets/Fleet";
const std::string kMptMember = "Own identity and fleets/Own fleet and member";

class FleetCommandLineTest : public PlatformTest {
 protected:
  ToolResult Run(const std::vector<std::string>& args) {
    return RunCommandLineTool(kDataDir, args, temp, "timeout 120 ");
  }
  bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
  // The base with the assignments set into it and saved, as `set` does.
  std::string Set(const std::string& base, const std::string& name,
                  const std::vector<std::string>& assignments) {
    std::vector<std::string> args = {"set", base, "-o", temp.File(name)};
    args.insert(args.end(), assignments.begin(), assignments.end());
    const ToolResult r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return temp.File(name);
  }
  // Compares the images read from the two files rather than the files' own bytes; the paths are
  // printed when they differ.
  void ExpectSameImage(const std::string& a, const std::string& b) {
    cmcEeprom first, second;
    ReadCloneFile(a, first);
    ReadCloneFile(b, second);
    EXPECT_FALSE(first.Differs(second)) << a << " and " << b;
  }
};

// base points at kCps or kMpt, which outlive the cases. messages is the whole expected error
// output, empty for a sound table.
struct CheckCase {
  const char* what;
  const std::string* base;
  std::string table;  // T in messages stands for the table's path
  int status;
  std::string messages;
};

std::string Replaced(std::string text, const std::string& path) {
  // Only the T goes, the colon stays. The search resumes behind the inserted path, so a path that
  // itself contains "T:" is not replaced again, which could go on for ever. No message may use
  // "T:" for anything else.
  for (size_t at = 0; (at = text.find("T:", at)) != std::string::npos; at += path.size())
    text.replace(at, 1, path);
  return text;
}

TEST_F(FleetCommandLineTest, CheckReportsEveryRowsProblemsWithTheirLinesAndNothingElse) {
  // With .zcf added, 252 characters make a file name of 256, one more than the usual limit of 255.
  // The last row of the names case drops one character, comes to exactly 255 and gets no message.
  const std::string long_name(252, 'x');
  // An empty field keeps the base's value, and idents are compared after that: R1 and R3 with
  // empty fields both have the base's 20201, so the later one is reported with the line of the
  // first. Empty serials are not compared, as R3 and R4 show in the serial case. Headings match in
  // any case of letters, so NAME and Name are one heading twice. A page conflict alone gives 1,
  // but together with a refused value the status is 65.
  const std::vector<CheckCase> cases = {
      {"a sound table with a byte-order mark, CRLF and semicolons", &kCps,
       "\xEF\xBB\xBFname;serial;" + kCpsIdent +
           ";Channels/1/RX frequency\r\nR1;A0000001;20202;"
           "146.5\r\nR2;A0000002;20203;\r\n;;;\r\n",
       0, ""},
      {"tab separators and quoted fields", &kCps,
       "name\t\"" + kCpsIdent + "\"\n\"R 1\"\t20202\n\"R;2\"\t20203\n", 0, ""},
      {"an Mpt table: the same member in another fleet is another ident", &kMpt,
       "name," + kMptFleet + "," + kMptMember + "\nM1,,202\nM2,2002,202\n", 0, ""},
      {"a refused value, each row's first", &kCps,
       "name," + kCpsIdent + ",Channels/1/RX frequency\nR1,20202,abc\nR2,x,def\nR3,20204,\n", 65,
       "T:2, column Channels/1/RX frequency: Channels/1/RX frequency does not take \"abc\"; it "
       "shows \"\"\n"
       "T:3, column Own identity/Own ident: Own identity/Own ident does not take \"x\"; it shows "
       "\"20201\"\n"},
      {"a row that makes a page conflict", &kMpt,
       "name," + kMptFleet + "," + kMptMember + "\nM1,6050,\nM2,,203\n", 1,
       "T:2: M1 makes these pages conflict: Own identity and fleets\n"},
      {"the same own ident, Cps", &kCps, "name," + kCpsIdent + "\nR1,20202\nR2,20203\nR3,20202\n",
       65, "T:4: R3 has the same own ident as line 2 (R1): 200 20202\n"},
      {"the same own ident, Mpt", &kMpt,
       "name," + kMptFleet + "," + kMptMember + "\nM1,2002,202\nM2,,202\nM3,2002,202\n", 65,
       "T:4: M3 has the same own ident as line 2 (M1): 200 2002 202\n"},
      {"a base's ident left to two rows", &kCps, "name," + kCpsIdent + "\nR1,\nR2,20203\nR3,\n", 65,
       "T:4: R3 has the same own ident as line 2 (R1): 200 20201\n"},
      {"the same serial", &kCps,
       "name,Serial," + kCpsIdent +
           "\nR1,A0000001,20202\nR2,A0000001,20203\nR3,,20204\nR4,,"
           "20205\n",
       65, "T:3, column Serial: R2 has the same serial as line 2 (R1): A0000001\n"},
      {"the same name", &kCps, "name," + kCpsIdent + "\nR1,20202\nR1,20203\n", 65,
       "T:3, column name: R1 has the same name as line 2 (R1): R1\n"},
      {"warnings and refusals: 65 wins, in the table's order", &kMpt,
       "name," + kMptFleet + "," + kMptMember + "\nM1,6050,\nM2,,abc\n", 65,
       "T:2: M1 makes these pages conflict: Own identity and fleets\n"
       "T:3, column " +
           kMptMember + ": " + kMptMember + " does not take \"abc\"; it shows \"201\"\n"},
      {"an unknown heading, a cell named twice, a heading twice", &kCps,
       "NAME,Bogus," + kCpsIdent + ",CL_Person_OwnNumber_Cps,Name\nR1\n", 65,
       "T:1, column Bogus: no page of this model's tree is named 'Bogus'; the closest: 'CTCSS', "
       "'DTMF', 'Counters'\n"
       "T:1, column CL_Person_OwnNumber_Cps: another heading names the same cell\n"
       "T:1, column Name: the heading stands twice\n"},
      {"a cell no page of the model shows", &kCps, "name,CL_Person_FleetInd\nR1,2002\n", 65,
       "T:1, column CL_Person_FleetInd: no page of the model shows CL_Person_FleetInd\n"},
      {"no name column", &kCps, "serial\nA0000001\n", 65, "T:1: the table has no name column\n"},
      {"an empty table", &kCps, "", 65, "T:1: the table has no headings\n"},
      {"a row with more fields than headings", &kCps, "name,serial\nR1,A1,x\n", 65,
       "T:2: the row has 3 fields, the headings 2\n"},
      {"an unclosed quote", &kCps, "name\nR1\n\"R2\nR3\n", 65, "T:3: a quote is not closed\n"},
      {"names that cannot name a file", &kCps,
       "name,serial\n,A1\n.,A2\n..,A3\na/b,A4\n\"a\tb\",A5\n" + long_name + ",A6\n" +
           long_name.substr(1) + ",A7\n",
       65,
       "T:2, column name: the radio has no name\n"
       "T:3, column name: the name cannot name the radio's file\n"
       "T:4, column name: the name cannot name the radio's file\n"
       "T:5, column name: the name cannot name the radio's file\n"
       "T:6, column name: the name cannot name the radio's file\n"
       "T:7, column name: the name cannot name the radio's file\n"},
  };
  for (const CheckCase& c : cases) {
    const std::string table = temp.Write("table.csv", c.table);
    const ToolResult r = Run({"fleet", "check", *c.base, table});
    EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.err;
    // The comparison is exact, so a missing message, an extra one or another order fails the case.
    EXPECT_EQ(r.err, Replaced(c.messages, table)) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
  }
}

TEST_F(FleetCommandLineTest, MakeWritesEachRowAsSetAndSaveWouldAndOnlyTheRowsCellsDiffer) {
  for (const std::string* base : {&kCps, &kMpt}) {
    const bool cps = base == &kCps;
    const std::string ident = cps ? kCpsIdent : kMptMember;
    // R1 sets the frequency while R2 leaves it empty, so the two rows cover a typed cell and one
    // that keeps the base's value.
    const std::string table =
        temp.Write("fleet.csv", "name,serial," + ident + ",Channels/1/RX frequency\nR1,A0000001," +
                                    (cps ? "20202" : "202") + ",146.5\nR2,A0000002," +
                                    (cps ? "20203" : "203") + ",\n");
    const std::string dir = temp.File(cps ? "cps" : "mpt");
    const ToolResult r = Run({"fleet", "make", *base, table, "-o", dir});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ExpectSameImage(dir + "/R1.zcf",
                    Set(*base, "r1.zcf",
                        {ident + "=" + (cps ? "20202" : "202"), "Channels/1/RX frequency=146.5"}));
    ExpectSameImage(dir + "/R2.zcf", Set(*base, "r2.zcf", {ident + "=" + (cps ? "20203" : "203")}));
    // R2 typed nothing but its ident, so with --bytes this one line must be the whole difference.
    // It also shows that the serial in the table does not get into the image.
    const ToolResult diff = Run({"diff", *base, dir + "/R2.zcf", "--bytes"});
    EXPECT_EQ(diff.status, 1) << diff.err;
    const std::string page = cps ? "Own identity\tOwn ident\t\t"
                                 : "Own identity and fleets\tOwn "
                                   "fleet and member\t\t";
    EXPECT_EQ(diff.out, page + (cps ? "20201\t20203\n" : "201\t203\n"));
  }
}

TEST_F(FleetCommandLineTest, MakeWritesNothingWhenTheCheckFindsAnything) {
  // A refused value, an ident used twice and a name that cannot be a file's. The first row is
  // sound each time, so a make that wrote as it read would leave R1 behind.
  const std::vector<std::pair<std::string, int>> tables = {
      {"name," + kCpsIdent + "\nR1,20202\nR2,abc\n", 65},
      {"name," + kCpsIdent + "\nR1,20202\nR2,20202\n", 65},
      {"name," + kCpsIdent + "\nR1,20202\n..,20203\n", 65},
  };
  for (const auto& [text, status] : tables) {
    const std::string dir = temp.File("out");
    const ToolResult r = Run({"fleet", "make", kCps, temp.Write("t.csv", text), "-o", dir});
    EXPECT_EQ(r.status, status) << text;
    EXPECT_FALSE(Exists(dir)) << text;
  }
  // Status 1 is enough to stop a make: M2 has no fault, yet it is not written either.
  const std::string warned =
      temp.Write("w.csv", "name," + kMptFleet + "," + kMptMember + "\nM1,6050,\nM2,,203\n");
  EXPECT_EQ(Run({"fleet", "make", kMpt, warned, "-o", temp.File("out")}).status, 1);
  EXPECT_FALSE(Exists(temp.File("out")));
}

TEST_F(FleetCommandLineTest, AFileThatCannotBeWrittenLeavesTheFolderAsItWas) {
  const std::string dir = temp.File("out");
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  // The file of an earlier run stays as it was.
  const std::string earlier = temp.Write("out/R1.zcf", "earlier");
  // A folder where the second radio's file would go: it cannot be replaced.
  ASSERT_EQ(mkdir((dir + "/R2.zcf").c_str(), 0755), 0);
  // R1 could be written and comes before the blocked R2. That its old file survives shows that no
  // file is replaced until it is known that all of them can be.
  const std::string table =
      temp.Write("t.csv", "name," + kCpsIdent + "\nR1,20202\nR2,20203\nR3,20204\n");
  const ToolResult r = Run({"fleet", "make", kCps, table, "-o", dir});
  EXPECT_EQ(r.status, 73) << r.err;
  EXPECT_NE(r.err.find("R2.zcf cannot be replaced: it is not a file"), std::string::npos) << r.err;
  EXPECT_FALSE(Exists(dir + "/R3.zcf"));
  EXPECT_EQ(ReadWholeFile(earlier), "earlier");
  DIR* folder = opendir(dir.c_str());
  ASSERT_NE(folder, nullptr);
  // readdir also returns . and .., so the two names made above bring the count to 4.
  int entries = 0;
  while (readdir(folder) != nullptr) ++entries;
  closedir(folder);
  EXPECT_EQ(entries, 4);  // ., .., R1.zcf and R2.zcf: no staging folder left
}

TEST_F(FleetCommandLineTest, TheFolderIsMadeOneLevelDeepAndAFolderThatCannotBeIs73) {
  const std::string table = temp.Write("t.csv", "name\nR1\n");
  EXPECT_EQ(Run({"fleet", "make", kCps, table, "-o", temp.File("new")}).status, 0);
  EXPECT_TRUE(Exists(temp.File("new/R1.zcf")));
  // The folder a does not exist, so a/b would take two levels. Below, a plain file stands in the
  // folder's place.
  const ToolResult deep = Run({"fleet", "make", kCps, table, "-o", temp.File("a/b")});
  EXPECT_EQ(deep.status, 73);
  EXPECT_NE(deep.err.find("cannot be made"), std::string::npos) << deep.err;
  const std::string file = temp.Write("file", "");
  EXPECT_EQ(Run({"fleet", "make", kCps, table, "-o", file}).status, 73);
}

TEST_F(FleetCommandLineTest, UnreadableFilesAndUsageErrorsHaveTheToolsStatuses) {
  const std::string table = temp.Write("t.csv", "name\nR1\n");
  // The two inputs differ in status: a base that cannot be read gives 1, a table that cannot be
  // read gives 66.
  EXPECT_EQ(Run({"fleet", "check", temp.File("none.zcf"), table}).status, 1);
  const ToolResult missing = Run({"fleet", "check", kCps, temp.File("none.csv")});
  EXPECT_EQ(missing.status, 66);
  EXPECT_NE(missing.err.find("none.csv cannot be read"), std::string::npos) << missing.err;
  EXPECT_EQ(Run({"fleet"}).status, 64);
  EXPECT_EQ(Run({"fleet", "erase", kCps, table}).status, 64);
  EXPECT_EQ(Run({"fleet", "check", kCps}).status, 64);
  EXPECT_EQ(Run({"fleet", "make", kCps, table}).status, 64);
}

}  // namespace
