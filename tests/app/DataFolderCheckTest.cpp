/*
 * Breaks a copy of the data folder in one way at a time and checks that the tool's commands all
 * refuse it alike, with status 78, the same last line of error text and no output.
 * DataFolderCheckTest makes the copy and lists the commands, kBrokenFolders pairs each kind of
 * damage with its message, and the parameterised test runs the whole list against one kind. The
 * damage is done after the fixture has copied its files, as input_ is read from the sound folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/CommandLineTool.h"
#include "support/TestPlatform.h"

namespace {

// Every command of the tool checks its data folder the same way before it
// starts: a folder one command cannot use, no command uses.
class DataFolderCheckTest : public PlatformTest {
 protected:
  // overlay_ is built from data_, so data_ must stay declared before it. input_ lies outside the
  // data folder and stays sound when the folder is broken, so a failure cannot be blamed on the
  // operand.
  DataFolderCheckTest() : data_(temp.File("data")), overlay_(data_ + "/QX48DN.OVL") {
    EXPECT_EQ(mkdir(data_.c_str(), 0700), 0);
    for (const char* name : {"QX48DN.OVL", "QX48DN_CPS.ZCF", "QX48DN_MPT.ZCF"})
      temp.Write(std::string("data/") + name,
                 ReadWholeFile(std::string(QX_SOURCE_DATA_DIR) + "/" + name));
    input_ = temp.Write("in.zcf", ReadWholeFile(data_ + "/QX48DN_CPS.ZCF"));
  }

  // Every command, each with operands it would run with on a sound folder.
  std::vector<std::vector<std::string>> Commands() const {
    const std::string out = temp.File("out.zcf");
    // Nothing creates this path; a clone command has to fail on the folder before the missing
    // device matters.
    const std::string port = temp.File("no-port");
    return {
        {"check", input_},
        {"new", "mpt", "-o", out},
        {"get", input_, "CL_Set_Contrast"},
        {"set", input_, "-o", out, "CL_Set_Contrast=2"},
        {"act", input_, "-o", out, "CL_Set_Contrast", "space"},
        {"warnings", input_},
        {"sheet", input_, "GI_Page_Conv"},
        {"print", input_, "-o", temp.File("out.pdf")},
        {"diff", input_, input_},
        {"export", input_, "GI_Page_Conv", "-o", temp.File("out.csv")},
        {"import", input_, "GI_Page_Conv", temp.File("in.csv"), "-o", out},
        {"ports"},
        {"clone", "info", "--device", port},
        {"clone", "read", "--device", port, "-o", out},
        {"clone", "write", input_, "--device", port},
        {"radiosim", "--link", temp.File("radio")},
    };
  }

  std::string data_;
  std::string overlay_;
  std::string input_;
};

// Both functions take the folder's path when the test runs, because the table is built before any
// temporary folder exists.
struct BrokenFolder {
  const char* kind;
  std::function<void(const std::string& data)> break_it;
  // The last line the tool shows.
  std::function<std::string(const std::string& data)> message;
};

// googletest finds this by argument type and prints the kind instead of the object's raw bytes.
void PrintTo(const BrokenFolder& broken, std::ostream* out) { *out << broken.kind; }

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

// ASSERT returns from this function alone, so a caller carries on after a failure.
void Remove(const std::string& path) { ASSERT_EQ(std::remove(path.c_str()), 0) << path; }

// The text must be read before the file is opened, since mode "wb" empties it at once. Of 101
// bytes, 50 are kept.
void Truncate(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size() / 2, file);
  std::fclose(file);
}

std::string CannotOpen(const std::string& path) { return "Cannot open '" + path + "'."; }

const BrokenFolder kBrokenFolders[] = {
    {"OverlayMissing", [](const std::string& d) { Remove(d + "/QX48DN.OVL"); },
     [](const std::string& d) {
       return "Cannot read the overlay '" + d + "/QX48DN.OVL': No such file or directory.";
     }},
    {"OverlayIsAFolder",
     [](const std::string& d) {
       Remove(d + "/QX48DN.OVL");
       ASSERT_EQ(mkdir((d + "/QX48DN.OVL").c_str(), 0700), 0);
     },
     [](const std::string& d) {
       // On Linux a folder can be opened for reading and fails at the first read, hence a
       // different reason from the missing file's.
       return "Cannot read the overlay '" + d + "/QX48DN.OVL': Is a directory.";
     }},
    {"OverlayTruncated", [](const std::string& d) { Truncate(d + "/QX48DN.OVL"); },
     [](const std::string& d) {
       // Half the file has lost its closing section, and that is how the cut is noticed.
       return "The overlay '" + d +
              "/QX48DN.OVL' is incomplete: it ends before its last section '#End_Of_Ovl'.";
     }},
    {"CpsInitialFileMissing", [](const std::string& d) { Remove(d + "/QX48DN_CPS.ZCF"); },
     [](const std::string& d) { return CannotOpen(d + "/QX48DN_CPS.ZCF"); }},
    {"MptInitialFileMissing", [](const std::string& d) { Remove(d + "/QX48DN_MPT.ZCF"); },
     [](const std::string& d) { return CannotOpen(d + "/QX48DN_MPT.ZCF"); }},
    {"MptInitialFileTruncated", [](const std::string& d) { Truncate(d + "/QX48DN_MPT.ZCF"); },
     [](const std::string& d) { return CannotOpen(d + "/QX48DN_MPT.ZCF"); }},
};

class BrokenDataFolderTest : public DataFolderCheckTest,
                             public ::testing::WithParamInterface<BrokenFolder> {};

TEST_P(BrokenDataFolderTest, EveryCommandEndsWithAConfigurationError) {
  const BrokenFolder& broken = GetParam();
  broken.break_it(data_);
  const std::string message = broken.message(data_);
  for (const std::vector<std::string>& args : Commands()) {
    const std::string command = args[0] + (args[0] == "clone" ? " " + args[1] : "");
    // A radio simulator that starts would run until it is ended.
    const ToolResult r = RunCommandLineTool(data_, args, temp, "timeout 20 ");
    EXPECT_EQ(r.status, 78) << command << ": " << r.err;
    // Starting at size - 2 steps over the final newline. For "a\nb\n" the search starts at index 2
    // and finds the newline at 1, so the last line is "b\n"; a text of one line gives npos and is
    // taken from 0.
    const size_t last_line = r.err.rfind('\n', r.err.size() - 2);
    EXPECT_EQ(r.err.substr(last_line == std::string::npos ? 0 : last_line + 1), message + "\n")
        << command;
    EXPECT_TRUE(r.out.empty()) << command << ": " << r.out;
  }
  // Several commands share this output path, so one check after the loop covers them all.
  EXPECT_FALSE(FileExists(temp.File("out.zcf")));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenDataFolderTest, ::testing::ValuesIn(kBrokenFolders),
                         [](const ::testing::TestParamInfo<BrokenFolder>& info) {
                           // The kind becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.kind);
                         });

}  // namespace
