// The texts and the bar of the clone commands, and where their backups go.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/clone/CloneErrorText.h"
#include "app/clone/CloneProgressBar.h"
#include "app/clone/indCloneBackups.h"
#include "link/dst_CDrv_Result.h"
#include "platform/PseudoTerminal.h"
#include "platform/RecordingCanvas.h"
#include "platform/SerialDevice.h"
#include "support/CloneFiles.h"
#include "support/TestPlatform.h"

namespace {

// Each line of this overlay is a short marker, so an expected text shows which lines were picked
// and in what order.
class CloneErrorTextTest : public PlatformTest {
 protected:
  CloneErrorTextTest() {
    std::string head = "#GI_Mess_CloneErr_Head\n";
    for (int code = 0; code <= 16; ++code)
      head += code == 2 ? "Port COM%d fails.\n" : "Head " + std::to_string(code) + "\n";
    UseOverlay(head +
               "#GI_Mess_CloneErr_Check\nL0\nL1\nL2\nL3\nL4\nL5\n"
               "#GI_Mess_CloneErr_Port\nDevice %s fails.\nCOM%d is %s.\nMissing.\nBusy.\n"
               "Group %s, mode %s.\nUnusable: %s.\nLost %s.\nMode %s: only %s, not %s.\n"
               "#GI_Mess_CloneErr_Verify\nDiffers at %04X.\n#End_Of_Ovl\n");
  }
  static dst_CDrv_Result Result(CloneResult code) {
    dst_CDrv_Result r;
    r.Code = code;
    r.Device = "/dev/ttyUSB0";
    return r;
  }
};

// An expected text is the head, an empty line and the advice lines that fit the code: WriteEnd
// takes L0, L2 and L3. Newer has no advice, so its text ends after the empty line; Ok and Cancel
// give no text at all.
TEST_F(CloneErrorTextTest, EachCodeGetsItsHeadAndItsLinesOfAdvice) {
  const struct {
    CloneResult code;
    const char* text;
  } cases[] = {
      {CloneResult::Ok, ""},
      {CloneResult::Cancel, ""},
      {CloneResult::Timeout, "Head 5\n\nL0\nL1\nL2\nL3"},
      {CloneResult::WriteEnd, "Head 10\n\nL0\nL2\nL3"},
      {CloneResult::Model, "Head 11\n\nL0\nL1\nL2\nL3\nL4\nL5"},
      {CloneResult::MapRev, "Head 14\n\nL0\nL4\nL5"},
      {CloneResult::Newer, "Head 16\n\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CloneErrorText(Result(c.code), 3), c.text) << CloneResultName(c.code);
}

TEST_F(CloneErrorTextTest, APortThatCannotBeOpenedNamesItsDeviceAndTheReason) {
  // Port 3 gives the head with the COM number and a line that ties COM3 to its device. With port 0
  // there is no COM number, so the head names the device and that line drops out.
  dst_CDrv_Result r = Result(CloneResult::Port);
  r.PortFailure.kind = SerialDevice::Failure::PermissionDenied;
  r.PortFailure.group = "dialout";
  r.PortFailure.mode = "crw-rw----";
  EXPECT_EQ(CloneErrorText(r, 3),
            "Port COM3 fails.\n\nCOM3 is /dev/ttyUSB0.\nGroup dialout, mode "
            "crw-rw----.\n\nL0\nL1\nL2\nL3");
  r.PortFailure.kind = SerialDevice::Failure::Busy;
  EXPECT_EQ(CloneErrorText(r, 0), "Device /dev/ttyUSB0 fails.\n\nBusy.\n\nL0\nL1\nL2\nL3");
  r.PortFailure.kind = SerialDevice::Failure::NotUsable;
  r.PortFailure.reason = "Inappropriate ioctl for device";
  EXPECT_EQ(
      CloneErrorText(r, 0),
      "Device /dev/ttyUSB0 fails.\n\nUnusable: Inappropriate ioctl for device.\n\nL0\nL1\nL2\nL3");
}

// A refused device names its group only where the group may read and write
// it; otherwise the owner, who alone may open it.
TEST_F(CloneErrorTextTest, APermissionDeniedAdvisesJoiningTheGroupOnlyWhereThatHelps) {
  // Group access needs both the r and the w of the middle three letters: crw-r----- and crw--w----
  // have one of them and fall back to the owner. In crw----rw- the others may open the device, yet
  // members of the group may not, since the system checks only the first class that matches a
  // user.
  const struct {
    const char* mode;
    const char* owner;
    const char* group;
    const char* reason;
  } cases[] = {
      {"crw-rw----", "root", "dialout", "Group dialout, mode crw-rw----."},
      {"crw-rw-rw-", "root", "dialout", "Group dialout, mode crw-rw-rw-."},
      {"crw-------", "root", "dialout", "Mode crw-------: only root, not dialout."},
      {"crw-r-----", "tech", "uucp", "Mode crw-r-----: only tech, not uucp."},
      {"crw--w----", "root", "tty", "Mode crw--w----: only root, not tty."},
      {"crw----rw-", "root", "dialout", "Mode crw----rw-: only root, not dialout."},
  };
  for (const auto& c : cases) {
    dst_CDrv_Result r = Result(CloneResult::Port);
    r.PortFailure.kind = SerialDevice::Failure::PermissionDenied;
    r.PortFailure.mode = c.mode;
    r.PortFailure.owner = c.owner;
    r.PortFailure.group = c.group;
    EXPECT_EQ(CloneErrorText(r, 0),
              std::string("Device /dev/ttyUSB0 fails.\n\n") + c.reason + "\n\nL0\nL1\nL2\nL3")
        << c.mode;
  }
}

// The same on a real device: a pseudo-terminal of root's, opened by a user
// that is neither its owner nor in its group.
TEST_F(CloneErrorTextTest, ARealDeviceRefusedToAnotherUserNamesWhoMayOpenIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to open the device as another user";
  // In the first text the first root is the owner and the second the group, since the chown below
  // sets both to 0.
  const struct {
    mode_t mode;
    const char* reason;
  } cases[] = {
      {0600, "Mode crw-------: only root, not root."},
      {0660, "Group root, mode crw-rw----."},
  };
  for (const auto& c : cases) {
    PseudoTerminal line;
    ASSERT_TRUE(line.Open()) << line.Error();
    ASSERT_EQ(chown(line.DevicePath().c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(line.DevicePath().c_str(), c.mode), 0);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    // The change of user cannot be undone in a process, so a child makes it and the test itself
    // stays root. The child reports by exit code: 0 refused for lack of permission, 1 opened, 2
    // user not changed, 3 pipe not written, 4 another failure.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipe_ends[0]);
      const gid_t nobody = 65534;
      // The order matters: once setuid has given up root, the groups can no longer be changed.
      // Without setgroups the child could keep root's group among its supplementary ones and open
      // the device of mode 0660.
      if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(2);
      // The test's overlay is the test user's alone: the text is composed below.
      SerialDevice device;
      const bool opened = device.Open(line.DevicePath(), SerialDevice::LineSettings{});
      const SerialDevice::OpenFailure& f = device.LastFailure();
      const bool denied = f.kind == SerialDevice::Failure::PermissionDenied;
      const std::string fields = f.owner + "\n" + f.group + "\n" + f.mode;
      if (write(pipe_ends[1], fields.data(), fields.size()) != static_cast<ssize_t>(fields.size()))
        _exit(3);
      // _exit ends the child at once, without running the test program's exit handlers or flushing
      // its copied output buffers a second time.
      _exit(opened ? 1 : denied ? 0 : 4);
    }
    // The read loop below ends only when every write end is closed; with this one open it would
    // wait forever.
    close(pipe_ends[1]);
    std::string fields;
    char buffer[512];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
      fields.append(buffer, static_cast<size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user was not refused";
    dst_CDrv_Result r = Result(CloneResult::Port);
    r.PortFailure.kind = SerialDevice::Failure::PermissionDenied;
    // The child sent owner, group and mode with a newline between them. For
    // "root\nroot\ncrw-rw----" first is 4 and second 9, so the group is the 4 characters from 5
    // and the mode starts at 10. With no newline at all, first + 1 wraps to 0 and second is npos
    // as well, which the assertion catches.
    const size_t first = fields.find('\n'), second = fields.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos) << fields;
    r.PortFailure.owner = fields.substr(0, first);
    r.PortFailure.group = fields.substr(first + 1, second - first - 1);
    r.PortFailure.mode = fields.substr(second + 1);
    const std::string text = CloneErrorText(r, 0);
    EXPECT_EQ(text.rfind(std::string("Device /dev/ttyUSB0 fails.\n\n") + c.reason, 0), 0u) << text;
  }
}

TEST_F(CloneErrorTextTest, APortLostDuringTheTransferNamesItsDevice) {
  const dst_CDrv_Result r = Result(CloneResult::PortLost);
  EXPECT_EQ(CloneErrorText(r, 3),
            "Head 3\n\nCOM3 is /dev/ttyUSB0.\nLost /dev/ttyUSB0.\n\nL0\nL2\nL3");
  EXPECT_EQ(CloneErrorText(r, 0), "Head 3\n\nLost /dev/ttyUSB0.\n\nL0\nL2\nL3");
}

TEST_F(CloneErrorTextTest, AFailedVerificationNamesTheFirstDifferingAddress) {
  dst_CDrv_Result r = Result(CloneResult::Verify);
  // The address is padded to four hexadecimal digits, 0x1A2 becoming 01A2, and its line replaces
  // the numbered head.
  r.FirstDifference = 0x1A2;
  EXPECT_EQ(CloneErrorText(r, 1), "Differs at 01A2.\n\nL0\nL2\nL3");
}

TEST(CloneProgressBarTest, SegmentsFillInProportionToTheFrames) {
  // 248 of 504 frames is 16.2 parts of 33, which gives 16. A finished transfer gives 33, one more
  // than the 32 segments that are painted, and zero expected frames give 0 instead of a division
  // by zero.
  EXPECT_EQ(CloneProgressBar::FilledSegments(248, 504), 16);
  EXPECT_EQ(CloneProgressBar::FilledSegments(0, 504), 0);
  EXPECT_EQ(CloneProgressBar::FilledSegments(504, 504), 33);
  EXPECT_EQ(CloneProgressBar::FilledSegments(600, 512), 33);  // more than expected: full
  EXPECT_EQ(CloneProgressBar::FilledSegments(0, 0), 0);
}

TEST(CloneProgressBarTest, ThirtyTwoSegmentsOfSevenPixelsAndAGap) {
  RecordingCanvas canvas;
  CloneProgressBar::Paint(canvas, {0, 0, 256, 16}, 2);
  const std::vector<std::string>& calls = canvas.Calls();
  // Each segment makes four calls: a brush and a fill of 7 pixels, then a brush and a fill of 1
  // pixel for the gap. Segment n therefore starts at call 4n and pixel 8n, so calls[8] opens the
  // third segment, at 16.
  ASSERT_EQ(calls.size(), 32u * 4);
  EXPECT_EQ(calls[0], "Brush 8000000D");
  EXPECT_EQ(calls[1], "Fill 0,0,7,16");
  EXPECT_EQ(calls[2], "Brush 80000005");
  EXPECT_EQ(calls[3], "Fill 7,0,8,16");
  EXPECT_EQ(calls[5], "Fill 8,0,15,16");
  EXPECT_EQ(calls[8], "Brush 80000005");  // the third segment is not filled
  EXPECT_EQ(calls[9], "Fill 16,0,23,16");
  EXPECT_EQ(calls.back(), "Fill 255,0,256,16");
}

class CloneBackupsTest : public PlatformTest {
 protected:
  CloneBackupsTest() { UseOverlay("#GI_Mess_FileErr_Headline\nFile error\n#End_Of_Ovl\n"); }
};

TEST_F(CloneBackupsTest, NamesTellDateTimeRadioAndDirectionAndKeepOnlyLettersAndDigits) {
  std::tm when{};
  when.tm_year = 2024 - 1900;
  when.tm_mon = 4;
  when.tm_mday = 7;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 3;
  EXPECT_EQ(indCloneBackups::FileName(when, "0A1FFFFF", false),
            "2024-05-07_090503_0A1FFFFF_read.zcf");
  // Every character but a letter or digit becomes an underscore, here the six of ../../ and the
  // space, so the name cannot lead out of the folder.
  EXPECT_EQ(indCloneBackups::FileName(when, "../../x y", true),
            "2024-05-07_090503_______x_y_write.zcf");
  EXPECT_EQ(indCloneBackups::FileName(when, std::string(8, '\0'), true),
            "2024-05-07_090503_unknown_write.zcf");
}

TEST_F(CloneBackupsTest, TheNewest200StayAndOtherFilesAreLeftAlone) {
  const std::string folder = temp.File("backups");
  std::filesystem::create_directories(folder);
  // 205 old files and the new backup make 206, so the six oldest, 000000 to 000005, have to go;
  // 000006 is the oldest that stays.
  for (int i = 0; i < 205; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "2020-01-01_%06d_0A100001_read.zcf", i);
    temp.Write("backups/" + std::string(name), "old");
  }
  temp.Write("backups/notes.txt", "mine");
  indCloneBackups backups(folder);
  cmcEeprom image;
  image.SetSize(cmcEeprom::kImageSize);
  image.Fill(0x5A);
  const std::string path = backups.Save(image, 0x2457, "0A100001", true);
  ASSERT_FALSE(path.empty());
  cmcEeprom saved;
  ReadCloneFile(path, saved);
  EXPECT_TRUE(saved.Equals(image));
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names.size(), 201u);  // 200 backups and the notes
  EXPECT_FALSE(std::filesystem::exists(folder + "/2020-01-01_000005_0A100001_read.zcf"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/2020-01-01_000006_0A100001_read.zcf"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/notes.txt"));
  EXPECT_NE(backups.Save(image, 0x2457, "0A100001", true),
            path);  // the same second: a name of its own
}

// The name ends in DeathTest so that GoogleTest runs these tests before the others.
class CloneBackupsDeathTest : public CloneBackupsTest {
 protected:
  CloneBackupsDeathTest() {
    UseOverlay(
        "#GI_Sys_AppTitle\nQX-48DN\n#GI_Mess_BackupErr_Write\nNot written.\n"
        "#GI_Mess_FileErr_FileAccess\nCannot write %s: %s.\n#End_Of_Ovl\n");
  }
  // A write's backup with the file size limited to far less than a clone
  // file; the exit code tells whether the backup said it failed.
  [[noreturn]] static void BackupBeyondTheSizeLimit(indCloneBackups& backups) {
    // An ordinary process cannot raise its hard limit again, so this runs only in the child
    // process of EXPECT_EXIT.
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 1000;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG, the "File too large" of the expected message.
    std::signal(SIGXFSZ, SIG_IGN);
    cmcEeprom image;
    image.SetSize(cmcEeprom::kImageSize);
    std::exit(backups.Save(image, 0x2457, "0A100001", true).empty() ? 0 : 1);
  }
};

TEST_F(CloneBackupsDeathTest, ABackupOnAFullDiskSaysSoAndKeepsTheOlderOnes) {
  const std::string old = temp.Write("2020-01-01_000000_0A100001_read.zcf", "old");
  indCloneBackups backups(temp.Path());
  EXPECT_EXIT(BackupBeyondTheSizeLimit(backups), ::testing::ExitedWithCode(0),
              "^Not written.\n\nCannot write [^\n]*_0A100001_write.zcf: File too large.\n$");
  // The child worked on the same folder, so anything it left would show here. The set must hold
  // the overlay and the older backup alone: no partial file remains, and nothing was deleted to
  // make room.
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(temp.Path()))
    names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"QX48DN.OVL", "2020-01-01_000000_0A100001_read.zcf"}));
  EXPECT_EQ(ReadWholeFile(old), "old");
}

}  // namespace
