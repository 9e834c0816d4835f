// The tool's serial commands against the simulated radio, both run as a user
// would run them: the radio as `qx48dn-cli radiosim` on a pseudo-terminal,
// the tool talking to the device it printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/clone/CloneErrorText.h"
#include "image/cmcEeprom.h"
#include "link/dst_CDrv_Result.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "platform/PseudoTerminal.h"
#include "support/CloneFiles.h"
#include "support/CommandLineTool.h"
#include "support/RadioSimProcess.h"
#include "support/TestPlatform.h"

namespace {

// Every test gets its own temporary folder, and both the tool and the simulated radio keep their
// data and settings inside it. The fixture also keeps `initial`, the image of the installed
// initial file, as the reference: the radio starts out holding the same bytes, so a test can tell
// a changed byte from an untouched one.
class CloneCommandLineTest : public ::testing::Test {
 protected:
  CloneCommandLineTest() {
    // The user's data and settings folders, for the tool and the radio alike.
    setenv("XDG_DATA_HOME", temp.File("data-home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", temp.File("config-home").c_str(), 1);
    ReadCloneFile(Initial(), initial);
  }
  ~CloneCommandLineTest() override {
    // The variables belong to the whole process, so without this a later test in it would still
    // point at this test's folder.
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }

  static std::string Initial() { return std::string(QX_BIN_DIR) + "/QX48DN_CPS.ZCF"; }
  // `shell_first` is shell text that runs ahead of the tool, such as "ulimit -f 8; " to limit that
  // one run.
  ToolResult Tool(const std::vector<std::string>& args, const std::string& shell_first = "") {
    return RunCommandLineTool(QX_BIN_DIR, args, temp, shell_first);
  }
  std::vector<std::string> Backups() const {
    std::vector<std::string> names;
    // With the error code overload a missing folder gives an empty range instead of an exception.
    // Tests that expect no backup rely on this, as the folder may not have been made at all. The
    // order of the names is unspecified.
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(temp.File("data-home/Velk/QX-48DN/backups"), ec))
      names.push_back(e.path().filename().string());
    return names;
  }
  // A copy of the initial file with its own comment, to be written.
  std::string Edited(const std::string& name) {
    std::string path = temp.File(name);
    // The file name doubles as the comment text, which makes the image differ from what the radio
    // holds. EXPECT is used because ASSERT does not compile in a function that returns a value.
    EXPECT_EQ(Tool({"set", Initial(), "-o", path, "CL_Comm_CloneComment1=" + name}).status, 0);
    return path;
  }
  static cmcEeprom Load(const std::string& path) {
    cmcEeprom image;
    ReadCloneFile(path, image);
    return image;
  }

  // The initial image with LZ and LA of 12 under a national network (operator
  // identity 3, the highest it takes), and a home zone and fallback NDD above
  // 511: its network page shows 9, 9, 511 and 511.
  cmcEeprom BeyondLimits() const {
    // The last two offsets are the high bytes of two-byte values, high byte first. A 0x02 there
    // means at least 512 and a 0x03 at least 768 whatever the low byte holds, so both lie above
    // 511.
    cmcEeprom image = initial;
    for (const auto& [offset, value] :
         {std::pair{0xF47, 0x0C}, {0xF48, 0x0C}, {0x1012, 0x83}, {0x1061, 0x02}, {0x1072, 0x03}})
      image.SetByte(offset, static_cast<uint8_t>(value));
    return image;
  }
  // `Shown` passes the cells in this order and the tool prints one value a line, so the expected
  // "9\n9\n511\n511\n" depends on it.
  static constexpr const char* kLimitedCells[] = {"CL_NetId_LZ", "CL_NetId_LA", "CL_NetId_HomeZone",
                                                  "CL_NetId_FallBack_Ndd"};
  std::string Shown(const std::string& file) {
    std::vector<std::string> args = {"get", file};
    args.insert(args.end(), std::begin(kLimitedCells), std::end(kLimitedCells));
    return Tool(args).out;
  }

  TempDir temp;
  cmcEeprom initial;
};

TEST_F(CloneCommandLineTest, ReadSavesTheRadiosImageAndABackup) {
  RadioSimProcess radio(QX_BIN_DIR, {"--serial", "0A1FFFFF"});
  const ToolResult r =
      Tool({"clone", "read", "--device", radio.Device(), "-o", temp.File("read.zcf")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Load(temp.File("read.zcf")).Equals(initial));
  EXPECT_EQ(r.err.find("frames"), std::string::npos);  // no progress line where no terminal is
  const std::vector<std::string> backups = Backups();
  ASSERT_EQ(backups.size(), 1u);
  // The start of the name is left unchecked; the serial number given to the radio and the kind of
  // transfer must be in it.
  EXPECT_NE(backups[0].find("_0A1FFFFF_read.zcf"), std::string::npos);
  EXPECT_EQ(radio.End(), 0);
}

// A plain write leaves the first 128 bytes of the radio alone and sends the other 8064; with
// --maker all 8192 are sent. Each case starts a new radio, so what an earlier case wrote cannot
// make a later one pass.
TEST_F(CloneCommandLineTest, WriteSendsTheFileFrom128OrWholeInMakerModeAtEitherSpeed) {
  const struct {
    const char* speed;
    bool maker;
  } cases[] = {{"high", false}, {"normal", false}, {"high", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.speed) + (c.maker ? " maker" : ""));
    const std::string saved = temp.File("radio.zcf");
    // The cases share this path. A file left by the case before could otherwise be taken for the
    // result of a write that stored nothing.
    std::filesystem::remove(saved);
    RadioSimProcess radio(QX_BIN_DIR, {"--save", saved});
    const std::string file = Edited(std::string("w-") + c.speed + ".zcf");
    cmcEeprom written = Load(file);
    // Offset 0x40 is 64, inside the first 128 bytes. The XOR makes the byte differ from the
    // radio's whatever its value, so the comparison below can tell whether that area was sent.
    written.SetByte(0x40, static_cast<uint8_t>(initial.GetByte(0x40) ^ 0x11));
    WriteCloneFile(file, written);
    std::vector<std::string> args = {"clone",        "write",   file,   "--device",
                                     radio.Device(), "--speed", c.speed};
    if (c.maker) args.push_back("--maker");
    const ToolResult r = Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const cmcEeprom in_radio = Load(saved);
    for (int32_t a = 0; a < 8192; ++a) {
      // For address 0x40 a plain write must leave the byte of `initial`, while a maker write must
      // bring the changed one. From address 128 on, both expect the file's byte.
      const bool sent = c.maker || a >= 128;
      ASSERT_EQ(in_radio.GetByte(a), sent ? written.GetByte(a) : initial.GetByte(a)) << a;
    }
  }
}

TEST_F(CloneCommandLineTest, ASaveAndAWriteSendWhatThePagesShow) {
  cmcEeprom beyond = BeyondLimits();
  const std::string file = temp.File("beyond.zcf");
  WriteCloneFile(file, beyond);
  ASSERT_EQ(Shown(file), "9\n9\n511\n511\n");

  // Without an assignment `set` just loads and saves, so any byte that changes was changed by the
  // save itself.
  ASSERT_EQ(Tool({"set", file, "-o", temp.File("saved.zcf")}).status, 0);
  const cmcEeprom saved = Load(temp.File("saved.zcf"));
  const struct {
    int32_t offset;
    uint8_t value;
  } shown[] = {{0xF47, 0x09},  {0xF48, 0x09},  {0x1012, 0x83}, {0x1061, 0x01},
               {0x1062, 0xFF}, {0x1072, 0x01}, {0x1073, 0xFF}};
  // 12 (0x0C) is stored as 9, and both two-byte values become 0x01FF, which is 511. The byte at
  // 0x1012 is within its limits and must stay 0x83.
  for (const auto& b : shown) EXPECT_EQ(saved.GetByte(b.offset), b.value) << b.offset;
  EXPECT_EQ(Shown(temp.File("saved.zcf")), Shown(file));
  const ToolResult diff = Tool({"diff", file, temp.File("saved.zcf")});
  EXPECT_EQ(diff.status, 0) << diff.out;  // every page shows the same on both
  ASSERT_EQ(Tool({"set", temp.File("saved.zcf"), "-o", temp.File("again.zcf")}).status, 0);
  // Saving is stable: values already brought within their limits are not changed by a second save.
  EXPECT_TRUE(Load(temp.File("again.zcf")).Equals(saved));

  RadioSimProcess radio(QX_BIN_DIR, {"--save", temp.File("radio.zcf")});
  const ToolResult r = Tool({"clone", "write", file, "--device", radio.Device()});
  ASSERT_EQ(r.status, 0) << r.err;
  const cmcEeprom in_radio = Load(temp.File("radio.zcf"));
  // The radio must hold what a save would have stored, not the raw bytes of the file. The
  // comparison starts at 128 because a plain write does not send the bytes below.
  for (int32_t a = 128; a < 8192; ++a) ASSERT_EQ(in_radio.GetByte(a), saved.GetByte(a)) << a;
  EXPECT_TRUE(Load(file).Equals(beyond));  // the file written from stays as it was
}

TEST_F(CloneCommandLineTest, AWriteIsCheckedWithTheValuesThePagesShow) {
  cmcEeprom beyond = BeyondLimits();
  // An area entry of the AAD table with the value 600: within the 12 stored
  // area bits, beyond the 9 shown.
  beyond.SetByte(0xF49, 1);
  // The low four bits of this byte and the whole next byte form the area: 0x2 and 0x58 give 0x258,
  // which is 600. Nine bits reach no further than 511.
  beyond.SetByte(0xF4A, 0x82);
  beyond.SetByte(0xF4B, 0x58);
  WriteCloneFile(temp.File("aad.zcf"), beyond);
  ASSERT_EQ(Tool({"set", temp.File("aad.zcf"), "-o", temp.File("saved.zcf")}).status, 0);
  EXPECT_EQ(Tool({"warnings", temp.File("saved.zcf")}).out, "GI_Page_Aad\tAAD table\n");
  EXPECT_EQ(Tool({"warnings", temp.File("aad.zcf")}).out,
            "GI_Page_Aad\tAAD table\n");  // as it would be sent
  RadioSimProcess radio(QX_BIN_DIR, {"--save", temp.File("radio.zcf")});
  const ToolResult r = Tool({"clone", "write", temp.File("aad.zcf"), "--device", radio.Device()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("The data contain inconsistent settings."), std::string::npos) << r.err;
  // The radio was told to save what is written to it, so a missing file shows that no write went
  // through.
  EXPECT_FALSE(std::filesystem::exists(temp.File("radio.zcf")));
}

TEST_F(CloneCommandLineTest, FailuresExitWithTheirResultCodeAndMessage) {
  // The status numbers and texts are spelled out here instead of being taken from the program's
  // own tables, so a changed code or wording makes the test fail.
  const struct {
    std::vector<std::string> radio;
    int status;
    const char* text;
  } cases[] = {
      {{"--silent"}, 5, "The radio does not answer (time-out)."},
      {{"--wrong-model"}, 11, "The connected radio is not a QX-48DN"},
      {{"--map-rev", "4"}, 14, "The memory layout of the radio is not supported"},
      {{"--end-count", "1"}, 7, "The radio ended the transfer with a wrong frame count."},
      {{"--drop-frame", "3"}, 8, "The radio did not send its whole memory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RadioSimProcess radio(QX_BIN_DIR, c.radio);
    const ToolResult r =
        Tool({"clone", "read", "--device", radio.Device(), "-o", temp.File("out.zcf")});
    EXPECT_EQ(r.status, c.status);
    // Position 0 means that the message opens the error output, with nothing printed before it.
    EXPECT_EQ(r.err.find(c.text), 0u) << r.err;
    EXPECT_FALSE(std::filesystem::exists(temp.File("out.zcf")));
  }
  // `no-tty` is a path at which nothing was created, so this case needs no radio.
  const ToolResult missing = Tool({"clone", "info", "--device", temp.File("no-tty")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("The device does not exist"), std::string::npos) << missing.err;
}

TEST_F(CloneCommandLineTest, AWriteWithWarningsIsRefusedBeforeAnythingIsSent) {
  cmcEeprom conflicting = initial;
  // The temporary vector lives until the end of the whole call, so the pointer from `data()` stays
  // valid while the block is copied.
  conflicting.SetBlock(0x9BC + 12, std::vector<uint8_t>(16, 0x12).data(),
                       16);  // dial digits of no group
  WriteCloneFile(temp.File("conflict.zcf"), conflicting);
  // Makes sure the image does raise a warning; otherwise the refusal below could have another
  // cause.
  ASSERT_EQ(Tool({"warnings", temp.File("conflict.zcf")}).status, 1);
  RadioSimProcess radio(QX_BIN_DIR, {"--save", temp.File("radio.zcf")});
  const ToolResult r =
      Tool({"clone", "write", temp.File("conflict.zcf"), "--device", radio.Device()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("The data contain inconsistent settings."), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(temp.File("radio.zcf")));
  // A write backs up the radio's memory before it sends, so an empty folder shows that the refusal
  // came before that step too.
  EXPECT_TRUE(Backups().empty());
}

TEST_F(CloneCommandLineTest, InfoPrintsTheInformationSheet) {
  RadioSimProcess radio(QX_BIN_DIR, {"--serial", "0A1FFFFF"});
  const ToolResult r = Tool({"clone", "info", "--device", radio.Device()});
  EXPECT_EQ(r.status, 0) << r.err;
  // The serial 0A1FFFFF is read as three hexadecimal parts: 0A is 10, 1 is 1 and FFFFF is 1048575,
  // the first two padded with zeros.
  EXPECT_NE(r.out.find("Serial number\t010/01/1048575\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Numbering model\tCPS\n"), std::string::npos) << r.out;
}

TEST_F(CloneCommandLineTest, OnATerminalAReadShowsItsProgress) {
  PseudoTerminal terminal;
  ASSERT_TRUE(terminal.Open()) << terminal.Error();
  RadioSimProcess radio(QX_BIN_DIR, {});
  // `Tool` captures the error output, so the tool would see no terminal there. Here a shell sends
  // that output to the pseudo-terminal; the quotes keep paths with spaces whole.
  const std::string command = std::string(QX_BIN_DIR) + "/qx48dn-cli --data '" + QX_BIN_DIR +
                              "' clone read --device '" + radio.Device() + "' -o '" +
                              temp.File("out.zcf") + "' 2>'" + terminal.DevicePath() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::string shown;
  uint8_t chunk[4096];
  // The command has already ended, so this collects what is waiting in the terminal until a read
  // brings no more bytes.
  for (int32_t n; (n = terminal.Read(chunk, sizeof chunk)) > 0;)
    shown.append(reinterpret_cast<char*>(chunk), n);
  // The carriage return makes each update overwrite the one before on screen, but all of them
  // remain in the collected text. A full read is 512 frames of 16 bytes, 8192 in all.
  EXPECT_NE(shown.find("\rReading: 512 of 512 frames"), std::string::npos) << shown;
}

TEST_F(CloneCommandLineTest, PortsListsTheRowsOfThePortMenu) {
  const ToolResult r = Tool({"ports"});
  EXPECT_EQ(r.status, 0);
  size_t rows = 0;
  // Stepping `at` by one moves past the match just found; without it the search would find the
  // same row for ever.
  for (size_t at = 0; (at = r.out.find("COM", at)) != std::string::npos; ++at) ++rows;
  EXPECT_EQ(rows, 8u) << r.out;
  EXPECT_EQ(r.out.find("COM1  /dev/"), 0u) << r.out;
}

// The one line a user adds by hand gives COM1 its device; the tool takes it
// although the file holds none of the other settings.
TEST_F(CloneCommandLineTest, PortsTakesThePortDeviceOfAOneLineSettingsFile) {
  std::filesystem::create_directories(temp.File("config-home/Velk"));
  // The unnamed stream is closed at the end of the statement, so the line is in the file before
  // the tool starts.
  std::ofstream(temp.File("config-home/Velk/QX-48DN.conf"))
      << "[Global]\nPortDevice1=/dev/qx48dn-cable\n";
  const ToolResult r = Tool({"ports"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("COM1  /dev/qx48dn-cable\n"), 0u) << r.out;
}

// The frequency plan of the settings judges the tool's images as the
// window's: a used channel outside every range lists the channel page.
TEST_F(CloneCommandLineTest, WarningsFollowTheFrequencyPlanOfTheSettings) {
  const std::string file = temp.File("uhf.zcf");
  // The file is made before any plan is set, so the channel at 480.5 MHz is the same in all cases
  // and the plan alone decides the outcome.
  ASSERT_EQ(Tool({"set", Initial(), "-o", file, "CT_Conv.CL_PersConv_FreqRx[0]=480.5"}).status, 0);
  std::filesystem::create_directories(temp.File("config-home/Velk"));
  struct Case {
    const char* plan;  // as a user writes it into the file, without quotes
    const char* listed;
    int status;
  };
  // 480.5 lies outside 400-470 but inside 400-490. In the fourth plan it equals the upper end of a
  // range, which shows that the ends count as inside. The last plan covers the channel but not the
  // blocks, so a different page is listed.
  const Case cases[] = {
      {nullptr, "", 0},
      {"146-174, 400-470", "GI_Page_Conv\tChannels\n", 1},
      {"146-174, 400-490", "", 0},
      {"400-470, 470.5-480.5", "", 0},
      {"470.5-480.5", "GI_Page_BlockFreq\tBlock frequencies\n", 1},  // the blocks lie near 410 MHz
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plan ? c.plan : "no plan");
    // Opening the file empties it, so no plan carries over from the case before; the first case
    // leaves an empty settings file.
    std::ofstream settings(temp.File("config-home/Velk/QX-48DN.conf"));
    if (c.plan) settings << "[Global]\nFrequencyPlan=" << c.plan << "\n";
    // The stream is still in scope when the tool runs, so it must be closed by hand for the plan
    // to reach the file.
    settings.close();
    const ToolResult r = Tool({"warnings", file});
    EXPECT_EQ(r.out, c.listed);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CloneCommandLineTest, AFrequencyPlanThatIsNotOneIsNotUsedAndSaysWhy) {
  std::filesystem::create_directories(temp.File("config-home/Velk"));
  std::ofstream(temp.File("config-home/Velk/QX-48DN.conf")) << "[Global]\nFrequencyPlan=146-abc\n";
  const ToolResult r = Tool({"warnings", Initial()});
  // A plan that cannot be read does not fail the command: the image is still checked, and the
  // reason goes to the error output.
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "qx48dn-cli: the frequency plan of the settings is not used: \"146-abc\" is not a "
            "range such as 146-174 (MHz).\n");
}

// A fault of the line or of the radio ends the command with its result code
// and its one message, and leaves the files alone.
struct ToolFault {
  // Becomes part of the test's name, so it must be unique and hold just letters and digits.
  const char* name;
  bool write;
  std::vector<std::string> radio;
  CloneResult code;
};

// GoogleTest finds this by the argument's type and prints the name in place of the raw bytes of
// the struct.
void PrintTo(const ToolFault& fault, std::ostream* out) { *out << fault.name; }

// The frame counts in the middle are half a transfer: 256 of the 512 frames of a read, 252 of the
// 504 of a write.
const ToolFault kToolFaults[] = {
    {"ReadPortVanishes", false, {"--hang-up", "256"}, CloneResult::PortLost},
    {"ReadStopsInTheMiddle", false, {"--stop-after", "256"}, CloneResult::Timeout},
    {"ReadRepeatsAFrame", false, {"--duplicate", "100"}, CloneResult::Format},
    {"ReadSwapsTwoFrames", false, {"--reorder", "100"}, CloneResult::Format},
    {"WritePortVanishes", true, {"--hang-up", "252"}, CloneResult::PortLost},
    {"WriteStopsInTheMiddle", true, {"--stop-after", "252"}, CloneResult::Timeout},
    {"WriteIsNeverAcknowledged", true, {"--no-ack"}, CloneResult::Timeout},
};

class CloneFaultCommandLineTest : public CloneCommandLineTest,
                                  public ::testing::WithParamInterface<ToolFault> {
 protected:
  // The message the window would show for the code on that device.
  static std::string Message(CloneResult code, const std::string& device) {
    cmcGTex table;
    table.SetFileName(std::string(QX_BIN_DIR) + "/QX48DN.OVL");
    cmcGTex::SetGlobal(&table);
    dst_CDrv_Result result;
    result.Code = code;
    result.Device = device;
    std::string text = CloneErrorText(result, 0);
    // The global pointer refers to a local table, so it has to be cleared before that table goes
    // out of scope.
    cmcGTex::SetGlobal(nullptr);
    return text;
  }
};

TEST_P(CloneFaultCommandLineTest, ExitsWithTheCodeAndOneMessage) {
  const ToolFault& fault = GetParam();
  RadioSimProcess radio(QX_BIN_DIR, fault.radio);
  // A write needs a valid image to send. For a read, the output file already exists with other
  // content, so the test notices if a failed read overwrites or removes it.
  const std::string file = fault.write ? Edited("to-write.zcf") : temp.Write("out.zcf", "previous");
  const std::string file_before = ReadWholeFile(file);
  const ToolResult r = fault.write
                           ? Tool({"clone", "write", file, "--device", radio.Device()})
                           : Tool({"clone", "read", "--device", radio.Device(), "-o", file});
  EXPECT_EQ(r.status, ExitStatus(fault.code));
  // Comparing the whole error output, not searching in it, is what proves that there is one
  // message and nothing else.
  EXPECT_EQ(r.err, Message(fault.code, radio.Device()) + "\n");
  EXPECT_EQ(ReadWholeFile(file), file_before);
}

INSTANTIATE_TEST_SUITE_P(Faults, CloneFaultCommandLineTest, ::testing::ValuesIn(kToolFaults),
                         [](const ::testing::TestParamInfo<ToolFault>& info) {
                           return info.param.name;
                         });

// The tool's backups as the window's: a read whose backup fails saves OUT all
// the same, a write whose backup fails sends nothing. Either says so once.
class BackupFaultCommandLineTest : public CloneCommandLineTest {
 protected:
  // The backup's message: the headline of the read or the write, then the
  // file's message for the backup file it names.
  static void ExpectMessage(const std::string& err, bool write, const char* file_key,
                            const std::string& reason) {
    // 0A100001 is the serial the radio reports when none is given. The pattern picks the backup's
    // path out of the message, as its full name is not known beforehand; the path then fills the
    // expected text below.
    std::smatch name;
    ASSERT_TRUE(std::regex_search(err, name, std::regex("/[^ ]*_0A100001_(read|write)\\.zcf")))
        << err;
    EXPECT_EQ(name[1], write ? "write" : "read");
    cmcGTex table;
    table.SetFileName(std::string(QX_BIN_DIR) + "/QX48DN.OVL");
    EXPECT_EQ(err, table.GetText(write ? "GI_Mess_BackupErr_Write" : "GI_Mess_BackupErr_Read", 0) +
                       "\n\n" + FillPlaces(table.GetText(file_key, 0), {name[0].str(), reason}) +
                       "\n");
  }
};

TEST_F(BackupFaultCommandLineTest, AReadWhoseBackupCannotBeSavedSavesOutAndSaysSo) {
  // The backups folder lies under a file: no folder can be made there.
  std::filesystem::create_directory(temp.File("data-home"));
  temp.Write("data-home/Velk", "a file");
  RadioSimProcess radio(QX_BIN_DIR, {});
  const ToolResult r =
      Tool({"clone", "read", "--device", radio.Device(), "-o", temp.File("read.zcf")});
  // The read itself succeeded, so the failed backup shows in the message and not in the exit
  // status.
  EXPECT_EQ(r.status, 0);
  ExpectMessage(r.err, false, "GI_Mess_FileErr_FileOpen", "Not a directory");
  EXPECT_TRUE(Load(temp.File("read.zcf")).Equals(initial));
}

TEST_F(BackupFaultCommandLineTest, AWriteWhoseBackupMeetsAFullDiskSendsNothing) {
  RadioSimProcess radio(QX_BIN_DIR, {"--save", temp.File("radio.zcf")});
  const std::string file = Edited("to-write.zcf");
  // The limit holds for the tool's run alone. The file to send was made before it, and the radio
  // is a separate process, so the backup is what runs into it.
  const ToolResult r = Tool({"clone", "write", file, "--device", radio.Device()}, "ulimit -f 8; ");
  EXPECT_EQ(r.status, ExitStatus(CloneResult::Cancel));
  ExpectMessage(r.err, true, "GI_Mess_FileErr_FileAccess", "File too large");
  EXPECT_FALSE(std::filesystem::exists(temp.File("radio.zcf")));
  // The backup that was cut short must not stay behind, where it could be taken for a complete
  // one.
  EXPECT_TRUE(Backups().empty());
}

}  // namespace
