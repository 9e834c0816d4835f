#include "app/CloneErrorText.h"

#include <vector>

#include "link/dst_CDrv_Result.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"

namespace {

// The lines of "GI_Mess_CloneErr_Check" after the head line, by result code.
struct AdviceLines {
  uint8_t code;
  std::vector<int> lines;
};
// A code listed with no lines, as CE_Newer is, gets no advice, while a code missing here falls
// back to kDefaultAdvice.
const AdviceLines kAdvice[] = {
    {CE_WriteEnd, {0, 2, 3}}, {CE_Model, {0, 1, 2, 3, 4, 5}}, {CE_MapRev, {0, 4, 5}},
    {CE_Newer, {}},           {CE_Verify, {0, 2, 3}}, {CE_PortLost, {0, 2, 3}},
};
const std::vector<int> kDefaultAdvice = {0, 1, 2, 3};

// Lines of "GI_Mess_CloneErr_Port".
enum PortLine {
  kDeviceHead = 0,
  kDeviceOfPort = 1,
  kNotPresent = 2,
  kBusy = 3,
  kPermission = 4,
  kNotUsable = 5,
  kLost = 6,
  kOwnerOnly = 7,
};

std::string Text(const char* key, int line) { return cmcGTex::Global().GetText(key, line); }

const std::vector<int>& AdviceFor(uint8_t code) {
  for (const AdviceLines& a : kAdvice)
    if (a.code == code) return a.lines;
  return kDefaultAdvice;
}

// The head line of a port that cannot be opened: the port's, or the device's
// when it was named directly. A lost port has the head of its code.
std::string PortHead(const dst_CDrv_Result& result, int32_t port_number) {
  if (result.Code == CE_PortLost) return Text("GI_Mess_CloneErr_Head", CE_PortLost);
  if (port_number > 0) return FillPlaces(Text("GI_Mess_CloneErr_Head", CE_Port), {int64_t{port_number}});
  return FillPlaces(Text("GI_Mess_CloneErr_Port", kDeviceHead), {result.Device});
}

// Joining the device's group helps only where the group may read and write
// it (mode as ls shows it: "crw-rw----"); otherwise the owner alone may.
std::string PermissionAdvice(const SerialDevice::OpenFailure& failure) {
  const std::string& mode = failure.mode;
  const bool group_may_open = mode.size() != 10 || (mode[4] == 'r' && mode[5] == 'w');
  if (group_may_open) return FillPlaces(Text("GI_Mess_CloneErr_Port", kPermission), {failure.group, failure.mode});
  return FillPlaces(Text("GI_Mess_CloneErr_Port", kOwnerOnly), {failure.mode, failure.owner, failure.group});
}

std::string PortReason(const dst_CDrv_Result& result, int32_t port_number) {
  const SerialDevice::OpenFailure& failure = result.PortFailure;
  std::string text;
  if (port_number > 0)
    text = FillPlaces(Text("GI_Mess_CloneErr_Port", kDeviceOfPort), {int64_t{port_number}, result.Device}) + "\n";
  if (result.Code == CE_PortLost) return text + FillPlaces(Text("GI_Mess_CloneErr_Port", kLost), {result.Device});
  switch (failure.kind) {
    case SerialDevice::Failure::NotPresent: return text + Text("GI_Mess_CloneErr_Port", kNotPresent);
    case SerialDevice::Failure::Busy: return text + Text("GI_Mess_CloneErr_Port", kBusy);
    case SerialDevice::Failure::PermissionDenied: return text + PermissionAdvice(failure);
    default: return text + FillPlaces(Text("GI_Mess_CloneErr_Port", kNotUsable), {failure.reason});
  }
}

}  // namespace

std::string CloneErrorText(const dst_CDrv_Result& result, int32_t port_number) {
  const uint8_t code = result.Code;
  if (code == CE_Ok || code == CE_Cancel) return "";
  std::string text;
  if (code == CE_Port || code == CE_PortLost) {
    text = PortHead(result, port_number) + "\n\n" + PortReason(result, port_number);
  } else if (code == CE_Verify) {
    text = FillPlaces(Text("GI_Mess_CloneErr_Verify", 0), {int64_t{result.FirstDifference}});
  } else {
    text = Text("GI_Mess_CloneErr_Head", code);
  }
  text += "\n\n";
  const std::vector<int>& lines = AdviceFor(code);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\n";
    text += Text("GI_Mess_CloneErr_Check", lines[i]);
  }
  return text;
}
