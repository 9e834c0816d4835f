/*
 * Checks how clone files are read into an EEPROM image and saved from one, on real files in a
 * temporary folder. The fixture holds the image that each file object works on; one helper passes
 * a text through a file into that image, another saves the image and hands back the result with
 * the system's error. Reading is tested for its result codes and for leaving the image alone on
 * failure, saving for what it does to the target, its owner and mode, and the temporary files
 * beside it. Tests that change limits or user ids do so in child processes, and those that change
 * owners need root.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "image/cmcZcfFile.h"
#include "support/FaultTargets.h"
#include "support/TestPlatform.h"

namespace {

// Data lines of 16 bytes for the addresses first to last (multiples of 16).
std::string DataLines(const cmcEeprom& image, int32_t first, int32_t last, bool lower = false) {
  std::string out;
  char text[8];
  // The end is inclusive and need not be a multiple of 16: with last 0x1FFF the last line starts
  // at 0x1FF0, which makes 512 lines.
  for (int32_t a = first; a <= last; a += 16) {
    // The fixed 10 is the byte count in hexadecimal, 16, so a line has 4 + 2 + 32 = 38 characters
    // before its line end.
    std::snprintf(text, sizeof text, lower ? "%04x10" : "%04X10", a);
    out += text;
    for (int32_t i = 0; i < 16; ++i) {
      std::snprintf(text, sizeof text, lower ? "%02x" : "%02X", image.GetByte(a + i));
      out += text;
    }
    out += "\r\n";
  }
  return out;
}

// A header, an empty comment and the revision 5 that the fixture's test accepts, so data lines can
// follow directly.
const std::string kHead = "24570000\r\n#Comment=\r\n#MapRev=5\r\n";

class ZcfFileTest : public PlatformTest {
 protected:
  // Since 7 is odd, a * 7 + 3 runs through all 256 byte values before it repeats, so a line stored
  // at a nearby wrong address shows up; address 0x20, for example, holds 0xE3. The image starts as
  // 0xEE throughout, with a copy in before, to tell whether a read changed it.
  ZcfFileTest() {
    pattern.SetSize(cmcEeprom::kImageSize);
    for (int32_t a = 0; a < pattern.Size(); ++a)
      pattern.SetByte(a, static_cast<uint8_t>(a * 7 + 3));
    image.SetSize(cmcEeprom::kImageSize);
    image.Fill(0xEE);
    before.Assign(image);
  }

  // Sets the file up as the main controller does.
  void SetUpFile(cmcZcfFile& file) {
    file.SetImage(image);
    file.SetModelCode(0x2457);
    file.SetModelWord(0);
    file.SetBytesPerLine(16);
    // Records every revision it is asked about, so that tests can check how often and with what
    // value the reader calls it.
    file.SetMapRevisionTest([this](int32_t revision) {
      tested.push_back(revision);
      return revision == 5;
    });
  }

  // Each call uses a new file object, so no state carries over from an earlier read; what does
  // carry over is the image, which only a successful read replaces.
  int32_t ReadText(const std::string& text) {
    cmcZcfFile file;
    SetUpFile(file);
    return file.Read(temp.Write("in.zcf", text));
  }

  // The writer's result; with system_error, also the system's reason behind it.
  int32_t WriteImage(const std::string& path, int* system_error = nullptr) {
    cmcZcfFile file;
    SetUpFile(file);
    file.SetMapRevision(5);
    file.SetComment("RADIO 1SITE A");
    // The end of a range belongs to it, so this one range covers all 8192 bytes.
    const int32_t result = file.Write(path, {{0x0000, 0x1FFF}});
    if (system_error) *system_error = file.SystemError();
    return result;
  }

  // Names with a leading dot are listed too, so a temporary file left behind by a save shows up in
  // a comparison.
  std::set<std::string> FolderEntries(const std::string& folder) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    return names;
  }

  cmcEeprom pattern, image, before;
  std::vector<int32_t> tested;
};

TEST_F(ZcfFileTest, ResultCodesOfMalformedFiles) {
  const std::string full = DataLines(pattern, 0, 0x1FFF);
  // Everything but the line for address 0, so that a case can supply a faulty one in its place.
  const std::string rest = DataLines(pattern, 0x10, 0x1FFF);
  struct Case {
    const char* what;
    std::string text;
    int32_t result;
  };
  // Several rows fix the order of the checks. 2457000A is a format error but 2458000A a wrong
  // model, so the model digits are compared before the later ones are checked. The revision value
  // starts after the eight characters of #MapRev=; in #xMapRev=5 the ninth character is the equals
  // sign, so 5 is not found. The line at 0x1FF8 with 16 bytes would end at 0x2008, beyond the
  // image size of 0x2000, and fails although all addresses were already covered.
  const Case cases[] = {
      {"empty file", "", FE_Format},
      {"header only", "24570000\r\n", FE_Coverage},
      {"header without line end", "24570000", FE_Format},
      {"header too long", "245700000\r\n" + full, FE_Format},
      {"other model", "24580000\r\n#MapRev=5\r\n" + full, FE_Model},
      {"other model word", "24570001\r\n#MapRev=5\r\n" + full, FE_Extra},
      {"hexadecimal letter in the header", "2457000A\r\n#MapRev=5\r\n" + full, FE_Format},
      {"model differs before the letter", "2458000A\r\n#MapRev=5\r\n" + full, FE_Model},
      {"data before the revision", "24570000\r\n" + full + "#MapRev=5\r\n", FE_MapRev},
      {"refused revision", "24570000\r\n#MapRev=4\r\n" + full, FE_MapRev},
      {"revision read from the ninth character", "24570000\r\n#xMapRev=5\r\n" + full, FE_MapRev},
      {"count 0", kHead + "00001000\r\n" + full, FE_Format},
      {"31 byte digits", kHead + "0000100102030405060708090A0B0C0D0E0F1\r\n" + rest, FE_Format},
      {"line past the image", kHead + full + "1FF810" + std::string(32, '1') + "\r\n", FE_Format},
      {"blank line", kHead + "\r\n" + full, FE_Format},
      {"blank in a data line", kHead + "000001 1\r\n" + full, FE_Format},
      {"line longer than the buffer", kHead + std::string(800, '0') + "\r\n" + full, FE_Format},
      {"gap at the end", kHead + DataLines(pattern, 0, 0x1FEF), FE_Coverage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tested.clear();
    EXPECT_EQ(ReadText(c.text), c.result);
    EXPECT_TRUE(image.Equals(before)) << "a failed read keeps the image";
  }
}

// A line reaches the reader in pieces of one character less than the line
// buffer; CR LF counts as one character and a CR without LF stays in the line.
TEST_F(ZcfFileTest, LinesArriveThroughTheLineBuffer) {
  const std::string full = DataLines(pattern, 0, 0x1FFF);
  const std::string first = full.substr(0, full.find('\r'));
  // Skips the CR LF after the first line as well.
  const std::string rest = full.substr(first.size() + 2);
  const size_t piece = cmcZcfFile::kLineBuffer - 1;
  // With its # this comment is exactly one piece long, so whatever follows it reaches the reader
  // as a line of its own.
  const std::string comment = "#" + std::string(piece - 1, 'x');
  struct Case {
    const char* what;
    std::string text;
    int32_t result;
  };
  // In the first row the line for address 0 comes only after the comment, so full coverage proves
  // that it was read as data and not as the comment's tail. In the third row the comment is one
  // character shorter, and the CR LF still fits into the same piece, so no blank line arises.
  const Case cases[] = {
      {"a data line after a full piece of comment", kHead + comment + first + "\r\n" + rest,
       FE_None},
      {"CR LF after a full piece is a blank line", kHead + comment + "\r\n" + full, FE_Format},
      {"CR LF as the last character of a piece",
       kHead + comment.substr(0, piece - 1) + "\r\n" + full, FE_None},
      {"a CR without LF in a data line", kHead + first + "\r" + rest, FE_Format},
      {"a CR ending the file", kHead + full.substr(0, full.size() - 1), FE_Format},
      {"no line end after the last line", kHead + full.substr(0, full.size() - 2), FE_None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadText(c.text), c.result);
  }
}

TEST_F(ZcfFileTest, RevisionTestRunsOnceBeforeTheFirstDataLine) {
  // Without a data line the reader never asks about the revision, and the missing data is what it
  // reports.
  EXPECT_EQ(ReadText("24570000\n"), FE_Coverage);
  EXPECT_TRUE(tested.empty());
  // Blanks before the number are skipped, and the 7 that follows the first data lines is not
  // tested any more.
  EXPECT_EQ(ReadText("24570000\r\n#Comment=x\r\n#MapRev=  5\r\n" + DataLines(pattern, 0, 0xFFF) +
                     "#MapRev=7\r\n" + DataLines(pattern, 0x1000, 0x1FFF)),
            FE_None);
  EXPECT_EQ(tested, std::vector<int32_t>{5});

  tested.clear();
  // When data begins with no revision line before it, the test is asked about -1.
  EXPECT_EQ(ReadText("24570000\r\n" + DataLines(pattern, 0, 0x1FFF)), FE_MapRev);
  EXPECT_EQ(tested, std::vector<int32_t>{-1});
}

TEST_F(ZcfFileTest, WithoutRevisionTestEveryFileWithDataIsRefused) {
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(0x2457);
  // The same text is accepted in other tests, so the refusal comes from the absence of a revision
  // test.
  EXPECT_EQ(file.Read(temp.Write("in.zcf", kHead + DataLines(pattern, 0, 0x1FFF))), FE_MapRev);
}

TEST_F(ZcfFileTest, AcceptsLowerCaseBareLineFeedsAndRepeatedAddresses) {
  std::string lines = DataLines(pattern, 0, 0x1FFF, true);
  for (size_t at; (at = lines.find('\r')) != std::string::npos;) lines.erase(at, 1);
  lines.pop_back();  // the last line may lack its line end
  // The extra line puts 01 FF at 0x0020, and the full set after it writes that address again. A
  // later line wins, so the image still equals the pattern.
  EXPECT_EQ(ReadText("24570000\n#MapRev=5\n00200201FF\n" + lines), FE_None);
  EXPECT_TRUE(image.Equals(pattern));

  // Now the short line comes last, so its two bytes replace those of the pattern.
  EXPECT_EQ(ReadText(kHead + DataLines(pattern, 0, 0x1FFF) + "00200201FF\r\n"), FE_None);
  EXPECT_EQ(image.GetByte(0x20), 0x01);
  EXPECT_EQ(image.GetByte(0x21), 0xFF);
}

TEST_F(ZcfFileTest, RoundTripIsByteIdentical) {
  image.Assign(pattern);
  const std::string path = temp.File("saved.zcf");
  ASSERT_EQ(WriteImage(path), FE_None);
  const std::string saved = ReadWholeFile(path);

  const std::string head = "24570000\r\n#Comment=RADIO 1SITE A\r\n#MapRev=5\r\n";
  EXPECT_EQ(saved.substr(0, head.size()), head);
  std::istringstream lines(saved.substr(head.size()));
  std::string line;
  int32_t count = 0;
  // getline splits at the LF only, which leaves the CR at the end of each line to be counted.
  while (std::getline(lines, line)) {
    ASSERT_EQ(line.size(), 39u) << "38 characters and the CR";
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%04X10", count * 16);
    EXPECT_EQ(line.substr(0, 6), prefix);
    ++count;
  }
  EXPECT_EQ(count, 512);
  // The search starts behind the head, because the words in the comment and revision lines contain
  // such lower-case letters.
  EXPECT_EQ(saved.find_first_of("abcdef", head.size()), std::string::npos);

  // Clearing the image first means that its contents after the read can only come from the file.
  image.Fill(0);
  EXPECT_EQ(ReadText(saved), FE_None);
  EXPECT_TRUE(image.Equals(pattern));
  const std::string again = temp.File("again.zcf");
  ASSERT_EQ(WriteImage(again), FE_None);
  EXPECT_EQ(ReadWholeFile(again), saved);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ZcfFileTest, RangesSplitOnLineBoundariesUntilTheEndMarker) {
  image.Assign(pattern);
  cmcZcfFile file;
  SetUpFile(file);
  file.SetBytesPerLine(8);
  const std::string path = temp.File("ranges.zcf");
  // With 8 bytes per line, 0x0005 to 0x0011 is cut at multiples of 8 into 5 to 7, 8 to 15 and 16
  // to 17. A range whose end lies below its start, here 9 to 8, ends the list, so 0 to 3 is not
  // written.
  ASSERT_EQ(file.Write(path, {{0x0005, 0x0011}, {0x1FFF, 0x1FFF}, {9, 8}, {0, 3}}), FE_None);
  auto hex = [&](int32_t a, int32_t n) {
    std::string s;
    char t[4];
    for (int32_t i = 0; i < n; ++i) {
      std::snprintf(t, sizeof t, "%02X", pattern.GetByte(a + i));
      s += t;
    }
    return s;
  };
  EXPECT_EQ(ReadWholeFile(path),
            "24570000\r\n#Comment=\r\n#MapRev=-1\r\n"
            "000503" +
                hex(5, 3) +
                "\r\n"
                "000808" +
                hex(8, 8) +
                "\r\n"
                "001002" +
                hex(16, 2) +
                "\r\n"
                "1FFF01" +
                hex(0x1FFF, 1) + "\r\n");
  // 0x2000 is the first address beyond the image; the range yields no data line, yet the save
  // succeeds with its three head lines. The revision reads -1 because none was set on this file.
  ASSERT_EQ(file.Write(path, {{0, 0x2000}}), FE_None);
  EXPECT_EQ(ReadWholeFile(path), "24570000\r\n#Comment=\r\n#MapRev=-1\r\n");
}

// The application's file handling reports what the reader and writer return.
TEST_F(ZcfFileTest, ReadAndWriteReturnTheirFailureAndShowNothing) {
  EXPECT_EQ(ReadText("24580000\r\n"), FE_Model);
  cmcZcfFile file;
  file.SetImage(image);
  EXPECT_EQ(file.Read(temp.File("missing.zcf")), FE_FileOpen);
  EXPECT_EQ(file.Read(temp.Path()), FE_FileOpen);
  EXPECT_EQ(file.Write(temp.File("no/folder.zcf"), {{0, 0x1FFF}}), FE_FileOpen);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ZcfFileTest, AFolderAsTargetCannotBeOpenedAndLeavesNoTemporaryFile) {
  const std::string target = temp.File("clone.zcf");
  std::filesystem::create_directory(target);
  // The folder is not empty, so its contents show whether the save touched them.
  temp.Write("clone.zcf/inside", "old");
  EXPECT_EQ(WriteImage(target), FE_FileOpen);
  EXPECT_EQ(ReadWholeFile(target + "/inside"), "old");
  EXPECT_EQ(FolderEntries(temp.Path()), (std::set<std::string>{"clone.zcf"}));
}

TEST_F(ZcfFileTest, SaveKeepsTheModeOfTheFileItReplaces) {
  // A fixed mask makes the expected 0644 of a new file independent of the environment the tests
  // start in.
  const mode_t old_mask = umask(022);
  const std::string fresh = temp.File("new.zcf");
  ASSERT_EQ(WriteImage(fresh), FE_None);
  EXPECT_EQ(std::filesystem::status(fresh).permissions(), std::filesystem::perms(0644));

  const std::string kept = temp.Write("kept.zcf", "old");
  chmod(kept.c_str(), 0600);
  // The replaced file stays at 0600 and does not get the 0644 that a new one would have.
  ASSERT_EQ(WriteImage(kept), FE_None);
  EXPECT_EQ(std::filesystem::status(kept).permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(ReadWholeFile(kept), ReadWholeFile(fresh));
  umask(old_mask);
  EXPECT_EQ(FolderEntries(temp.Path()), (std::set<std::string>{"new.zcf", "kept.zcf"}));
}

TEST_F(ZcfFileTest, SaveThroughALinkReplacesTheFileItPointsAt) {
  const std::string real = temp.Write("real.zcf", "old");
  const std::string link = temp.File("link.zcf");
  std::filesystem::create_symlink(real, link);
  ASSERT_EQ(WriteImage(link), FE_None);
  // Renaming over the link itself would have turned it into a regular file and left the real one
  // with its old content.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadWholeFile(real).substr(0, 10), "24570000\r\n");
}

// Failed reads and writes keep the system's reason for their message.
TEST_F(ZcfFileTest, FailuresKeepTheSystemsReason) {
  cmcZcfFile file;
  SetUpFile(file);
  EXPECT_EQ(file.Read(temp.File("missing.zcf")), FE_FileOpen);
  EXPECT_EQ(file.SystemError(), ENOENT);
  EXPECT_EQ(file.Read(temp.Path()), FE_FileOpen);
  EXPECT_EQ(file.SystemError(), EISDIR);
  // The file opens and is refused for its content, so there is no system error; the EISDIR of the
  // read before must not linger in the same object.
  EXPECT_EQ(file.Read(temp.Write("model.zcf", "24580000\r\n")), FE_Model);
  EXPECT_EQ(file.SystemError(), 0);
  int error = 0;
  EXPECT_EQ(WriteImage(temp.File("no/folder.zcf"), &error), FE_FileOpen);
  EXPECT_EQ(error, ENOENT);
  std::filesystem::create_directory(temp.File("folder.zcf"));
  EXPECT_EQ(WriteImage(temp.File("folder.zcf"), &error), FE_FileOpen);
  EXPECT_EQ(error, EISDIR);
  ASSERT_EQ(WriteImage(temp.File("fine.zcf"), &error), FE_None);
  EXPECT_EQ(error, 0);
}

// sysfs takes no new file from anybody, root included; a device is never a
// clone file, and renaming over it would take it away.
TEST_F(ZcfFileTest, AFolderThatRefusesEveryoneAndADeviceAreLeftAlone) {
  // The reason depends on how sysfs is mounted, a read-only mount giving another error than a
  // writable one, so a trial open finds out what to expect here.
  const int refused =
      open("/sys/qx48dn-probe.zcf", O_WRONLY | O_CREAT | O_EXCL, 0644) < 0 ? errno : 0;
  ASSERT_NE(refused, 0) << "sysfs took a file";
  int error = 0;
  EXPECT_EQ(WriteImage("/sys/radio.zcf", &error), FE_FileOpen);
  EXPECT_EQ(error, refused);
  const std::string device = temp.File("device.zcf");
  ASSERT_TRUE(MakeCharDevice(device));
  EXPECT_EQ(WriteImage(device, &error), FE_FileOpen);
  EXPECT_EQ(error, ENOTSUP);
  EXPECT_TRUE(IsKind(device, S_IFCHR));
}

class ZcfFileDeathTest : public ZcfFileTest {
 protected:
  // Saves with the file size limited to far less than a whole image; the
  // system's reason goes to standard error.
  [[noreturn]] void SaveBeyondTheSizeLimit(const std::string& path) {
    // A process cannot simply take such a limit back, so this must run in a child. A whole image
    // needs 512 lines of 40 bytes, 20480 in all, and the writer meets the limit of 1000 well
    // before its end.
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
    // By default this signal would kill the process; when it is ignored, the write fails with
    // EFBIG and the writer can return its result.
    std::signal(SIGXFSZ, SIG_IGN);
    int error = 0;
    const int32_t result = WriteImage(path, &error);
    std::fprintf(stderr, "%s\n", std::strerror(error));
    std::exit(result);
  }
};

TEST_F(ZcfFileDeathTest, FailedWriteKeepsThePreviousFile) {
  const std::string target = temp.Write("clone.zcf", "previous content");
  EXPECT_EXIT(SaveBeyondTheSizeLimit(target), ::testing::ExitedWithCode(FE_FileAccess), "");
  // The child worked in the same folder, so the parent sees what the failed save left there.
  EXPECT_EQ(ReadWholeFile(target), "previous content");
  EXPECT_EQ(FolderEntries(temp.Path()), (std::set<std::string>{"clone.zcf"}));
}

TEST_F(ZcfFileDeathTest, AFullDiskIsReportedWithTheSystemsReason) {
  EXPECT_EXIT(SaveBeyondTheSizeLimit(temp.File("new.zcf")),
              ::testing::ExitedWithCode(FE_FileAccess), "^File too large\n$");
  EXPECT_TRUE(FolderEntries(temp.Path()).empty());
}

// A clone file to open that is not a regular file is refused at once: a pipe
// without a writer would otherwise keep the reader waiting for ever.
TEST_F(ZcfFileDeathTest, APipeOrADeviceToOpenIsRefusedWithoutWaiting) {
  ASSERT_TRUE(MakeFifo(temp.File("pipe.zcf")));
  ASSERT_TRUE(MakeCharDevice(temp.File("device.zcf")));
  for (const char* name : {"pipe.zcf", "device.zcf"}) {
    SCOPED_TRACE(name);
    const std::string path = temp.File(name);
    // The alarm guards the test run: if opening the pipe waited for a writer, the signal would end
    // the child after five seconds, and the check for a normal exit would fail instead of hanging.
    EXPECT_EXIT(
        {
          alarm(5);
          cmcZcfFile file;
          SetUpFile(file);
          const int32_t result = file.Read(path);
          std::fprintf(stderr, "%s\n", std::strerror(file.SystemError()));
          std::exit(result);
        },
        ::testing::ExitedWithCode(FE_FileOpen), "^Operation not supported\n$");
  }
  EXPECT_TRUE(IsKind(temp.File("pipe.zcf"), S_IFIFO));
  EXPECT_TRUE(IsKind(temp.File("device.zcf"), S_IFCHR));
}

constexpr uid_t kOtherUser = 4321;
constexpr gid_t kOtherGroup = 4322;
constexpr uid_t kUnprivileged = 65534;

// One case of a save over an existing file: who owns it, its mode, and what the save must return.
// An error of 0 stands for success and is printed as fine.
struct OwnedTarget {
  const char* name;
  uid_t owner;
  mode_t mode;
  int32_t result;  // of a save by an unprivileged user
  int error;
};

// Saves by a user who is not root, in a folder everybody may write: the file
// itself must open for writing, and its owner is never changed.
class ZcfFileOwnerTest : public ZcfFileTest, public ::testing::WithParamInterface<OwnedTarget> {
 protected:
  [[noreturn]] void SaveAsUnprivilegedUser(const std::string& path) {
    // The group ids go first, since without root the process could no longer change them. Real,
    // effective and saved ids are all set, so there is no way back to root, and this may only run
    // in a child process.
    if (setresgid(kUnprivileged, kUnprivileged, kUnprivileged) != 0 ||
        setresuid(kUnprivileged, kUnprivileged, kUnprivileged) != 0)
      std::exit(99);
    int error = 0;
    const int32_t result = WriteImage(path, &error);
    std::fprintf(stderr, "%s\n", error ? std::strerror(error) : "fine");
    std::exit(result);
  }
};

TEST_P(ZcfFileOwnerTest, AnUnprivilegedSaveReplacesOnlyWhatItMayWrite) {
  const OwnedTarget& c = GetParam();
  // The sticky bit lets everybody create files here, but only root, the folder's owner or a file's
  // owner may rename over that file. That is why a foreign file of mode 0666 can be opened for
  // writing and its replacement still fails with EPERM.
  ASSERT_EQ(chmod(temp.Path().c_str(), 01777), 0);
  const std::string target = temp.Write(c.name, "previous");
  ASSERT_EQ(chown(target.c_str(), c.owner, c.owner == kUnprivileged ? kUnprivileged : kOtherGroup),
            0);
  ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
  const std::string reason = c.error ? std::strerror(c.error) : "fine";
  EXPECT_EXIT(SaveAsUnprivilegedUser(target), ::testing::ExitedWithCode(c.result),
              "^" + reason + "\n$");
  struct stat after;
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, c.owner);
  // The mask drops the file type bits, which stat returns in the same field.
  EXPECT_EQ(after.st_mode & 07777, c.mode);
  // The old content must be there exactly when the save failed.
  EXPECT_EQ(ReadWholeFile(target) == "previous", c.result != FE_None);
  EXPECT_EQ(FolderEntries(temp.Path()), (std::set<std::string>{c.name}));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ZcfFileOwnerTest,
    ::testing::Values(OwnedTarget{"own.zcf", kUnprivileged, 0644, FE_None, 0},
                      OwnedTarget{"own-protected.zcf", kUnprivileged, 0444, FE_FileOpen, EACCES},
                      OwnedTarget{"others.zcf", kOtherUser, 0644, FE_FileOpen, EACCES},
                      OwnedTarget{"others-open.zcf", kOtherUser, 0666, FE_FileOpen, EPERM}),
    [](const ::testing::TestParamInfo<OwnedTarget>& info) {
      // Test names may hold only letters, digits and underscores, so own-protected.zcf becomes
      // own_protected_zcf.
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Root may open any file for writing, a protected one too: its save replaces
// it and keeps the mode, the owner and the group of the file it replaces.
TEST_F(ZcfFileTest, ARootSaveKeepsTheOwnerGroupAndModeOfTheFileItReplaces) {
  ASSERT_EQ(geteuid(), 0u) << "the tests run as root";
  const std::string target = temp.Write("others.zcf", "previous");
  ASSERT_EQ(chown(target.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  ASSERT_EQ(WriteImage(target), FE_None);
  struct stat after;
  ASSERT_EQ(stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kOtherUser);
  EXPECT_EQ(after.st_gid, kOtherGroup);
  EXPECT_EQ(after.st_mode & 07777, 0444u);
  EXPECT_EQ(ReadWholeFile(target).substr(0, 10), "24570000\r\n");
}

// Every name the file system takes can be saved; the temporary name beside
// it is shortened for a long one.
TEST_F(ZcfFileTest, NamesUpToTheFileSystemsLimitAreSaved) {
  for (const size_t length : {228u, 229u, 243u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".zcf";
    int error = 0;
    EXPECT_EQ(WriteImage(temp.File(name), &error), FE_None) << std::strerror(error);
    // The first save creates the file and this one replaces it, so both ways are tried at each
    // length.
    EXPECT_EQ(WriteImage(temp.File(name), &error), FE_None) << std::strerror(error);
  }
  // A long name of characters of two bytes each.
  std::string name = std::string(200, 'w');
  // 200 + 25 * 2 + 4 makes 254 bytes, near the limit of 255, so a shortened name has to deal with
  // the two-byte characters at its end.
  for (int i = 0; i < 25; ++i) name += "\xC3\xA9";
  name += ".zcf";
  EXPECT_EQ(WriteImage(temp.File(name)), FE_None);
  // Five lengths and this name make six files, so no temporary file is left either.
  EXPECT_EQ(FolderEntries(temp.Path()).size(), 6u);
}

// Returns the id of a child that has already ended. Waiting for it matters: until then it would
// remain as a zombie, and its id would still count as an existing process.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A save that was ended leaves its temporary file; the next save of the same
// target removes those of processes that no longer run, and nothing else.
TEST_F(ZcfFileTest, ASaveRemovesTheTemporaryFilesOfEndedSavesOfItsTarget) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string stale = ".clone.zcf.tmp-" + ended + "-3";
  const std::string running = ".clone.zcf.tmp-1-0";  // init runs
  const std::string other_target = ".other.zcf.tmp-" + ended + "-1";
  const std::string not_ours = ".clone.zcf.tmp-" + ended + "-x";
  // A link that matches the naming scheme of an ended save is no temporary file of a save, so both
  // it and the file behind it must stay.
  const std::string link = ".clone.zcf.tmp-" + ended + "-4";
  for (const std::string& name : {stale, running, other_target, not_ours}) temp.Write(name, "part");
  const std::string victim = temp.Write("victim.txt", "kept");
  std::filesystem::create_symlink(victim, temp.File(link));
  ASSERT_EQ(WriteImage(temp.File("clone.zcf")), FE_None);
  EXPECT_EQ(FolderEntries(temp.Path()), (std::set<std::string>{"clone.zcf", running, other_target,
                                                               not_ours, link, "victim.txt"}));
  EXPECT_EQ(ReadWholeFile(victim), "kept");
}

}  // namespace
