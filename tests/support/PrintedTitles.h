#pragma once
#include <string>
#include <vector>

#include "app/TreeSheetNames.h"
#include "overlay/cmcGTex.h"
#include "ui/cuiSheetStyle.h"

// The titles of the pages Print All prints for the model, in order, as the
// project's overlay (the global text table) gives them.
inline std::vector<std::string> PrintedTitles(bool cps) {
  std::vector<std::string> titles;
  for (const std::string& name : TreeSheetNames(cmcGTex::Global(), "GI_Tree_Main", cps, false)) {
    cuiSheetStyle style;
    style.Apply(cmcGTex::Global().GetText(name + "_Style", 0));
    if (!style.NoPrint) titles.push_back(style.TitleString);
  }
  return titles;
}
