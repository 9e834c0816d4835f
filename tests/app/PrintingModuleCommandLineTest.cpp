// qx48dn-cli's printing module: only print loads it, with Qt's GUI library;
// a tool without a usable module still runs every other command, and print
// says why it cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

const std::string kDataDir = QX_BIN_DIR;
// Built from kDataDir during static initialization, which follows the order of definition within a
// file, so it must stay below it.
const std::string kFile = kDataDir + "/QX48DN_MPT.ZCF";
const std::string kModule = "qx48dn-print.so";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class PrintingModuleCommandLineTest : public PlatformTest {
 protected:
  // The tool run with the loader's report of the files it loads on stderr.
  ToolResult RunReportingLoads(const std::vector<std::string>& args) {
    // The assignment stands before the command in the shell line, so it sets the variable for that
    // run. The loader's report then shares r.err with the tool's own messages.
    return RunCommandLineTool(kDataDir, args, temp, "LD_DEBUG=files ");
  }
};

TEST_F(PrintingModuleCommandLineTest, OnlyPrintLoadsTheModuleAndQtGui) {
  struct Case {
    std::vector<std::string> args;
    bool prints;
  };
  const std::string out = temp.File("out");
  const std::vector<Case> cases = {
      {{"check", kFile}, false},
      {{"get", kFile, "CL_Comm_CloneComment1"}, false},
      {{"diff", kFile, kFile}, false},
      {{"dump", kFile, "-o", out + ".txt"}, false},
      {{"sheet", kFile, "Own identity and fleets"}, false},
      {{"set", kFile, "-o", out + ".zcf", "CL_Comm_CloneComment1=FLEET"}, false},
      {{"print", kFile, "-o", out + ".pdf", "--sheet", "Own identity and fleets"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const ToolResult r = RunReportingLoads(c.args);
    // The load report is long, so a failure shows at most its last 2000 characters. The min keeps
    // the subtraction from wrapping below zero when the text is shorter.
    ASSERT_EQ(r.status, 0) << r.err.substr(r.err.size() - std::min<size_t>(r.err.size(), 2000));
    // The slash makes the name match as the end of a path. The check works both ways: the module
    // must appear for print and must not for the other commands.
    EXPECT_EQ(Contains(r.err, "/" + kModule), c.prints);
    EXPECT_EQ(Contains(r.err, "libQt6Gui.so"), c.prints);
  }
}

TEST_F(PrintingModuleCommandLineTest, WithoutAUsableModulePrintEndsWith78AndTheOthersRun) {
  struct Case {
    const char* what;
    bool empty_module_beside;
    const char* reason;
  };
  const char kHead[] = "qx48dn-cli: the printing module cannot be loaded: ";
  // The loader's reason; with no module, the path is that of the installed folder.
  for (const Case& c :
       {Case{"no module", false, "cannot open shared object file: No such file or directory"},
        Case{"an empty file", true, "file too short"}}) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so the empty module of one cannot reach another.
    TempDir folder;
    const std::string bin = folder.File("bin");
    std::filesystem::create_directories(bin);
    const std::string tool = bin + "/qx48dn-cli";
    // The tool is copied alone, which leaves the real module out of its new folder.
    std::filesystem::copy_file(std::string(QX_BIN_DIR) + "/qx48dn-cli", tool);
    if (c.empty_module_beside) folder.Write("bin/" + kModule, "");

    const std::string pdf = folder.File("out.pdf");
    const ToolResult printed = RunToolAt(tool, kDataDir, {"print", kFile, "-o", pdf}, temp);
    EXPECT_EQ(printed.status, 78);
    EXPECT_EQ(printed.out, "");
    // rfind with position 0 is a test for a beginning: the message must start with the head and
    // then a path under the copied tool's folder.
    EXPECT_EQ(printed.err.rfind(kHead + bin + "/", 0), 0u) << printed.err;
    const std::string tail = "/" + kModule + ": " + c.reason + "\n";
    // Guards the subtraction below, which would wrap around if the message were shorter than the
    // tail. What lies between head and tail is not compared.
    ASSERT_GE(printed.err.size(), tail.size());
    EXPECT_EQ(printed.err.substr(printed.err.size() - tail.size()), tail) << printed.err;
    EXPECT_FALSE(std::filesystem::exists(pdf));

    // The same copy, still without a usable module, must run check with status 0 and no output.
    const ToolResult checked = RunToolAt(tool, kDataDir, {"check", kFile}, temp);
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out + checked.err, "");
  }
}

}  // namespace
