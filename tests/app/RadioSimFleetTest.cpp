// qx48dn-cli radiosim --fleet: radios one after another at one link path,
// driven by the tool as a user would drive them from a shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/cmcEeprom.h"
#include "support/CloneFiles.h"
#include "support/CommandLineTool.h"
#include "support/RadioSimProcess.h"
#include "support/TestPlatform.h"

namespace {

constexpr int kPortError = 2;
constexpr int kPortLost = 3;

class RadioSimFleetTest : public ::testing::Test {
 protected:
  RadioSimFleetTest() {
    setenv("XDG_DATA_HOME", temp.File("data-home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", temp.File("config-home").c_str(), 1);
  }
  ~RadioSimFleetTest() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
  }

  static std::string Initial() { return std::string(QX_BIN_DIR) + "/QX48DN_CPS.ZCF"; }
  ToolResult Tool(const std::vector<std::string>& args) {
    return RunCommandLineTool(QX_BIN_DIR, args, temp);
  }
  std::string Link() const { return temp.File("radio"); }
  // A copy of the initial file with its own comment, to be written.
  std::string Edited(const std::string& name) {
    std::string path = temp.File(name);
    EXPECT_EQ(Tool({"set", Initial(), "-o", path, "CL_Comm_CloneComment1=" + name}).status, 0);
    return path;
  }
  // Asks for the information sheet until the answer is not the one of
  // status, every 100 ms for at most 5 s; the last answer.
  // The first answer to clone info other than status. A radio that leaves
  // while an identification runs is a port lost in that transfer: the next
  // try tells.
  ToolResult InfoUntilNot(int status) {
    ToolResult r;
    for (int tries = 0; tries < 50; ++tries) {
      r = Tool({"clone", "info", "--device", Link()});
      if (r.status != status && r.status != kPortLost) return r;
      usleep(100000);
    }
    return r;
  }
  static bool SameFrom128(const std::string& a, const std::string& b) {
    cmcEeprom one;
    cmcEeprom other;
    ReadCloneFile(a, one);
    ReadCloneFile(b, other);
    for (int32_t address = 128; address < cmcEeprom::kImageSize; ++address)
      if (one.GetByte(address) != other.GetByte(address)) return false;
    return true;
  }

  TempDir temp;
};

TEST_F(RadioSimFleetTest, TheNextRadioAnswersAtTheSameLinkOnceTheWrittenOneHasLeft) {
  const std::string saved = temp.File("saved");
  std::filesystem::create_directory(saved);
  RadioSimProcess radio(QX_BIN_DIR, {"--link", Link(), "--fleet", "0A100001,0A100002", "--save",
                                     saved, "--grace", "300", "--gap", "1000"});
  EXPECT_EQ(radio.Device(), Link());
  const ToolResult first = Tool({"clone", "info", "--device", Link()});
  EXPECT_NE(first.out.find("Serial number\t010/01/000001\n"), std::string::npos) << first.out;
  const std::string one = Edited("one.zcf");
  const ToolResult written = Tool({"clone", "write", one, "--device", Link(), "--verify"});
  ASSERT_EQ(written.status, 0) << written.err;

  // It leaves, and until the next one comes the port is missing.
  const ToolResult between = InfoUntilNot(0);
  EXPECT_EQ(between.status, kPortError) << between.out;
  EXPECT_NE(between.err.find("The device does not exist"), std::string::npos) << between.err;
  const ToolResult second = InfoUntilNot(kPortError);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("Serial number\t010/01/000002\n"), std::string::npos) << second.out;

  const std::string two = Edited("two.zcf");
  ASSERT_EQ(Tool({"clone", "write", two, "--device", Link()}).status, 0);
  EXPECT_EQ(radio.Wait(10000), 0);
  EXPECT_TRUE(SameFrom128(saved + "/0A100001.zcf", one));
  EXPECT_TRUE(SameFrom128(saved + "/0A100002.zcf", two));
  EXPECT_FALSE(SameFrom128(one, two));
}

TEST_F(RadioSimFleetTest, TheFaultsBelongToTheKthRadioOnly) {
  RadioSimProcess radio(QX_BIN_DIR, {"--link", Link(), "--fleet", "0A100001,0A100002", "--faulty",
                                     "2", "--wrong-model", "--stay", "800", "--gap", "100"});
  EXPECT_EQ(Tool({"clone", "info", "--device", Link()}).status, 0);
  const ToolResult gone = InfoUntilNot(0);
  const ToolResult second = gone.status == kPortError ? InfoUntilNot(kPortError) : gone;
  EXPECT_EQ(second.status, 11);
  EXPECT_NE(second.err.find("The connected radio is not a QX-48DN"), std::string::npos)
      << second.err;
  EXPECT_EQ(radio.Wait(5000), 0);
}

TEST_F(RadioSimFleetTest, AFleetOfBadSerialsOrWithoutItsLinkIsAUsageError) {
  const std::string file = temp.File("file");
  std::ofstream(file) << "";
  const std::vector<std::string> cases[] = {
      {"--fleet", "0A100001,0A100002"},
      {"--link", Link(), "--fleet", "0A10001"},
      {"--link", Link(), "--fleet", "0A100001,"},
      {"--link", Link(), "--fleet", "0A100001,0A10 002"},
      {"--link", Link(), "--fleet", "0A100001", "--serial", "0A100002"},
      {"--link", Link(), "--fleet", "0A100001,0A100002", "--faulty", "3"},
      {"--link", Link(), "--fleet", "0A100001", "--faulty", "0"},
      {"--link", Link(), "--faulty", "1"},
      {"--link", Link(), "--grace", "100"},
      {"--link", Link(), "--fleet", "0A100001", "--save", file},
  };
  for (const auto& args : cases) {
    std::vector<std::string> command = {"radiosim"};
    command.insert(command.end(), args.begin(), args.end());
    const ToolResult r = Tool(command);
    EXPECT_EQ(r.status, 64) << args.back();
    EXPECT_FALSE(std::filesystem::exists(Link())) << args.back();
  }
}

}  // namespace
