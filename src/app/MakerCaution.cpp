/*
 * Puts all lines of the caution into one warning box with OK and Cancel; any answer other than OK
 * counts as a no.
 */
#include "app/MakerCaution.h"

#include "overlay/cmcGTex.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"

bool AskMakerCaution() {
  cmcGTex& gtex = cmcGTex::Global();
  return Platform::Messages().Show(nullptr, gtex.GetAllText("GI_Mess_Maker_Caution"),
                                   gtex.GetText("GI_Sys_AppTitle", 0), MessageBox::Icon::Warning,
                                   MessageBox::Buttons::OkCancel) == MessageBox::Answer::Ok;
}
