/*
 * Sets up the clone commands with everything they depend on, so that a test can run a whole
 * transfer without a window. A test usually calls Radio to start the simulated radio and assign it
 * to a port, starts a command, and then calls Finish to wait until both the command and the
 * manager are idle. What the user would have seen is collected by the recording views, and what
 * the radio received is counted from its log. Now and ExpectKept compare the edited state before
 * and after a command.
 */
#pragma once
// The clone commands and their manager as the window uses them, against the
// simulated radio over a pseudo-terminal, with scripted message boxes.
#include <gtest/gtest.h>

#include <QSettings>
#include <QSize>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/clone/indCloneBackups.h"
#include "app/clone/indCloneCommands.h"
#include "app/clone/indCloneMan.h"
#include "app/clone/indCloneView.h"
#include "app/clone/indInformationView.h"
#include "app/indMain.h"
#include "link/cmcComm.h"
#include "overlay/cmcGTex.h"
#include "settings/indEnviron.h"
#include "support/LiveLink.h"

// Records what the manager shows; its Cancel is pressed on request.
class RecordingCloneView : public indCloneView {
 public:
  void SetMainWindowEnabled(bool enabled) override { enabled_calls.push_back(enabled); }
  void ShowProgress(bool is_write, std::function<void()> cancel_button) override {
    ++shown;
    writing = is_write;
    cancel = std::move(cancel_button);
  }
  void ShowProgressFrames(int32_t frames, int32_t expected) override {
    last_frames = frames;
    last_expected = expected;
    // Presses Cancel once, at the first report that reaches cancel_after: with 3, reports of 1 and
    // 2 frames pass and 3 cancels. The value is reset to -1, which means no press, before the
    // call, so that a further report cannot press again.
    if (cancel && cancel_after >= 0 && frames >= cancel_after) {
      cancel_after = -1;
      cancel();
    }
  }
  void HideProgress() override { ++hidden; }

  int shown = 0;
  int hidden = 0;
  bool writing = false;
  std::function<void()> cancel;
  int32_t last_frames = -1;
  int32_t last_expected = -1;
  int32_t cancel_after = -1;
  std::vector<bool> enabled_calls;
};

// Joins caption and sheet into one string, so a test can compare both at once and see the order of
// the calls.
class RecordingInformationView : public indInformationView {
 public:
  void ShowInformation(const std::string& caption, const std::string& sheet) override {
    shown.push_back(caption + " | " + sheet);
  }
  std::vector<std::string> shown;
};

class CloneManTest : public LiveLinkTest {
 protected:
  CloneManTest() {
    table.SetFileName(std::string(QX_SOURCE_DATA_DIR) + "/QX48DN.OVL");
    cmcGTex::SetGlobal(&table);
    indMain::SetGlobal(&main);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(temp.File("config")));
    // Built after setPath so that it reads from the test's folder. Read-only access takes no
    // instance lock and stores nothing at the end.
    settings = std::make_unique<indEnviron>("QX-48DN test", "Software\\Velk\\QX-48DN",
                                            QSize(1024, 768), indEnviron::Access::ReadOnly);
    main.Environ = settings.get();
    main.DataDir = QX_BIN_DIR;
    main.CurrentDir = temp.Path() + "/";
    main.Radio.PrefixOffset = 1;
    main.LoadInitialFile();
    // The edited image starts equal to the reference image and is marked as saved, so a test
    // begins without changes.
    main.Radio.CurrentImage.Assign(main.Radio.ReferenceImage);
    main.MarkSaved();
    main.SetCurrentFile(temp.File("mine.zcf"));
    manager.SetView(&view);
    manager.SetEnviron(settings.get());
    commands.SetInformationView(&information);
    commands.SetBackups(&backups);
  }
  // The globals point to members of this fixture, which are destroyed right after this body, so
  // they are cleared first.
  ~CloneManTest() override {
    indMain::SetGlobal(nullptr);
    cmcGTex::SetGlobal(nullptr);
  }

  // A radio holding the CPS initial image with a comment of its own, on COM1.
  cmcRadioSim& Radio(cmcRadioSim::Options options = {}) {
    radio_image.Assign(main.Radio.ReferenceImage);
    const char comment[] = "RADIO ONE       ";
    // Copies the 16 characters without the terminating zero. The comment makes the radio's image
    // differ from the one being edited, so a test can tell which of them it has.
    radio_image.SetBlock(0x240, reinterpret_cast<const uint8_t*>(comment), 16);
    cmcRadioSim& sim = StartRadio(radio_image, std::move(options));
    settings->ComPort = 1;
    settings->PortDevices[1] = Device();
    return sim;
  }
  void Finish() {
    RunUntil([&] { return !commands.IsRunning() && !manager.IsBusy(); });
  }
  std::vector<std::string> BackupFiles() const {
    std::vector<std::string> names;
    // With the error code a folder that does not exist gives an empty list instead of an
    // exception. The names come in no particular order.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(backups.Folder(), ec))
      names.push_back(e.path().filename().string());
    return names;
  }
  int Heard(uint8_t command) const {
    int n = 0;
    // Adds 1 for each log entry that has this command and was understood by the radio; other
    // entries add 0.
    for (const auto& h : radio->Log()) n += h.command == command && h.understood;
    return n;
  }
  // The state a failed command must leave as it was.
  struct Kept {
    cmcEeprom image;
    std::string file;
    bool modified;
  };
  Kept Now() const {
    Kept k{{}, main.FileName, main.Modified};
    k.image.Assign(main.Radio.CurrentImage);
    return k;
  }
  void ExpectKept(const Kept& k) {
    EXPECT_TRUE(main.Radio.CurrentImage.Equals(k.image));
    EXPECT_EQ(main.FileName, k.file);
    EXPECT_EQ(main.Modified, k.modified);
  }
  void ExpectPortClosed() {
    cmcComm other;
    EXPECT_TRUE(other.Open(Device(), "9600,N,8,1"));
  }
  // The head line of a code is the line of its number.
  std::string Head(CloneResult code) {
    return table.GetText("GI_Mess_CloneErr_Head", ExitStatus(code));
  }

  cmcGTex table;
  indMain main;
  std::unique_ptr<indEnviron> settings;
  RecordingCloneView view;
  RecordingInformationView information;
  // Declared after the view and the settings it points to, and before the commands that refer to
  // it. Members are destroyed in reverse order, so the commands go before the manager, and the
  // manager before its view and settings.
  indCloneMan manager;
  indCloneCommands commands{main, manager};
  indCloneBackups backups{temp.File("backups")};
  cmcEeprom radio_image;
};
