/*
 * Runs the clone commands as chains of callbacks: Begin marks a command as running, an
 * identification transfer fills main_.Radio.CloneInfoBlock, and its continuation starts the read
 * or write, whose own continuation finishes the job. The manager calls CheckInfoResult or
 * CheckReadResult before the continuation, so a continuation that sees Ok holds data that passed.
 * Each path after Begin has to reach End, because no command starts while running_ is true. A
 * write can add a read at its end, to compare the radio with written_.
 */
#include "app/clone/indCloneCommands.h"

#include <algorithm>

#include "app/clone/indCloneBackups.h"
#include "app/clone/indCloneMan.h"
#include "app/clone/indInformationView.h"
#include "app/indFileHandling.h"
#include "app/indMain.h"
#include "app/indMakerMode.h"
#include "app/shown/StoreShownValues.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/TickClock.h"

namespace {

constexpr int32_t kLastAddress = 8191;
// Both counts come to 16 bytes a frame: addresses 0 to 8191 are 8192 bytes in 512 frames, and 128
// to 8191 are 8064 bytes in 504. The manager uses the count only to scale the progress, so it has
// to follow the address range.
constexpr int32_t kWholeFrames = 512;
constexpr int32_t kUserFrames = 504;

constexpr int32_t kBlockLength = 52;
constexpr int32_t kMapRevisionByte = 35;
constexpr int32_t kMapRevision = 5;
constexpr int32_t kSerialText = 37;
constexpr int32_t kSerialLength = 8;
constexpr int32_t kWholeMap = cmcEeprom::kImageSize / 8 + 1;

std::string Caption() { return cmcGTex::Global().GetText("GI_Sys_AppTitle", 0); }

// The map must be one byte longer than the part tested here; that last byte counts for the length
// only, its value is not looked at. A single clear bit in the others makes the read incomplete.
bool AllReceived(const cmcBuff& map) {
  if (map.Length() != kWholeMap) return false;
  for (int32_t i = 0; i < cmcEeprom::kImageSize / 8; ++i)
    if (map.At(i) != 0xFF) return false;
  return true;
}

}  // namespace

indCloneCommands::indCloneCommands(indMain& main, indCloneMan& manager)
    : main_(main), manager_(manager) {
  // Both lambdas hold this object's pointer and stay with the manager, so this object must live as
  // long as the manager can finish a transfer.
  manager_.SetInfoCheck([this](dst_CDrv_Result& result) { CheckInfoResult(result); });
  manager_.SetReadCheck([this](dst_CDrv_Result& result) { CheckReadResult(result); });
}

// A refusal changes nothing, so LastCode still tells of the command before. The model codes are
// handed over anew for each command, before its identification starts.
bool indCloneCommands::Begin() {
  if (running_ || manager_.IsBusy()) return false;
  running_ = true;
  started_ms_ = Platform::Clock().Milliseconds();
  last_backup_.clear();
  manager_.SetModelCodes(main_.ModelCode, main_.ModelWord);
  return true;
}

void indCloneCommands::End(CloneResult code) {
  running_ = false;
  last_code_ = code;
}

void indCloneCommands::Message(const char* key, bool error) {
  if (!messages_shown_) return;
  Platform::Messages().Show(nullptr, cmcGTex::Global().GetAllText(key), Caption(),
                            error ? MessageBox::Icon::Error : MessageBox::Icon::Information,
                            MessageBox::Buttons::Ok);
}

void indCloneCommands::CloneRead() {
  if (running_) return;
  // Asked before Begin, so a Cancel here ends a command that has touched neither the radio nor
  // last_backup_.
  if (main_.Files().ConfirmSave(false) == MessageBox::Answer::Cancel)
    return End(CloneResult::Cancel);
  if (!Begin()) return;
  manager_.StartInfoTransfer([this](dst_CDrv_Result& result) {
    ReadAfterIdentification(result, [this](dst_CDrv_Result& read) { ReadDone(read); });
  });
}

void indCloneCommands::ReadAfterIdentification(const dst_CDrv_Result& result,
                                               std::function<void(dst_CDrv_Result&)> done) {
  if (result.Code != CloneResult::Ok) return End(result.Code);
  // IsExpectedRadio has already called End when it returns false, so a bare return is enough.
  if (!IsExpectedRadio()) return;
  manager_.SetAddressRange(0, kLastAddress);
  manager_.SetExpectedFrames(kWholeFrames);
  manager_.StartReadTransfer(std::move(done));
}

// Compares with the block that the identification has just stored. RadioSerial gives exactly 8
// characters, so an expected text of another length never matches. The transfer itself succeeded
// and the manager had nothing to report, so the error is reported from here.
bool indCloneCommands::IsExpectedRadio() {
  if (expected_serial_.empty() || RadioSerial() == expected_serial_) return true;
  dst_CDrv_Result other;
  other.Code = CloneResult::OtherRadio;
  manager_.ReportCloneError(other);
  End(CloneResult::OtherRadio);
  return false;
}

// Every change to main_ comes after the test of the code, so a read that fails leaves the current
// image as it was.
void indCloneCommands::ReadDone(dst_CDrv_Result& result) {
  if (result.Code != CloneResult::Ok) return End(result.Code);
  // The radio's data are worth more than their copy: a backup that fails has
  // said so, and the image is taken all the same.
  Backup(result.Image, false);
  main_.Steps.BeginWholeStep();
  main_.Radio.CurrentImage.Assign(result.Image);
  main_.AdoptImageModel();
  main_.MarkModified();
  main_.RecordCloneRead();
  main_.SetCurrentFile("");
  main_.CloseSheet();
  ShowReadStatus();
  End(CloneResult::Ok);
}

// "Read from COM1 (/dev/ttyUSB0) in 6.3 s": the port, its device, and the
// time since the command began, in tenths of seconds.
void indCloneCommands::ShowReadStatus() {
  // Adding 50 rounds to the nearest tenth: 6260 ms give 63 and show as 6.3, 6249 ms give 62 and
  // show as 6.2.
  const uint32_t tenths = (Platform::Clock().Milliseconds() - started_ms_ + 50) / 100;
  const std::string seconds = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  const std::string device = Utf8ToLatin1(manager_.Device());
  const int32_t port = manager_.PortNumber();
  if (port > 0)
    main_.ShowStatus(indMain::Status::ReadFromPort, {int64_t{port}, device, seconds});
  else
    main_.ShowStatus(indMain::Status::ReadFromDevice, {device, seconds});
}

// Only the image is kept apart: the identification still overwrites main_.Radio.CloneInfoBlock, as
// it does for the other commands.
void indCloneCommands::ReadToCompare(std::function<void(const cmcEeprom& image)> compare) {
  if (running_) return;
  main_.CommitSheet();
  if (!Begin()) return;
  compare_ = std::move(compare);
  manager_.StartInfoTransfer([this](dst_CDrv_Result& result) {
    ReadAfterIdentification(result, [this](dst_CDrv_Result& read) { ReadToCompareDone(read); });
  });
}

void indCloneCommands::ReadToCompareDone(dst_CDrv_Result& result) {
  if (result.Code != CloneResult::Ok) return End(result.Code);
  Backup(result.Image, false);
  // Ended before the call, so that compare finds running_ false and may start a command of its
  // own. After a failed read compare is not called.
  End(CloneResult::Ok);
  if (compare_) compare_(result.Image);
}

void indCloneCommands::CloneWrite() {
  if (running_) return;
  main_.CommitSheet();
  // The check judges the values as the pages show them, which is what is written.
  StoreShownValues(main_.PageIndex(), main_.Radio);
  if (!main_.CheckWarnings()) {
    Message("GI_Mess_DataError", true);
    return End(CloneResult::Cancel);
  }
  // Tested before the questions, so that nobody confirms a write that cannot start. Begin tests it
  // again, since time passes while the user answers.
  if (manager_.IsBusy()) return;
  if (main_.MakerMode && !indMakerMode::AskCaution()) return End(CloneResult::Cancel);
  if (messages_shown_ &&
      Platform::Messages().Show(nullptr, cmcGTex::Global().GetAllText("GI_Mess_Confirm_CloneWrite"),
                                Caption(), MessageBox::Icon::Warning,
                                MessageBox::Buttons::OkCancel) != MessageBox::Answer::Ok)
    return End(CloneResult::Cancel);
  if (!Begin()) return;
  manager_.StartInfoTransfer([this](dst_CDrv_Result& result) { WriteAfterIdentification(result); });
}

void indCloneCommands::WriteAfterIdentification(const dst_CDrv_Result& result) {
  if (result.Code != CloneResult::Ok) return End(result.Code);
  if (!IsExpectedRadio()) return;
  // Kept for VerifyDone, which has to start comparing at the address where the write started.
  written_from_ = main_.MakerMode ? 0 : kUserFirstAddress;
  manager_.SetAddressRange(written_from_, kLastAddress);
  manager_.SetExpectedFrames(main_.MakerMode ? kWholeFrames : kUserFrames);
  // Normalized before the copy is taken, so that the backup, the bytes sent and the bytes compared
  // all come from the same image.
  main_.NormalizeLeavingImage();
  // The driver sends a copy taken now; the verification compares with it.
  written_.Assign(main_.Radio.CurrentImage);
  // Without its backup no write starts: the radio's memory is about to be lost.
  if (!Backup(written_, true)) return End(CloneResult::Cancel);
  manager_.StartWriteTransfer(written_, [this](dst_CDrv_Result& write) { WriteDone(write); });
}

void indCloneCommands::WriteDone(const dst_CDrv_Result& result) {
  if (result.Code != CloneResult::Ok) return End(result.Code);
  if (!verify_) return WriteSucceeded();
  // The whole memory is read back even when the write began at 128, because this read passes
  // through CheckReadResult too, which accepts nothing less than a complete map.
  manager_.SetAddressRange(0, kLastAddress);
  manager_.SetExpectedFrames(kWholeFrames);
  manager_.StartReadTransfer([this](dst_CDrv_Result& read) { VerifyDone(read); }, false);
}

// Without maker mode a difference at address 100 goes unnoticed, as the write did not cover it;
// the loop compares 128 to 8191. It stops at the first difference, and the error reports that
// address. The manager saw a successful read, so the mismatch has to be reported from here.
void indCloneCommands::VerifyDone(dst_CDrv_Result& result) {
  if (result.Code != CloneResult::Ok) return End(result.Code);
  for (int32_t a = written_from_; a <= kLastAddress; ++a) {
    if (result.Image.GetByte(a) != written_.GetByte(a)) {
      result.Code = CloneResult::Verify;
      result.FirstDifference = a;
      manager_.ReportCloneError(result);
      return End(CloneResult::Verify);
    }
  }
  WriteSucceeded();
}

// End comes last, so running_ is still true while the message shows and no other command can begin
// under it.
void indCloneCommands::WriteSucceeded() {
  main_.CloseSheet();
  main_.ShowStatus(verify_ ? indMain::Status::WrittenAndVerified : indMain::Status::Written);
  Message("GI_Mess_CloneWrite_Succeeded", false);
  End(CloneResult::Ok);
}

void indCloneCommands::CloneInfo() {
  if (!Begin()) return;
  manager_.StartInfoTransfer([this](dst_CDrv_Result& result) { ShowInformation(result); });
}

void indCloneCommands::ShowInformation(const dst_CDrv_Result& result) {
  if (result.Code != CloneResult::Ok) return End(result.Code);
  // Without a view the command still ends with Ok; the block is stored all the same.
  if (information_) information_->ShowInformation(Caption(), "GI_Sheet_CloneInfo");
  End(CloneResult::Ok);
}

// Turns a successful identification into a failure when the radio does not fit. The block's first
// byte must equal the block's length, which must be at least 52: a block of 60 bytes that starts
// with 60 passes and its first 52 bytes are kept, one that starts with 52 is refused with Model
// and the stored block stays as it was.
void indCloneCommands::CheckInfoResult(dst_CDrv_Result& result) {
  if (result.Code != CloneResult::Ok || result.Kind != dst_CDrv_Result::kInfo) return;
  const cmcBuff& block = result.IdentBlock;
  if (result.ModelCode != main_.ModelCode || block.Length() < kBlockLength ||
      block.At(0) != block.Length()) {
    result.Code = CloneResult::Model;
    return;
  }
  std::copy(block.Bytes(), block.Bytes() + kBlockLength, main_.Radio.CloneInfoBlock);
  // Judged after the copy, so CloneInfoBlock describes this radio even when the command fails with
  // MapRev.
  if (block.At(kMapRevisionByte) != kMapRevision) result.Code = CloneResult::MapRev;
}

// A failure of the driver keeps its own code. Of the three tests the first that fails names the
// error, and completeness comes first because the other two look into the image.
void indCloneCommands::CheckReadResult(dst_CDrv_Result& result) {
  if (result.Code != CloneResult::Ok || result.Kind != dst_CDrv_Result::kRead) return;
  if (!AllReceived(result.ReceivedMap))
    result.Code = CloneResult::Incomplete;
  else if (indFileHandling::CheckImageHeader(result.Image, true))
    result.Code = CloneResult::Identity;
  else if (indFileHandling::IsNewerDataLocked(result.Image))
    result.Code = CloneResult::Newer;
}

std::string indCloneCommands::RadioSerial() const {
  // Bytes 37 to 44 as they stand: spaces or zero bytes among them stay part of the text and count
  // in comparisons.
  return std::string(reinterpret_cast<const char*>(main_.Radio.CloneInfoBlock) + kSerialText,
                     kSerialLength);
}

// Without a backup store this counts as success, so commands go on. An empty path means failure,
// and last_backup_ then keeps what it held.
bool indCloneCommands::Backup(cmcEeprom& image, bool write) {
  if (!backups_) return true;
  const std::string path = backups_->Save(image, main_.ModelCode, RadioSerial(), write);
  if (path.empty()) return false;
  last_backup_ = path;
  return true;
}
