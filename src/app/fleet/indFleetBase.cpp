/*
 * Keeps a second controller that is filled by copying from another one. OpenFile loads into a
 * temporary controller and passes it to TakeCurrentImage only when the result is 0, so a failed
 * open never touches main_.
 */
#include "app/fleet/indFleetBase.h"

#include "app/indFileHandling.h"
#include "overlay/cmcGTex.h"

indFleetBase::indFleetBase(const indMain& main, const std::string& frequency_plan) {
  main_.DataDir = main.DataDir;
  main_.CurrentDir = main.CurrentDir;
  main_.SetFrequencyPlan(frequency_plan);
  TakeCurrentImage(main);
}

void indFleetBase::TakeCurrentImage(const indMain& main) {
  // The template start precedes the copied model, mode and image, and AdoptImageModel follows them
  // because it works from the image just assigned.
  main_.StartWithTemplate();
  main_.ModelCode = main.ModelCode;
  main_.ModelWord = main.ModelWord;
  main_.MakerMode = main.MakerMode;
  main_.Radio.PrefixOffset = main.Radio.PrefixOffset;
  main_.Radio.CurrentImage.Assign(main.Radio.CurrentImage);
  main_.AdoptImageModel();
}

int32_t indFleetBase::OpenFile(const std::string& path) {
  indMain opened;
  opened.DataDir = main_.DataDir;
  opened.MakerMode = main_.MakerMode;
  const int32_t result = opened.StartWithFile(path);
  if (result == 0) TakeCurrentImage(opened);
  return result;
}

indPageReference indFleetBase::References() {
  return indPageReference(cmcGTex::Global(), main_.Radio.ModelIsCps != 0, main_.MakerMode);
}
