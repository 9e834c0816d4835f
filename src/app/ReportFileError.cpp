#include "app/ReportFileError.h"

#include <cstring>
#include <string>

#include "overlay/FillPlaces.h"
#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"

namespace {
const char* const kMessageKeys[] = {
    nullptr,
    "GI_Mess_FileErr_FileOpen",
    "GI_Mess_FileErr_FileAccess",
    "GI_Mess_FileErr_Model",
    "GI_Mess_FileErr_Extra",
    "GI_Mess_FileErr_MapRev",
    "GI_Mess_FileErr_Format",
    "GI_Mess_FileErr_Coverage",
    "GI_Mess_FileErr_Data",
    "GI_Mess_FileErr_Newer",
};
}  // namespace

void ReportFileError(int32_t code, const std::string& path, int system_error,
                     const char* headline) {
  ReportFileError(code, path, system_error != 0 ? std::strerror(system_error) : "", headline);
}

void ReportFileError(int32_t code, const std::string& path, const std::string& reason,
                     const char* headline) {
  if (code < FE_FileOpen || code > FE_Newer) return;
  cmcGTex& texts = cmcGTex::Global();
  const std::string text = texts.GetText(headline, 0) + "\n\n" +
                           FillPlaces(texts.GetText(kMessageKeys[code], 0), {path, reason});
  Platform::Messages().Show(nullptr, text, texts.GetText("GI_Sys_AppTitle", 0),
                            MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
}
