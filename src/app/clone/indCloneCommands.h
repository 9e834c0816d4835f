#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "image/cmcEeprom.h"
#include "link/dst_CDrv_Result.h"

class indCloneBackups;
class indCloneMan;
class indInformationView;
class indMain;

// The three clone commands of the main controller (Clone Read, Clone Write,
// Clone Information) and the checks of what the radio sent. Each command runs
// an identification transfer first and chains its read or write from there.
class indCloneCommands {
 public:
  // Without maker mode a write leaves the radio's first bytes, its factory
  // adjustments, as they are.
  static constexpr int32_t kUserFirstAddress = 128;

  // Registers the two checks with the manager.
  indCloneCommands(indMain& main, indCloneMan& manager);
  indCloneCommands(const indCloneCommands&) = delete;
  indCloneCommands& operator=(const indCloneCommands&) = delete;

  void SetInformationView(indInformationView* view) { information_ = view; }
  // Where images read and written are kept; none: no backups. A read whose
  // backup fails keeps its image; a write whose backup fails does not start.
  void SetBackups(indCloneBackups* backups) { backups_ = backups; }
  // Read the radio again after a write and compare what it holds.
  void SetVerify(bool verify) { verify_ = verify; }
  // Without messages a write asks nothing and says nothing of its outcome
  // (LastCode tells it): a caller that has asked already, such as a fleet
  // run, speaks for itself.
  void SetMessagesShown(bool shown) { messages_shown_ = shown; }
  // The serial text the radio must report at the start of a write or a read;
  // another radio there fails the command with OtherRadio before anything
  // moves. Empty: any radio.
  void SetExpectedSerial(std::string serial) { expected_serial_ = std::move(serial); }

  void CloneRead();
  void CloneWrite();
  void CloneInfo();
  // Reads the radio as Clone Read does, with the same checks and backup, but
  // into an image of its own, which goes to compare; the current image does
  // not change.
  void ReadToCompare(std::function<void(const cmcEeprom& image)> compare);

  // True while a command waits for a transfer.
  bool IsRunning() const { return running_; }
  // How the last command ended: Ok, the code of its failure, or Cancel when
  // it stopped on the user's answer or on warnings before any transfer,
  // or on a write's backup that could not be saved before the write transfer.
  CloneResult LastCode() const { return last_code_; }
  // The backups made by the last command.
  const std::string& LastBackup() const { return last_backup_; }
  // The serial text of the radio's identification block, as the radio sent it.
  std::string RadioSerial() const;

  void CheckInfoResult(dst_CDrv_Result& result);
  void CheckReadResult(dst_CDrv_Result& result);

 private:
  bool Begin();
  void End(CloneResult code);
  // The read of the whole image that follows an identification, ending in done.
  void ReadAfterIdentification(const dst_CDrv_Result& result,
                               std::function<void(dst_CDrv_Result&)> done);
  void ReadDone(dst_CDrv_Result& result);
  // False, with the failure reported and the command ended, when the radio
  // that answered is not the one expected.
  bool IsExpectedRadio();
  void ReadToCompareDone(dst_CDrv_Result& result);
  void WriteAfterIdentification(const dst_CDrv_Result& result);
  void WriteDone(const dst_CDrv_Result& result);
  void VerifyDone(dst_CDrv_Result& result);
  void WriteSucceeded();
  void ShowReadStatus();
  void ShowInformation(const dst_CDrv_Result& result);
  // False when the backup failed (and said so).
  bool Backup(cmcEeprom& image, bool write);
  void Message(const char* key, bool error);

  indMain& main_;
  indCloneMan& manager_;
  indInformationView* information_ = nullptr;
  indCloneBackups* backups_ = nullptr;
  bool verify_ = false;
  bool messages_shown_ = true;
  std::string expected_serial_;
  bool running_ = false;
  uint32_t started_ms_ = 0;  // when the running command began
  CloneResult last_code_ = CloneResult::Ok;
  std::string last_backup_;
  cmcEeprom written_;  // the image of the last write, for the verification
  std::function<void(const cmcEeprom& image)> compare_;  // of the read to compare
  int32_t written_from_ = 0;
};
