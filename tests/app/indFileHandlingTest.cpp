/*
 * Drives New, Open, Save, Save As and the model change through indFileHandling and indMain, with
 * the user's part played by doubles that take queued answers and record what was asked. The base
 * fixture writes two initial files to a temporary directory and starts from an unmodified,
 * untitled image. Each test prepares state, calls a command and compares its result, the recorded
 * boxes and dialogs, and the state left in main. Answers must be queued before the call, because
 * the questions are answered inside it. The later fixtures cover saves that the system refuses,
 * where the previous file and the edited image have to survive.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/ReportFileError.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "doubles/ScriptedFileDialogs.h"
#include "image/cmcZcfFile.h"
#include "settings/cmcRecent.h"
#include "support/FaultTargets.h"
#include "support/RecordingMainView.h"
#include "support/StatusOverlay.h"
#include "support/TestPlatform.h"

namespace {

// Each # line is a key and the lines after it are its value. Tests swap values by find and
// replace, which takes the first match and in places a fixed length, so a text such as "Open
// failed." must stay unique and keep its 12 characters.
const std::string kOverlay = std::string(kStatusSection) +
                             "#GI_Sys_AppTitle\nQX-48DN\n"
                             "#GI_Sys_Dialog_FOpen\nzcf\nClone files (*.zcf)\n"
                             "#GI_Mess_Confirm_WriteAnother\nSave to another file first?\n"
                             "#GI_Mess_Confirm_WriteFile\nSave the changes to %s?\n"
                             "#GI_Sys_LockoutNewerData\n1\n"
                             "#GI_Mess_FileErr_Headline\nThe clone file was not accepted.\n"
                             "#GI_Mess_FileErr_FileOpen\nOpen failed.\n"
                             "#GI_Mess_FileErr_FileAccess\nAccess failed.\n"
                             "#GI_Mess_FileErr_Model\nModel.\n"
                             "#GI_Mess_FileErr_Extra\nExtra.\n"
                             "#GI_Mess_FileErr_MapRev\nMapRev.\n"
                             "#GI_Mess_FileErr_Format\nFormat.\n"
                             "#GI_Mess_FileErr_Coverage\nCoverage.\n"
                             "#GI_Mess_FileErr_Data\nNot an image of this radio.\n"
                             "#GI_Mess_FileErr_Newer\nWritten by a newer program.\n"
                             "#GI_App_InitialFile_CPS\n_CPS.ZCF\n"
                             "#GI_App_InitialFile_MPT\n_MPT.ZCF\n"
                             "#GI_AppMess_ChangeModel\nChange the model?\nThe image is replaced.\n"
                             // A tree without pages: a save stores what the tree's pages show.
                             "#GI_Tree_Main_BasicCell\n{}\n#GI_Tree_Main_Body\n"
                             "#End_Of_Ovl\n";

// A valid image: identity bytes, maker text, model flag.
void MakeImage(cmcEeprom& image, uint8_t model_flag, uint8_t fill) {
  // Fill overwrites the whole image, so it has to come before the single bytes. Nothing below
  // touches 0x1200 (4608), so that byte keeps the fill value and tells the tests which image is
  // loaded: 0x11 is the Cps template, 0x22 the Mpt one.
  image.SetSize(8192);
  image.Fill(fill);
  image.SetByte(0, 0x23);
  image.SetByte(1, 0x36);
  image.SetByte(2, 1);
  image.SetByte(136, 5);
  const char* maker = "Velk Inc";
  for (int i = 0; i < 8; ++i) image.SetByte(128 + i, static_cast<uint8_t>(maker[i]));
  // 1 makes a Cps image and 0 an Mpt one; main takes its model from this byte when a file is
  // opened.
  image.SetByte(indEditedRadio::kModelFlagOffset, model_flag);
  // With the lockout set to 1, a 2 here is accepted and a 3 is refused as FE_Newer.
  image.SetByte(4399, 2);
}

// Gives each test a main with the Cps model, the 0x11 image, no file name and nothing modified.
class FileHandlingTest : public PlatformTest {
 protected:
  FileHandlingTest() {
    UseOverlay(kOverlay);
    main.DataDir = temp.Path();
    main.CurrentDir = temp.Path() + "/";
    main.SetView(&view);
    cmcEeprom image;
    MakeImage(image, 1, 0x11);
    WriteImage("QX48DN_CPS.ZCF", image);
    MakeImage(image, 0, 0x22);
    WriteImage("QX48DN_MPT.ZCF", image);
    // Loading ends the process if the model's initial file is missing, so both files are written
    // first. It fills ReferenceImage; the copy and MarkSaved below then make the current image
    // equal to it and unmodified.
    main.LoadInitialFile();
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    main.MarkSaved();
  }

  // Returns the full path, ready for OpenFile. A failed write is recorded as a test failure, but
  // the path is returned all the same.
  std::string WriteImage(const std::string& name, cmcEeprom& image) {
    cmcZcfFile file;
    file.SetImage(image);
    file.SetModelCode(0x2457);
    file.SetMapRevision(5);
    // The range includes both ends: 0x1FFF is 8191, the last address of the 8192-byte image.
    EXPECT_EQ(file.Write(temp.File(name), {{0, 0x1FFF}}), 0);
    return temp.File(name);
  }

  void Modify() {
    // 0x99 differs from every fill value used here, so the byte shows whether the edit is still
    // there. It is set directly in the image, and CheckModified then brings main.Modified up to
    // date.
    main.Radio.CurrentImage.SetByte(0x1200, 0x99);
    main.CheckModified();
  }

  indMain main;
  RecordingMainView view;
  ScriptedFileDialogs dialogs;
  cmcRecent recent{10};
  // Built from main, dialogs and recent, so it must be declared after them: members are
  // constructed in order of declaration and destroyed in reverse.
  indFileHandling files{main, &dialogs, &recent};
};

TEST_F(FileHandlingTest, NewAsksNothingWhenUnchanged) {
  files.FileNew();
  EXPECT_TRUE(boxes.Boxes().empty());
  EXPECT_TRUE(dialogs.Requests().empty());
  EXPECT_EQ(view.closes, 1);
}

// Yes leads to a save, and an untitled image has no file to save to, so Save As opens. No path is
// queued for that dialog, which counts as cancelling it, and the cancel travels back and stops
// New.
TEST_F(FileHandlingTest, CancellingSaveAsCancelsNew) {
  Modify();
  boxes.QueueAnswer(MessageBox::Answer::Yes);
  files.FileNew();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Save the changes to Untitled?");
  EXPECT_EQ(boxes.Boxes()[0].buttons, MessageBox::Buttons::YesNoCancel);
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Requests()[0].file_name, "Untitled");
  EXPECT_EQ(main.Radio.CurrentImage.GetByte(0x1200), 0x99);  // New did not happen
  EXPECT_TRUE(main.Modified);
}

// The question's text is filled in, never taken as a printf format.
TEST_F(FileHandlingTest, TheSaveQuestionCopiesConversionsItDoesNotFill) {
  std::string overlay = kOverlay;
  const std::string question = "Save the changes to %s?";
  // Only the first %s takes the file name. The %n before it and the %s%x%d after it must come out
  // as they stand, giving "%nUntitled %s%x%d?".
  overlay.replace(overlay.find(question), question.size(), "%n%s %s%x%d?");
  UseOverlay(overlay);
  Modify();
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  files.FileNew();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "%nUntitled %s%x%d?");
}

TEST_F(FileHandlingTest, NoDiscardsTheChanges) {
  Modify();
  boxes.QueueAnswer(MessageBox::Answer::No);
  files.FileNew();
  // The 0x99 of Modify is gone: New has put the template back, so image and reference match again.
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(main.Radio.ReferenceImage));
  EXPECT_FALSE(main.Modified);
}

// An empty file name is shown as "Untitled", alone in the title and with its directory in the
// display name.
TEST_F(FileHandlingTest, TitleOfAnUntitledImage) {
  EXPECT_EQ(main.TitleText(), "Untitled - QX-48DN");
  EXPECT_EQ(main.DisplayFileName(), temp.Path() + "/Untitled");
}

TEST_F(FileHandlingTest, SaveWritesTheCommentAndHeadsTheRecentList) {
  const char* c1 = "RADIO 1         ";
  const char* c2 = "SITE A          ";
  // Two fields of 16 characters, 0x240 to 0x24F and 0x250 to 0x25F, padded with blanks.
  // CloneComment drops the padding of each and joins them without a separator, but keeps the blank
  // inside "SITE A".
  for (int i = 0; i < 16; ++i) {
    main.Radio.CurrentImage.SetByte(0x240 + i, static_cast<uint8_t>(c1[i]));
    main.Radio.CurrentImage.SetByte(0x250 + i, static_cast<uint8_t>(c2[i]));
  }
  EXPECT_EQ(indFileHandling::CloneComment(main.Radio.CurrentImage), "RADIO 1SITE A");
  // A directory other than CurrentDir, so that the change of CurrentDir after the save can be
  // seen.
  TempDir other;
  const std::string path = other.File("saved.zcf");
  ASSERT_EQ(files.SaveFile(path), 0);
  EXPECT_NE(ReadWholeFile(path).find("#Comment=RADIO 1SITE A\r\n"), std::string::npos);
  EXPECT_EQ(main.FileName, path);
  EXPECT_EQ(main.CurrentDir, other.Path() + "/");
  EXPECT_EQ(recent.DisplayName(0, ""), path);
  EXPECT_FALSE(main.Modified);
  EXPECT_EQ(view.titles.back(), "saved.zcf - QX-48DN");
  EXPECT_EQ(view.statuses, std::vector<std::string>{"Saved saved.zcf"});
}

TEST_F(FileHandlingTest, OpenAdoptsTheModelAndTheDirectory) {
  TempDir other;
  cmcEeprom image;
  // Flag 0 while main is on the Cps model, so opening has to switch the model and load the other
  // template. The fill 0x33 tells the opened image from that template's 0x22.
  MakeImage(image, 0, 0x33);
  cmcZcfFile file;
  file.SetImage(image);
  file.SetModelCode(0x2457);
  file.SetMapRevision(5);
  const std::string path = other.File("radio.zcf");
  ASSERT_EQ(file.Write(path, {{0, 0x1FFF}}), 0);
  dialogs.QueueAnswer(path);
  ASSERT_EQ(files.FileOpen(), 0);
  EXPECT_EQ(dialogs.Requests()[0].initial_dir, temp.Path() + "/");
  EXPECT_EQ(main.Radio.ModelIsCps, 0);
  EXPECT_EQ(main.Radio.ReferenceImage.GetByte(0x1200), 0x22);  // the Mpt template
  EXPECT_EQ(main.Radio.CurrentImage.GetByte(0x1200), 0x33);
  EXPECT_EQ(recent.DisplayName(0, ""), path);
  EXPECT_FALSE(main.Modified);
  // No answer is left in the queue. The request is still recorded, and it shows that the dialog
  // now starts in the directory of the file opened before.
  files.FileOpen();  // cancelled
  EXPECT_EQ(dialogs.Requests()[1].initial_dir, other.Path() + "/");
}

// Saving to the current file and then reading it back would return the same data, so the question
// offers another file instead. Yes opens Save As, whose cancelling makes OpenFile return nonzero.
TEST_F(FileHandlingTest, ReopeningTheCurrentFileAsksToSaveToAnother) {
  cmcEeprom image;
  MakeImage(image, 1, 0x44);
  const std::string path = WriteImage("current.zcf", image);
  ASSERT_EQ(files.OpenFile(path), 0);
  Modify();
  boxes.QueueAnswer(MessageBox::Answer::Yes);
  EXPECT_NE(files.OpenFile(path), 0);  // Save As cancelled
  EXPECT_EQ(boxes.Boxes().back().text, "Save to another file first?");
  EXPECT_EQ(dialogs.Requests().size(), 1u);
}

// The ordinary question with the file's name proves that the two paths were not taken for the same
// file; the reopening question would have had the other text.
TEST_F(FileHandlingTest, AFileWhoseNameDiffersOnlyInCaseIsAnotherFile) {
  cmcEeprom image;
  MakeImage(image, 1, 0x44);
  const std::string path = WriteImage("current.zcf", image);
  const std::string other = WriteImage("CURRENT.zcf", image);
  ASSERT_EQ(files.OpenFile(path), 0);
  Modify();
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  EXPECT_NE(files.OpenFile(other), 0);
  EXPECT_EQ(boxes.Boxes().back().text, "Save the changes to current.zcf?");
}

// Only '/' separates directories here. If the backslash did too, the title would read "slash.zcf"
// and CurrentDir would end inside the name.
TEST_F(FileHandlingTest, ABackslashIsPartOfTheFileName) {
  cmcEeprom image;
  MakeImage(image, 1, 0x44);
  const std::string path = WriteImage("back\\slash.zcf", image);
  ASSERT_EQ(files.OpenFile(path), 0);
  EXPECT_EQ(view.titles.back(), "back\\slash.zcf - QX-48DN");
  EXPECT_EQ(indFileHandling::FileNamePart(path), "back\\slash.zcf");
  EXPECT_EQ(main.CurrentDir, temp.Path() + "/");
}

TEST_F(FileHandlingTest, RefusedImagesLeaveEverythingAsItWas) {
  struct Case {
    int offset;
    uint8_t value;
    const char* lockout;
    int32_t result;
    const char* message;
  } cases[] = {
      {136, 4, "1", FE_Data, "Not an image of this radio."},
      {4399, 3, "1", FE_Newer, "Written by a newer program."},
      {4399, 3, "0", FE_None, nullptr},
  };
  for (const Case& c : cases) {
    std::string overlay = kOverlay;
    // 26 characters are the 24 of the key, the line break and the digit, so just the digit
    // changes.
    overlay.replace(overlay.find("#GI_Sys_LockoutNewerData\n1"), 26,
                    std::string("#GI_Sys_LockoutNewerData\n") + c.lockout);
    UseOverlay(overlay);
    cmcEeprom image;
    MakeImage(image, 1, 0x55);
    image.SetByte(c.offset, c.value);
    // The file lies outside CurrentDir; in the same directory, a refused open that moved
    // CurrentDir would go unnoticed.
    TempDir other;
    cmcZcfFile file;
    file.SetImage(image);
    file.SetModelCode(0x2457);
    file.SetMapRevision(5);
    ASSERT_EQ(file.Write(other.File("x.zcf"), {{0, 0x1FFF}}), 0);
    boxes.ClearBoxes();
    const std::string dir_before = main.CurrentDir;
    EXPECT_EQ(files.OpenFile(other.File("x.zcf")), c.result) << c.offset;
    if (c.message) {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text,
                std::string("The clone file was not accepted.\n\n") + c.message);
      EXPECT_EQ(main.CurrentDir, dir_before);
      EXPECT_NE(main.Radio.CurrentImage.GetByte(0x1200), 0x55);
      // The same checks on an image of the caller's keep it as it was too.
      cmcEeprom callers;
      // Differs from the file in model flag and fill, so a partial copy into the caller's image
      // would break the comparison.
      MakeImage(callers, 0, 0x66);
      cmcEeprom before;
      before.Assign(callers);
      EXPECT_EQ(files.ReadImage(other.File("x.zcf"), callers), c.result) << c.offset;
      EXPECT_TRUE(callers.Equals(before)) << c.offset;
    } else {
      EXPECT_EQ(main.Radio.CurrentImage.GetByte(0x1200), 0x55);
    }
  }
}

// The reader and the writer return their result; the file handling reports
// it, once.
TEST_F(FileHandlingTest, FailedReadsAndSavesAreReportedOnce) {
  EXPECT_EQ(files.OpenFile(temp.File("missing.zcf")), FE_FileOpen);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "The clone file was not accepted.\n\nOpen failed.");
  // Begins with 2458 where the files of WriteImage carry model code 0x2457, which gives FE_Model.
  temp.Write("bad.zcf", "24580000\r\n");
  EXPECT_EQ(files.OpenFile(temp.File("bad.zcf")), FE_Model);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].text, "The clone file was not accepted.\n\nModel.");
  // The directory "no" does not exist, so the save fails at opening. It is reported under the same
  // headline as a failed read.
  EXPECT_EQ(files.SaveFile(temp.File("no/folder.zcf")), FE_FileOpen);
  ASSERT_EQ(boxes.Boxes().size(), 3u);
  EXPECT_EQ(boxes.Boxes()[2].text, "The clone file was not accepted.\n\nOpen failed.");
}

// CheckImageHeader returns true when the image does not match. Its second argument decides whether
// the maker text counts: 'E' in place of 'e' at 129 fails with true and passes with false, so case
// matters too.
TEST_F(FileHandlingTest, IdentityTest) {
  cmcEeprom image;
  MakeImage(image, 1, 0);
  EXPECT_FALSE(indFileHandling::CheckImageHeader(image, true));
  image.SetByte(129, 'E');
  EXPECT_TRUE(indFileHandling::CheckImageHeader(image, true));
  EXPECT_FALSE(indFileHandling::CheckImageHeader(image, false));
  for (int offset : {0, 1, 2, 136}) {
    // Rebuilt on each pass so that one byte alone is wrong, which proves that each of the four is
    // checked by itself.
    MakeImage(image, 1, 0);
    image.SetByte(offset, 0x7F);
    EXPECT_TRUE(indFileHandling::CheckImageHeader(image, false)) << offset;
  }
}

TEST_F(FileHandlingTest, ModelChangeByCommand) {
  Modify();
  main.FileName = temp.File("some.zcf");
  boxes.QueueAnswer(MessageBox::Answer::Cancel);
  // The image is modified, yet the first box is the model question and not the save question.
  // Cancel leaves both model and file name alone.
  main.ChangeModel(false, true);
  EXPECT_EQ(main.Radio.ModelIsCps, 1);
  EXPECT_EQ(main.FileName, temp.File("some.zcf"));
  EXPECT_EQ(boxes.Boxes()[0].text, "\nChange the model?\nThe image is replaced.");
  // Nothing is queued this time and the change goes ahead: the edits are dropped for the Mpt
  // template (0x22), the file name is cleared and the tree is built once.
  main.ChangeModel(false, true);
  EXPECT_EQ(main.Radio.ModelIsCps, 0);
  EXPECT_TRUE(main.FileName.empty());
  EXPECT_TRUE(main.Radio.CurrentImage.Equals(main.Radio.ReferenceImage));
  EXPECT_EQ(main.Radio.CurrentImage.GetByte(0x1200), 0x22);
  EXPECT_EQ(view.trees, 1);
  const size_t shown = boxes.Boxes().size();
  main.ChangeModel(false, true);  // already Mpt: nothing
  EXPECT_EQ(boxes.Boxes().size(), shown);
}

// Googletest runs suites whose names end in DeathTest before the others, hence a class of its own.
class FileHandlingDeathTest : public FileHandlingTest {};

TEST_F(FileHandlingDeathTest, MissingInitialFileIsFatal) {
  std::remove(temp.File("QX48DN_MPT.ZCF").c_str());
  // Selects the Mpt file, the one just removed. EXPECT_EXIT runs the load in a child process and
  // matches its stderr; the closing $ allows no output after the message.
  main.Radio.ModelIsCps = 0;
  EXPECT_EXIT(main.LoadInitialFile(), ::testing::ExitedWithCode(3),
              "Open failed.\nCannot open '" + temp.File("QX48DN_MPT.ZCF") + "'.\n$");
}

// Saves the disk refuses: one message naming the file and the system's
// reason, the previous file as it was, the image modified under its name.
class SaveFailureTest : public FileHandlingTest {
 protected:
  // The open comes before Modify, so it asks nothing and puts the file at the head of the recent
  // list. Boxes are cleared last, so that tests count just those of the failed save.
  SaveFailureTest() {
    std::string overlay = kOverlay;
    // Both replacements take two conversions, the file first and then the reason.
    overlay.replace(overlay.find("Open failed."), 12, "Cannot create %s: %s.");
    overlay.replace(overlay.find("Access failed."), 14, "Cannot write %s: %s.");
    UseOverlay(overlay);
    cmcEeprom image;
    MakeImage(image, 1, 0x44);
    previous = WriteImage("previous.zcf", image);
    EXPECT_EQ(files.OpenFile(previous), 0);
    Modify();
    previous_content = ReadWholeFile(previous);
    boxes.ClearBoxes();
  }
  // The name to expect is passed in because a failed Save stays under the current name, while a
  // failed Save As stays under the old one. The recent list must not have gained the refused
  // target.
  void ExpectKept(const std::string& file_name) {
    EXPECT_TRUE(main.Modified);
    EXPECT_EQ(main.FileName, file_name);
    EXPECT_EQ(main.Radio.CurrentImage.GetByte(0x1200), 0x99);
    EXPECT_EQ(recent.DisplayName(0, ""), previous);
    EXPECT_EQ(ReadWholeFile(previous), previous_content);
  }
  static std::string Message(const std::string& text) {
    return "The clone file was not accepted.\n\n" + text;
  }

  std::string previous;
  std::string previous_content;
};

TEST_F(SaveFailureTest, TargetsThatRefuseTheFile) {
  // sysfs takes no new file from anybody, root included.
  const int refused =
      open("/sys/qx48dn-probe.zcf", O_WRONLY | O_CREAT | O_EXCL, 0644) < 0 ? errno : 0;
  // The reason depends on how sysfs is mounted, so the probe's errno supplies the expected text.
  // It is 0 if the file could be created, and the test then stops.
  ASSERT_NE(refused, 0) << "sysfs took a file";
  const std::string folder = temp.File("folder.zcf");
  std::filesystem::create_directory(folder);
  const std::string device = temp.File("device.zcf");
  ASSERT_TRUE(MakeCharDevice(device));
  const struct {
    bool save_as;
    std::string target;
    std::string text;
  } cases[] = {
      {false, "/sys/radio.zcf",
       "Cannot create /sys/radio.zcf: " + std::string(std::strerror(refused)) + "."},
      {true, "/sys/radio.zcf",
       "Cannot create /sys/radio.zcf: " + std::string(std::strerror(refused)) + "."},
      {true, folder, "Cannot create " + folder + ": Is a directory."},
      {true, device, "Cannot create " + device + ": Operation not supported."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    boxes.ClearBoxes();
    if (c.save_as) {
      dialogs.QueueAnswer(c.target);
      EXPECT_NE(files.FileSaveAs(), 0);
    } else {
      // Sets the refused target as the current file, so that FileSave writes there without a
      // dialog.
      main.SetCurrentFile(c.target);
      files.FileSave();
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, Message(c.text));
    ExpectKept(c.save_as ? previous : c.target);
    // Back to the opened file, since the next case may expect that name.
    main.SetCurrentFile(previous);
  }
  // Save As onto the folder must not have put a file, temporary or not, inside it.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

class SaveFailureDeathTest : public SaveFailureTest {
 protected:
  // File Save with the file size limited to far less than a clone file; the
  // exit code tells whether the image stayed modified under its name.
  [[noreturn]] void SaveBeyondTheSizeLimit() {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 1000;
    // A lowered hard limit cannot be raised again without privileges, so this function belongs in
    // the child process of EXPECT_EXIT.
    setrlimit(RLIMIT_FSIZE, &limit);
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with EFBIG, the "File too large" of the expected message.
    std::signal(SIGXFSZ, SIG_IGN);
    files.FileSave();
    // The child's memory is lost to the parent, so the state is checked here and handed over as
    // the exit code.
    std::exit(main.Modified && main.FileName == previous && boxes.Boxes().size() == 1 ? 0 : 1);
  }
};

TEST_F(SaveFailureDeathTest, ASaveOnAFullDiskKeepsThePreviousFile) {
  EXPECT_EXIT(
      SaveBeyondTheSizeLimit(), ::testing::ExitedWithCode(0),
      "^The clone file was not accepted.\n\nCannot write [^\n]*/previous.zcf: File too large.\n$");
  // Files are shared with the child, so the parent can check them after its exit: the old content
  // is whole, and no file whose name starts with a dot is left.
  EXPECT_EQ(ReadWholeFile(previous), previous_content);
  for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << "a temporary file stayed";
}

}  // namespace
