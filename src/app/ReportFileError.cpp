/*
 * Turns a file error code into one warning box: the headline, a blank line, then the code's
 * overlay message with path and reason filled in.
 */
#include "app/ReportFileError.h"

#include <cstring>
#include <string>

#include "overlay/FillPlaces.h"
#include "overlay/Utf8Text.h"
#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"

namespace {
// Indexed by the error code itself, so the order must match the FE_ values.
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
  // With 0 the reason stays empty, since strerror(0) would still give a text, one that names no
  // error.
  ReportFileError(code, path, system_error != 0 ? std::strerror(system_error) : "", headline);
}

void ReportFileError(int32_t code, const std::string& path, const std::string& reason,
                     const char* headline) {
  // Any other code returns without a box, before it can index outside the table.
  if (code < FE_FileOpen || code > FE_Newer) return;
  cmcGTex& texts = cmcGTex::Global();
  // The path and the system's reason are UTF-8; the box's text is one of the
  // overlay's.
  const std::string text =
      texts.GetText(headline, 0) + "\n\n" +
      FillPlaces(texts.GetText(kMessageKeys[code], 0), {Utf8ToLatin1(path), Utf8ToLatin1(reason)});
  Platform::Messages().Show(nullptr, text, texts.GetText("GI_Sys_AppTitle", 0),
                            MessageBox::Icon::Warning, MessageBox::Buttons::Ok);
}
