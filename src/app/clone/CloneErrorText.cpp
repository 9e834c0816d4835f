#include "app/clone/CloneErrorText.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "link/dst_CDrv_Result.h"
#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"

namespace {

// The head line of each result code in "GI_Mess_CloneErr_Head", and the
// lines of "GI_Mess_CloneErr_Check" that follow it.
struct ResultLines {
  CloneResult code;
  int head;
  std::vector<int> advice;
};
#define ADVICE_LINES(...) \
  { __VA_ARGS__ }
const ResultLines kResultLines[] = {
#define CLONE_RESULT(name, code, head_line, advice) \
  {CloneResult::name, head_line, ADVICE_LINES advice},
#include "link/CloneResultList.def"
};
#undef ADVICE_LINES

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

const ResultLines& LinesOf(CloneResult code) {
  return *std::find_if(std::begin(kResultLines), std::end(kResultLines),
                       [code](const ResultLines& r) { return r.code == code; });
}

std::string Head(CloneResult code) { return Text("GI_Mess_CloneErr_Head", LinesOf(code).head); }

// The head line of a port that cannot be opened: the port's, or the device's
// when it was named directly. A lost port has the head of its code.
std::string PortHead(const dst_CDrv_Result& result, int32_t port_number) {
  if (result.Code == CloneResult::PortLost) return Head(CloneResult::PortLost);
  if (port_number > 0) return FillPlaces(Head(CloneResult::Port), {int64_t{port_number}});
  return FillPlaces(Text("GI_Mess_CloneErr_Port", kDeviceHead), {result.Device});
}

// Joining the device's group helps only where the group may read and write
// it (mode as ls shows it: "crw-rw----"); otherwise the owner alone may.
std::string PermissionAdvice(const SerialDevice::OpenFailure& failure) {
  const std::string& mode = failure.mode;
  const bool group_may_open = mode.size() != 10 || (mode[4] == 'r' && mode[5] == 'w');
  if (group_may_open)
    return FillPlaces(Text("GI_Mess_CloneErr_Port", kPermission), {failure.group, failure.mode});
  return FillPlaces(Text("GI_Mess_CloneErr_Port", kOwnerOnly),
                    {failure.mode, failure.owner, failure.group});
}

std::string PortReason(const dst_CDrv_Result& result, int32_t port_number) {
  const SerialDevice::OpenFailure& failure = result.PortFailure;
  std::string text;
  if (port_number > 0)
    text = FillPlaces(Text("GI_Mess_CloneErr_Port", kDeviceOfPort),
                      {int64_t{port_number}, result.Device}) +
           "\n";
  if (result.Code == CloneResult::PortLost)
    return text + FillPlaces(Text("GI_Mess_CloneErr_Port", kLost), {result.Device});
  switch (failure.kind) {
    case SerialDevice::Failure::NotPresent:
      return text + Text("GI_Mess_CloneErr_Port", kNotPresent);
    case SerialDevice::Failure::Busy:
      return text + Text("GI_Mess_CloneErr_Port", kBusy);
    case SerialDevice::Failure::PermissionDenied:
      return text + PermissionAdvice(failure);
    default:
      return text + FillPlaces(Text("GI_Mess_CloneErr_Port", kNotUsable), {failure.reason});
  }
}

}  // namespace

std::string CloneErrorText(const dst_CDrv_Result& result, int32_t port_number) {
  const CloneResult code = result.Code;
  if (code == CloneResult::Ok || code == CloneResult::Cancel) return "";
  std::string text;
  if (code == CloneResult::Port || code == CloneResult::PortLost) {
    text = PortHead(result, port_number) + "\n\n" + PortReason(result, port_number);
  } else if (code == CloneResult::Verify) {
    text = FillPlaces(Text("GI_Mess_CloneErr_Verify", 0), {int64_t{result.FirstDifference}});
  } else {
    text = Head(code);
  }
  text += "\n\n";
  const std::vector<int>& lines = LinesOf(code).advice;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\n";
    text += Text("GI_Mess_CloneErr_Check", lines[i]);
  }
  return text;
}
