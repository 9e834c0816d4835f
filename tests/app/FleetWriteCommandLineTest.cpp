// The tool's fleet write and fleet update against simulated radios that come
// one after another at one link path (radiosim --fleet in a process of its
// own), run as a user runs them from a shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "support/CloneFiles.h"
#include "support/CommandLineTool.h"
#include "support/RadioSimProcess.h"
#include "support/TestPlatform.h"

namespace {

// Plays whole fleet sessions between the tool, a simulator process that stands for the radios
// behind the link, and a shell that can stop the tool with a signal. Make prepares the files
// expected, the simulator saves what a radio holds after its write, and ExpectSameFrom128 compares
// the two. The log carries the state from run to run: a second run with the same log goes on where
// the first one ended. A simulator object lives to the end of its test, so its radios can serve
// several runs.
constexpr int kStoppedEarly = 75;
// Stands in the log's result column for a single radio; the run itself can still end with 0.
constexpr int kPortLost = 3;
const std::string kIdent = "Own identity/Own ident";
const std::string kRx = "Channels/1/RX frequency";
// A written record: time, name, serial, 0, the text and a SHA-256.
const std::string kTime = "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}[+-][0-9]{2}:[0-9]{2}";
const std::string kSha = "[0-9a-f]{64}";

class FleetWriteCommandLineTest : public ::testing::Test {
 protected:
  FleetWriteCommandLineTest() {
    // The tool inherits the environment, so both variables must be set before it starts; its data
    // and settings then stay out of the user's home.
    setenv("XDG_DATA_HOME", temp.File("data-home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", temp.File("config-home").c_str(), 1);
    std::filesystem::create_directory(Saved());
  }
  ~FleetWriteCommandLineTest() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }

  static std::string Initial(const std::string& model = "CPS") {
    return std::string(QX_BIN_DIR) + "/QX48DN_" + model + ".ZCF";
  }
  ToolResult Tool(const std::vector<std::string>& args, const std::string& shell_first = "") {
    return RunCommandLineTool(QX_BIN_DIR, args, temp, "timeout 120 " + shell_first);
  }
  // The tool runs in the background of a shell that sends it SIGTERM once
  // the shell's condition holds; the status is the tool's.
  static std::string TermWhen(const std::string& condition) {
    // The word sh at the end becomes $0 of the script, and the tool's command line that follows
    // becomes "$@". Since wait comes last, the shell ends with the tool's own status. The
    // condition stands inside single quotes and may hold none itself.
    return "sh -c '\"$@\" & p=$!; " + condition + "; kill -TERM $p; wait $p' sh ";
  }
  // ... once the log holds count written records, and then after pause seconds.
  std::string TermOnceWritten(int count, int pause = 0) const {
    // As long as there is no log, the comparison fails and the loop goes on. kill -0 only asks
    // whether the tool still runs, so a tool that ends early ends the loop too and does not leave
    // it waiting for the timeout. The log's path is unquoted and may hold no blanks.
    return TermWhen("until [ \"$(grep -c ,0,written " + Log() + ")\" -ge " + std::to_string(count) +
                    " ] || ! kill -0 $p 2>/dev/null; do sleep 0.1; done; "
                    "sleep " +
                    std::to_string(pause));
  }
  std::string Link() const { return temp.File("radio"); }
  std::string Log() const { return temp.File("log.csv"); }
  std::string Saved() const { return temp.File("saved"); }
  std::string SavedOf(const std::string& serial) const { return Saved() + "/" + serial + ".zcf"; }
  std::vector<std::string> Radios(const std::string& serials,
                                  const std::vector<std::string>& more = {}) const {
    std::vector<std::string> options = {"--link", Link(), "--fleet", serials, "--save", Saved()};
    options.insert(options.end(), more.begin(), more.end());
    return options;
  }
  std::vector<std::string> Write(const std::string& table) const {
    return {"fleet", "write", Initial(), table, "--device", Link(), "--log", Log()};
  }
  // fleet make's files of the table, in temp/made.
  void Make(const std::string& table) {
    // An ASSERT in a helper leaves only the helper: the test goes on after a failed make, and its
    // comparisons then lack their files.
    const ToolResult r = Tool({"fleet", "make", Initial(), table, "-o", temp.File("made")});
    ASSERT_EQ(r.status, 0) << r.err;
  }
  std::string Made(const std::string& name) const { return temp.File("made/" + name + ".zcf"); }
  // A write leaves the radio's first 128 bytes (its factory adjustments).
  static void ExpectSameFrom128(const std::string& a, const std::string& b) {
    cmcEeprom one;
    cmcEeprom other;
    ReadCloneFile(a, one);
    ReadCloneFile(b, other);
    int32_t differing = 0;
    for (int32_t address = 128; address < cmcEeprom::kImageSize; ++address)
      differing += one.GetByte(address) != other.GetByte(address) ? 1 : 0;
    EXPECT_EQ(differing, 0) << a << " and " << b;
  }
  // The log's records (CSV lines end with CRLF) after its heading, each
  // matched against its pattern.
  void ExpectLog(const std::vector<std::string>& records) const {
    const std::string log = ReadWholeFile(Log());
    std::vector<std::string> lines;
    // Only lines closed by CRLF are collected. A record cut off at the end would be missing from
    // the count, and the last check of this method asks for the closing CRLF itself.
    for (size_t from = 0, end; (end = log.find("\r\n", from)) != std::string::npos; from = end + 2)
      lines.push_back(log.substr(from, end - from));
    ASSERT_EQ(lines.size(), records.size() + 1) << log;
    EXPECT_EQ(lines[0], "time,name,serial,result,text,sha256");
    for (size_t i = 0; i < records.size(); ++i)
      EXPECT_TRUE(std::regex_match(lines[i + 1], std::regex(kTime + "," + records[i]))) << log;
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
  }

  // Built before the constructor's body and removed after the destructor's, so both can rely on
  // the folder.
  TempDir temp;
};

TEST_F(FleetWriteCommandLineTest, EachSerialGetsItsRowAndARadioWrittenBeforeIsNotWrittenAgain) {
  const std::string table =
      temp.Write("fleet.csv", "name,serial," + kIdent + "," + kRx +
                                  "\nR1,0A100001,20202,146.5\nR2,0A100002,20203,\n"
                                  "R3,0A100003,20204,\n");
  Make(table);
  // The radios come in another order than the rows, and 0A100001 comes twice. R3's serial is not
  // among them, so its row stays open and the run cannot end by itself.
  RadioSimProcess radios(QX_BIN_DIR, Radios("0A100002,0A100001,0A100001"));
  // The third radio never comes: the run is stopped a while after the
  // repeated one has come back.
  const ToolResult r = Tool(Write(table), TermOnceWritten(2, 4));
  EXPECT_EQ(r.status, kStoppedEarly) << r.err;
  EXPECT_EQ(r.out, "R2 (0A100002): written\nR1 (0A100001): written\n");
  ExpectLog({"R2,0A100002,0,written," + kSha, "R1,0A100001,0,written," + kSha});
  ExpectSameFrom128(SavedOf("0A100001"), Made("R1"));
  ExpectSameFrom128(SavedOf("0A100002"), Made("R2"));
}

TEST_F(FleetWriteCommandLineTest, InTableOrderARadioThatFailsMidWriteIsLoggedAndTheNextGoesOn) {
  const std::string table = temp.Write("fleet.csv", "name," + kIdent + "\nR1,20202\nR2,20203\n");
  Make(table);
  // Without a serial column a radio gets the first row still open. The first radio hangs up during
  // its write, so R1 stays open and goes to 0A100006.
  RadioSimProcess radios(
      QX_BIN_DIR, Radios("0A100005,0A100006,0A100007", {"--faulty", "1", "--hang-up", "100"}));
  const ToolResult r = Tool(Write(table));
  EXPECT_EQ(r.status, 0) << r.err;
  // A failed write has a text but no checksum, so its record ends with the comma.
  ExpectLog({"R1,0A100005," + std::to_string(kPortLost) + ",[^,\n]+,",
             "R1,0A100006,0,written," + kSha, "R2,0A100007,0,written," + kSha});
  EXPECT_FALSE(std::filesystem::exists(SavedOf("0A100005")));
  ExpectSameFrom128(SavedOf("0A100006"), Made("R1"));
  ExpectSameFrom128(SavedOf("0A100007"), Made("R2"));
  EXPECT_EQ(radios.Wait(5000), 0);
}

TEST_F(FleetWriteCommandLineTest, StoppedMidWriteTheLogIsWholeAndTheSameLogGoesOnWithTheNextRow) {
  const std::string table = temp.Write("fleet.csv", "name," + kIdent + "\nR1,20202\nR2,20203\n");
  Make(table);
  RadioSimProcess radios(QX_BIN_DIR, Radios("0A100008,0A100009"));
  // SIGTERM while the first radio is being written: that write ends and is logged.
  const ToolResult stopped = Tool(Write(table), TermWhen("sleep 4"));
  EXPECT_EQ(stopped.status, kStoppedEarly) << stopped.err;
  ExpectLog({"R1,0A100008,0,written," + kSha});

  // The log already holds R1 as written, so the next radio at the same simulator gets R2 and not
  // R1 again.
  const ToolResult resumed = Tool(Write(table));
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(resumed.out, "R2 (0A100009): written\n");
  ExpectLog({"R1,0A100008,0,written," + kSha, "R2,0A100009,0,written," + kSha});
  ExpectSameFrom128(SavedOf("0A100008"), Made("R1"));
  ExpectSameFrom128(SavedOf("0A100009"), Made("R2"));
  // With every row in the log, a run ends at once.
  EXPECT_EQ(Tool(Write(table)).status, 0);
}

TEST_F(FleetWriteCommandLineTest, UpdateKeepsEachRadiosIdentityAndTakesTheBaseElsewhere) {
  const ToolResult radio =
      Tool({"set", Initial(), "-o", temp.File("radio.zcf"), kIdent + "=20299", kRx + "=146.5"});
  ASSERT_EQ(radio.status, 0) << radio.err;
  const std::string base = temp.File("base.zcf");
  ASSERT_EQ(Tool({"set", Initial(), "-o", base, kRx + "=147.5"}).status, 0);
  std::vector<std::string> options = Radios("0A10000A", {"--image", temp.File("radio.zcf")});
  RadioSimProcess radios(QX_BIN_DIR, options);
  const ToolResult r =
      Tool({"fleet", "update", base, "--device", Link(), "--log", Log()}, TermOnceWritten(1));
  // An update has no table and so no rows that could be left open: it ends with 0 where a write
  // stopped early gives 75.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "radio (0A10000A): written\n");
  ExpectLog({",0A10000A,0,written," + kSha});
  // Both sides are compared. Against the base only the ident differs, 20299 kept from the radio;
  // against the radio's old image only the frequency differs, 147.5 taken from the base. With
  // --bytes, bytes that no cell shows would be listed too.
  const ToolResult from_base = Tool({"diff", base, SavedOf("0A10000A"), "--bytes"});
  EXPECT_EQ(from_base.out, "Own identity\tOwn ident\t\t20201\t20299\n") << from_base.err;
  const ToolResult from_radio = Tool({"diff", temp.File("radio.zcf"), SavedOf("0A10000A")});
  EXPECT_EQ(from_radio.out, "Channels\t1\tRX frequency MHz\t146.50000\t147.50000\n")
      << from_radio.err;
}

struct RefusedTable {
  const char* what;
  std::string model;
  std::string table;  // T in messages stands for the table's path
  int status;
  std::string messages;
};

TEST_F(FleetWriteCommandLineTest, ATableTheCheckFaultsWritesNothingAndMakesNoLog) {
  const std::string fleet = "Own identity and fleets/Fleet";
  const std::string member = "Own identity and fleets/Own fleet and member";
  const std::vector<RefusedTable> cases = {
      {"a refused value", "CPS", "name," + kIdent + "\nR1,20202\nR2,x\n", 65,
       "T:3, column Own identity/Own ident: Own identity/Own ident does not take \"x\"; it shows "
       "\"20201\"\n"},
      {"the same own ident", "CPS", "name," + kIdent + "\nR1,20202\nR2,20202\n", 65,
       "T:3: R2 has the same own ident as line 2 (R1): 200 20202\n"},
      {"the same serial", "CPS",
       "name,serial," + kIdent + "\nR1,0A100001,20202\nR2,0A100001,20203\n", 65,
       "T:3, column serial: R2 has the same serial as line 2 (R1): 0A100001\n"},
      {"a row that makes a page conflict", "MPT",
       "name," + fleet + "," + member + "\nM1,6050,\nM2,,203\n", 1,
       "T:2: M1 makes these pages conflict: Own identity and fleets\n"},
  };
  // One radio is ready through all the cases, so an empty Saved() at the end shows that none of
  // the tables reached it.
  RadioSimProcess radios(QX_BIN_DIR, Radios("0A10000B"));
  for (const RefusedTable& c : cases) {
    const std::string table = temp.Write("fleet.csv", c.table);
    const ToolResult r =
        Tool({"fleet", "write", Initial(c.model), table, "--device", Link(), "--log", Log()});
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, std::regex_replace(c.messages, std::regex("T:"), table + ":")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Log())) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_empty(Saved()));
}

TEST_F(FleetWriteCommandLineTest, APortThatIsThereButNoSerialDeviceEndsTheRunWith2) {
  // A missing port is waited for (a radio or an adapter being changed); one
  // that cannot be used does not mend itself while the run waits.
  const std::string table = temp.Write("fleet.csv", "name\nR1\n");
  const std::string plain = temp.Write("plain", "");
  // The first round uses a plain file, which exists but is no port, and must end by itself. The
  // second uses the link path, where nothing exists as no simulator runs here, and so needs the
  // signal after 3 seconds to end.
  for (const std::string& shell : {std::string(), TermWhen("sleep 3")}) {
    const std::string device = shell.empty() ? plain : Link();
    const ToolResult r =
        Tool({"fleet", "write", Initial(), table, "--device", device, "--log", Log()}, shell);
    if (shell.empty()) {
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find(plain), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.status, 75) << r.err;  // still waiting when it was stopped
    }
    // The heading is written before the port is opened, and the second round must not add another
    // to the same log.
    ExpectLog({});
  }
}

TEST_F(FleetWriteCommandLineTest, AFileThatIsNoFleetLogIsLeftAloneAndUsageErrorsAre64) {
  const std::string table = temp.Write("fleet.csv", "name\nR1\n");
  const std::string other = temp.Write("other.csv", "name,ident\nR1,20202\n");
  const ToolResult r =
      Tool({"fleet", "write", Initial(), table, "--device", Link(), "--log", other});
  EXPECT_EQ(r.status, 73);
  EXPECT_NE(r.err.find(other + ":1: "), std::string::npos) << r.err;
  EXPECT_EQ(ReadWholeFile(other), "name,ident\nR1,20202\n");

  // Each call has one fault, such as a missing log or table, a port together with a device, or an
  // option without its value.
  const std::vector<std::vector<std::string>> usage = {
      {"fleet", "write", Initial(), table, "--device", Link()},
      {"fleet", "write", Initial(), table, "--port", "1", "--device", Link(), "--log", Log()},
      {"fleet", "write", Initial(), "--device", Link(), "--log", Log()},
      {"fleet", "write", Initial(), table, "--port", "100", "--log", Log()},
      {"fleet", "write", Initial(), table, "--device", Link(), "--log", Log(), "--speed", "fast"},
      {"fleet", "update", Initial(), table, "--device", Link(), "--log", Log()},
      {"fleet", "update", Initial(), "--device", Link(), "--log", Log(), "--keep", "Bogus"},
      {"fleet", "update", Initial(), "--device", Link(), "--log", Log(), "--keep"},
  };
  for (const auto& args : usage) {
    const ToolResult u = Tool(args);
    EXPECT_EQ(u.status, 64) << args[1] << " " << args.back() << "\n" << u.err;
    // A wrong call has to be refused before the log is made.
    EXPECT_FALSE(std::filesystem::exists(Log())) << args.back();
  }
}

}  // namespace
