/*
 * Takes the key's text and the title from the global overlay texts and reduces the message box's
 * answer to a bool.
 */
#include "memmap/UserConfirms.h"

#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"

bool UserConfirms(const std::string& key, QWidget* owner) {
  cmcGTex& texts = cmcGTex::Global();
  const MessageBox::Answer answer =
      Platform::Messages().Show(owner, texts.GetAllText(key), texts.GetText("GI_Sys_AppTitle", 0),
                                MessageBox::Icon::Warning, MessageBox::Buttons::OkCancel);
  return answer == MessageBox::Answer::Ok;
}
