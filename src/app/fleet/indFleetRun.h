#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/clone/indCloneCommands.h"
#include "app/clone/indCloneMan.h"
#include "app/clone/indCloneView.h"
#include "app/fleet/dstFleetRadio.h"
#include "app/fleet/indFleetObserver.h"
#include "app/fleet/indFleetRowChoice.h"
#include "image/cmcEeprom.h"
#include "link/cmcTask.h"

class indCloneBackups;
class indEnviron;
class indFleetLog;
class indMain;

// Programs radios one after another on one port, paced by the main thread's
// loop: it asks the port for a radio about once a second, and each radio that
// answers and is not logged as written gets its image (written with its
// backup as Clone Write writes, verified when asked), then a log record; then
// it waits for the next radio. The same radio answering again is passed over
// until another one (or none) has answered. Writing, the images are the rows
// of a fleet table; updating, each radio's own image read back and merged.
class indFleetRun : private indCloneView {
 public:
  // The image to write for the image read from a radio, or none with why.
  using Merge = std::function<std::optional<cmcEeprom>(const cmcEeprom& read, std::string& why)>;
  static constexpr int32_t kPollMs = 1000;

  // main holds the model of the images to write and gets each one in turn
  // as its current image; it, the log, the backups and the observer outlive
  // the run.
  indFleetRun(indMain& main, indFleetLog& log, indCloneBackups& backups,
              indFleetObserver& observer);
  indFleetRun(const indFleetRun&) = delete;
  indFleetRun& operator=(const indFleetRun&) = delete;
  ~indFleetRun() override = default;

  // The port and speed ("ComPort", "ComSpeedHigh", the port devices), or a
  // device named directly.
  void SetEnviron(const indEnviron* environ) { manager_.SetEnviron(environ); }
  void SetDevice(const std::string& device) { manager_.SetDevice(device); }
  void SetVerify(bool verify) {
    verify_ = verify;
    commands_.SetVerify(verify);
  }
  void SetPollInterval(int32_t ms) { poll_ms_ = ms; }

  // Writes the radios of the table; ends by itself once the log holds them all.
  void StartWrite(std::vector<dstFleetRadio> radios);
  // Reads each radio and writes what merge makes of it; ends on Stop alone.
  void StartUpdate(Merge merge);
  // Ends now when no transfer is going on, else after it: a read is
  // cancelled, a write (and its verification) finishes and is logged.
  void Stop();

  bool IsRunning() const { return step_ != Step::Ended; }
  // How the run ended: every row written.
  bool AllWritten() const { return all_written_; }
  // How the run ended: on a port that is there and cannot be used (busy,
  // not permitted, not a serial device), which waiting does not mend.
  bool PortFailed() const { return port_failed_; }

 private:
  enum class Step { Ended, Waiting, Identifying, Reading, Writing };

  void Begin();
  void Tick();
  void Poll();
  void Identified();
  void Serve(const std::string& serial);
  void Refuse(const std::string& serial, CloneResult code, const std::string& text);
  void Write(const cmcEeprom& image);
  void ReadDone();
  void WriteDone();
  void Log(indFleetLog::Record record);
  void Wait();
  void Finish(bool all_written, const std::string& error = "");
  void Change(indFleetObserver::State state, int32_t percent = 0, const std::string& reason = "");
  std::string FailureText(CloneResult code) const;

  void SetMainWindowEnabled(bool) override {}
  void ShowProgress(bool writing, std::function<void()> cancel) override;
  void ShowProgressFrames(int32_t frames, int32_t expected) override;
  void HideProgress() override { cancel_ = nullptr; }

  indMain& main_;
  indFleetLog& log_;
  indFleetObserver& observer_;
  indCloneMan manager_;
  indCloneCommands commands_;
  std::vector<dstFleetRadio> radios_;
  indFleetRowChoice choice_{radios_};
  Merge merge_;
  cmcEeprom read_;                      // updating: the radio's image as read
  indFleetObserver::Row row_;           // the row being served
  std::optional<std::string> present_;  // the serial of the radio served last, still there
  std::function<void()> cancel_;        // of the read going on
  Step step_ = Step::Ended;
  int32_t poll_ms_ = kPollMs;
  uint32_t polled_ms_ = 0;  // when the last poll began
  bool verify_ = false;
  bool stopping_ = false;
  bool waiting_told_ = false;
  bool all_written_ = false;
  bool port_failed_ = false;
  cmcTask ticker_;
};
